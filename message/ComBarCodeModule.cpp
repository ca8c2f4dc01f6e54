/*
 * Builds a barcode element's data from its ordered content parts and hands it to a ComMZint
 * encoder, which renders the symbol image and fixes the element's size. createPart() makes parts
 * by kind number, either from a message file's "part" array or one at a time through addPart().
 * dataText() joins each part's codeText() in list order. generate() always re-renders, while
 * updateCode(), encodeData() and previewData() go through takeData(), which encodes only when the
 * joined text differs from the encoder's. Changed state is spread over the element, the encoder
 * and every part, so isChanged() and clearChanged() visit all three.
 */
#include "message/ComBarCodeModule.h"

#include "message/ComBarCodeDatabasePart.h"
#include "message/ComBarCodeFieldPart.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodeRandomPart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarCodeTimePart.h"

#include <QDebug>
#include <QJsonArray>

#include <algorithm>

namespace {

// Library symbology numbers the element treats specially.
constexpr int kGs1_128 = 16;
constexpr int kDataMatrix = 71;
constexpr int kGs1InputMode = 2;

// The GS1 application identifier a new part starts with under a GS1
// symbology: 01, the item number.
const QString kGs1Marker = QStringLiteral("01");

} // namespace

ComBarCodeModule::ComBarCodeModule(QObject *parent)
    : ComParentModule(parent)
{
}

ComBarCodeModule::~ComBarCodeModule()
{
    // qDeleteAll deletes the parts directly; a date/time part, being a QObject child, leaves the
    // child list as it is destroyed, so it is not deleted a second time.
    deleteParts();
}

QJsonObject ComBarCodeModule::toJson(bool all)
{
    QJsonObject o = ComParentModule::toJson(all);
    // The stored fields only follow a message file; the symbol's own size is
    // what the element occupies.
    o.insert(QLatin1String("width"), width());
    o.insert(QLatin1String("height"), height());
    o.insert(QLatin1String("BarCode"), m_encoder.toJson(all));
    QJsonArray parts;
    // The parts are written in list order, the same order dataText() joins them in, so a reloaded
    // element encodes the same data.
    for (ComBarCodePart *part : qAsConst(m_parts))
        parts.append(part->toJson(all));
    o.insert(QLatin1String("part"), parts);
    return o;
}

bool ComBarCodeModule::fromJson(const QJsonObject &obj)
{
    // The encoder is loaded before the parts so that generate() renders the new data with the new
    // settings; the return value reflects only the base members, as the encoder and part loaders
    // report nothing back.
    const bool r = ComParentModule::fromJson(obj);
    encoderFromJson(obj, m_encoder);
    partsFromJson(obj);
    generate();
    return r;
}

QString ComBarCodeModule::dataOf(const QJsonObject &obj)
{
    // A throwaway element on the stack: its parts are built, read and then deleted by its
    // destructor, touching no live element. As a plain ComBarCodeModule it uses the base
    // newTimePart().
    ComBarCodeModule barcode;
    barcode.partsFromJson(obj);
    return barcode.dataText();
}

QImage ComBarCodeModule::symbolOf(const QJsonObject &obj, const QString &data)
{
    // The settings come from obj's "BarCode" and the text from the caller, so no part is read
    // here.
    ComMZint encoder;
    encoderFromJson(obj, encoder);
    encoder.setText(data);
    encoder.render();
    return encoder.image();
}

void ComBarCodeModule::encoderFromJson(const QJsonObject &obj, ComMZint &encoder)
{
    const QJsonValue barCode = obj.value(QLatin1String("BarCode"));
    // A missing or non-object "BarCode" leaves the encoder's current settings in place.
    if (barCode.isObject())
        encoder.fromJson(barCode.toObject());
}

void ComBarCodeModule::partsFromJson(const QJsonObject &obj)
{
    // The old parts are deleted at once rather than later, because the list is rebuilt right away;
    // this also resets the current part.
    deleteParts();
    const QJsonArray entries = obj.value(QLatin1String("part")).toArray();
    for (const QJsonValue &entry : entries) {
        const QJsonObject state = entry.toObject();
        // An entry that is not an object converts to an empty object and so is skipped here as
        // well.
        if (!state.contains(QLatin1String("type")))
            continue;
        // A missing or non-numeric value yields -1 through toInt(-1), which createPart() maps to
        // null.
        ComBarCodePart *part = createPart(state.value(QLatin1String("type")).toInt(-1));
        if (!part)
            continue;
        // Loaded parts keep whatever "marker" the file stored; no GS1 marker is added from the
        // symbology here.
        part->fromJson(state);
        m_parts.append(part);
    }
}

QImage ComBarCodeModule::image() const
{
    return m_encoder.image();
}

int ComBarCodeModule::width() const
{
    return m_encoder.bitmapWidth();
}

int ComBarCodeModule::height() const
{
    return m_encoder.bitmapHeight();
}

void ComBarCodeModule::clearChanged()
{
    ComParentModule::clearChanged();
    m_encoder.clearChanged();
    for (ComBarCodePart *part : qAsConst(m_parts))
        part->clearChanged();
}

bool ComBarCodeModule::isChanged() const
{
    // Any one flag suffices; the parts are scanned only when the element and encoder report none.
    return ComParentModule::isChanged() || m_encoder.isChanged()
        || std::any_of(m_parts.cbegin(), m_parts.cend(), [](const ComBarCodePart *p) { return p->isChanged(); });
}

ComBarCodeTimePart *ComBarCodeModule::newTimePart()
{
    // A subclass may return null; createPart() passes that on, so fromJson skips the entry and
    // addPart() refuses it.
    return new ComBarCodeTimePart(this);
}

ComBarCodePart *ComBarCodeModule::createPart(int type)
{
    switch (type) {
    // These kinds are made without a QObject parent; only the list and deleteParts() dispose of
    // them.
    case ComBarCodePart::TextType: return new ComBarCodeTextPart;
    case ComBarCodePart::NumType: return new ComBarCodeNumPart;
    case ComBarCodePart::TimeType: return newTimePart();
    case ComBarCodePart::RandomType: return new ComBarCodeRandomPart;
    case ComBarCodePart::DatabaseType: return new ComBarCodeDatabasePart;
    case ComBarCodePart::FieldType: return new ComBarCodeFieldPart;
    }
    // Any kind number outside 0..5 ends here.
    return nullptr;
}

bool ComBarCodeModule::addPart(int type)
{
    // Set before the checks, so even a refused call counts as a change.
    m_changed = true;
    if (m_parts.size() >= MaxParts)
        return false;
    // Checked here as well as in createPart() so that an unknown kind clears the current part,
    // while a null from newTimePart() leaves the current part as it was.
    const bool knownKind = type >= ComBarCodePart::TextType && type <= ComBarCodePart::FieldType;
    if (!knownKind)
        m_currentPart = nullptr;
    ComBarCodePart *part = knownKind ? createPart(type) : nullptr;
    if (!part)
        return false;
    m_currentPart = part;
    m_parts.append(part);
    // GS1-128 always gets the marker, Data Matrix only in input mode 2; for example, symbol 71 in
    // any other input mode gets none.
    const bool gs1 = m_encoder.symbol() == kGs1_128
        || (m_encoder.symbol() == kDataMatrix && m_encoder.input_mode() == kGs1InputMode);
    if (gs1)
        part->setMarker(kGs1Marker);
    return true;
}

void ComBarCodeModule::clearParts()
{
    m_changed = true;
    for (ComBarCodePart *part : qAsConst(m_parts)) {
        part->clearMarker();
        // deleteLater() defers the deletion to the event loop, so each part stays valid until
        // control returns there.
        part->deleteLater();
    }
    m_parts.clear();
}

void ComBarCodeModule::deleteParts()
{
    m_currentPart = nullptr;
    // The list is copied and cleared before deleting, so nothing that runs while a part is
    // destroyed finds a dangling pointer in m_parts.
    const QList<ComBarCodePart *> parts = m_parts;
    m_parts.clear();
    qDeleteAll(parts);
}

void ComBarCodeModule::removePart(ComBarCodePart *part)
{
    m_changed = true;
    // removeOne() confirms the part is listed first; null or a foreign part is neither removed nor
    // deleted, though the changed flag is still set.
    if (part && m_parts.removeOne(part))
        part->deleteLater();
}

ComBarCodePart *ComBarCodeModule::currentPart() const
{
    return m_currentPart;
}

void ComBarCodeModule::setCurrentPart(ComBarCodePart *part)
{
    m_currentPart = part;
}

bool ComBarCodeModule::hasDatabasePart() const
{
    return std::any_of(m_parts.cbegin(), m_parts.cend(),
                       [](const ComBarCodePart *p) { return p->type() == ComBarCodePart::DatabaseType; });
}

QString ComBarCodeModule::dataText() const
{
    QString data;
    // For example, a text part "AB" with marker "01" followed by a counter part showing "007"
    // gives "[01]AB007".
    for (const ComBarCodePart *part : m_parts)
        data += part->codeText();
    return data;
}

bool ComBarCodeModule::takeData(const QString &data, Encoding how)
{
    // Compared against the encoder's stored text, so a source that moved but produced the same
    // string renders nothing and the caller can skip its repaint.
    if (data == m_encoder.text())
        return false;
    m_encoder.setText(data);
    if (how == Encoding::WithImage)
        m_encoder.render();
    else
        m_encoder.encode();
    return true;
}

bool ComBarCodeModule::updateCode()
{
    return takeData(dataText(), Encoding::WithImage);
}

void ComBarCodeModule::generate()
{
    // No comparison with the old text here: the settings may have changed while the data did not,
    // and the image must follow them.
    m_encoder.setText(dataText());
    m_encoder.render();
}

int ComBarCodeModule::symbolKind() const
{
    switch (m_encoder.symbol()) {
    case 55: // PDF417
    case 56: // truncated PDF417
    case 57: // MaxiCode
    case 58: // QR Code
    case 71: // Data Matrix
    case 74: // Codablock-F
    case 84: // MicroPDF417
    case 92: // Aztec Code
    case 97: // Micro QR Code
        return 2;
    case 23: // Code 16K
    case 24: // Code 49
        return 3;
    default:
        return 1;
    }
}

bool ComBarCodeModule::encodeData()
{
    return takeData(dataText(), Encoding::SymbolOnly);
}

bool ComBarCodeModule::previewData()
{
    QString data;
    for (const ComBarCodePart *part : qAsConst(m_parts)) {
        const QString code = part->codeText();
        // For example, an unmarked field part of length 5 that has received nothing adds "AAAAA".
        // The test is on codeText(), so a marked part adds just its bracketed marker.
        if (part->type() == ComBarCodePart::FieldType && code.isEmpty())
            data += QString(part->length(), QLatin1Char('A'));
        else
            data += code;
    }
    qDebug().noquote() << QString(46, QLatin1Char('-')) << data << m_encoder.text();
    // takeData() compares against this filled text, so real field data arriving later differs and
    // gets rendered.
    return takeData(data, Encoding::WithImage);
}
