#include "message/ComMesg.h"

#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComMZint.h"
#include "message/ComModuleFactory.h"
#include "message/ComNumModule.h"
#include "message/ComPictureModule.h"
#include "message/MessageLimits.h"
#include "model/JsonText.h"
#include "model/Logging.h"
#include "model/SafeFileName.h"
#include "model/WorkPaths.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>

#include <algorithm>

namespace {
const QLatin1String DocumentKey("Mesg");
const QLatin1String FileNameKey("fileName");
const QLatin1String ModulesKey("modules");
const QLatin1String Suffix(".msg");
} // namespace

ComMesg::ComMesg(QObject *parent)
    : ComJsonFile(parent)
{
    // A refused message leaves its reason: the file is then no more usable
    // than a damaged one, and is kept aside like one.
    const StartRead found = readAtStart();
    if (found == StartRead::Applied) {
        qCDebug(lcFiles) << "loadMesg()---------1111";
    } else if (writesDefaults(found)) {
        save();
        saveAs(m_fileName.value);
    }
}

QString ComMesg::mesgDir()
{
    return WorkPaths::current().mesgDir;
}

void ComMesg::setMesgDir(const QString &dir)
{
    WorkPaths paths = WorkPaths::current();
    paths.mesgDir = dir;
    WorkPaths::setCurrent(paths);
}

QString ComMesg::withSuffix(const QString &name)
{
    return name.endsWith(Suffix) ? name : name + Suffix;
}

bool ComMesg::isValidName(const QString &name)
{
    // Appending the suffix adds no separator, so the file name stays plain.
    return isPlainFileName(name);
}

bool ComMesg::acceptName(const QString &name, QString *error)
{
    if (isValidName(name))
        return true;
    if (error)
        *error = tr("信息文件名无效: %1").arg(name);
    return false;
}

QString ComMesg::mesgFilePath(const QString &name)
{
    return mesgDir() + QLatin1Char('/') + withSuffix(name);
}

bool ComMesg::mesgFileBytes(const QString &name, const QJsonObject &document, QString *path, QByteArray *bytes,
                            QString *error)
{
    // A file its reading refuses would be as lost as one never written.
    if (!acceptName(name, error) || !fileFits(document, error))
        return false;
    *path = mesgFilePath(name);
    *bytes = QJsonDocument(QJsonObject {{DocumentKey, document}}).toJson(QJsonDocument::Indented);
    return true;
}

bool ComMesg::writeMesgFile(const QString &name, const QJsonObject &document, QString *error)
{
    QString path;
    QByteArray bytes;
    return mesgFileBytes(name, document, &path, &bytes, error) && writeBytes(mesgDir(), path, bytes, error, nullptr);
}

bool ComMesg::fileFits(const QJsonObject &document, QString *error, qint64 *fileSize)
{
    const JsonBudget &budget = messageFileBudget();
    qint64 size = 0;
    QString reason;
    const bool fits =
        isWrittenWithinBudget(QJsonObject {{DocumentKey, document}}, QJsonDocument::Indented, budget, &size, &reason);
    if (fileSize)
        *fileSize = size;
    if (fits)
        return true;
    if (!error)
        return false;
    if (size > budget.maxBytes)
        *error = tr("信息文件过大: %1 字节 (最多 %2 字节, 即 %3 MiB)")
                     .arg(size)
                     .arg(budget.maxBytes)
                     .arg(budget.maxBytes / (1024 * 1024));
    else
        *error = tr("信息文件将无法再次打开: %1").arg(reason);
    return false;
}

bool ComMesg::readMesgFile(const QString &name, QJsonObject &document, QString *error)
{
    if (!acceptName(name, error))
        return false;
    QString refusal;
    QString fault;
    if (readJsonMember(mesgFilePath(name), DocumentKey, document, nullptr,
                       &messageFileBudget(), &refusal, &fault))
        return true;
    if (error) {
        const QString why = refusal.isEmpty() ? fault : refusal;
        *error = why.isEmpty() ? tr("无法读取信息文件: %1").arg(withSuffix(name))
                               : tr("无法读取信息文件 %1: %2").arg(withSuffix(name), why);
    }
    return false;
}

// Every bound holds what MessageLimits accepts, as any JSON writer writes
// it: the program writes indented UTF-8; others escape what they escape
// (each "/" as "\/", everything but ASCII as \uXXXX, a character beyond the
// Basic Multilingual Plane as a surrogate pair of them), and none escapes
// ASCII letters and digits.
//   - Pictures: a picture element's "img" and a barcode's "logo_image"
//     take room of their own, each up to the longest such text an element
//     reads (ComPictureModule::MaxImgTextLength, ComMZint::MaxLogoBase64),
//     one each for as many elements as a message holds, and all of them
//     together as much as the pixels a message may decode take as text at
//     the most (MessageLimits::MaxDecodedLogoPixels of logos, each a BMP of
//     up to four bytes a pixel and a head, in Base64, and
//     MessageLimits::MaxDecodedPixels of pictures, a bit a pixel,
//     compressed): 13 MB. Only where an element
//     reads them: "img" in an entry of a picture, "logo_image" in the
//     "BarCode" of an entry of a barcode. Anywhere else (an element of a
//     kind the program does not know, which shows as a text, or of another
//     kind) they are text like any other, which nothing decodes: 64 MiB of
//     logos' text under elements of an unknown kind took 669 ms and 153 MB
//     to read, and were dropped unread.
//   - Everything else, in bytes: the texts MessageLimits counts, at most
//     MaxCharactersInMessage characters of at most 12 bytes each, and
//     PlainBytesPerElement for each element. An element's members as the
//     program writes them take under 4 KB (a barcode of seven parts,
//     indented at the depth of a message file); a barcode's copy of its
//     data ("text" under "BarCode"), which MessageLimits does not count,
//     at most what the largest barcodes encode, 7,827 digits or 2,953
//     bytes, 17.7 KB with each byte escaped as \uXXXX.
//   - Names and values: TokensPerElement for each element, where a barcode
//     of seven parts and every setting writes about 300 and a date/time
//     format as an operator composes it a few dozen.
//   - The whole file: MaxJsonFileSize, as for every JSON file; the bounds
//     above hold a file to some 17 MB.
// The largest message MessageLimits accepts, in the worst escaping
// (MessageFiles::largestEntries() of the tests: six of the largest logos,
// on QR Codes of as many digits as the message's characters allow,
// pictures of the pixels left, a barcode of seven parts, texts of
// characters beyond the Basic Multilingual Plane, 100 elements; 10 MB),
// fits.
// Past a bound a file costs the reading of its first few megabytes,
// whatever follows; within them, parsing and counting its texts take a few
// dozen milliseconds.
const JsonBudget &ComMesg::messageFileBudget()
{
    constexpr qint64 PlainBytesPerElement = 32 * 1024;
    constexpr qint64 TokensPerElement = 1024;
    constexpr qint64 BytesPerCharacter = 12;
    // The logos: BMP files of up to four bytes a pixel and a head and
    // padding (as MaxLogoBase64 allows one), in Base64.
    constexpr qint64 LogoHeadBytes = 4096 + 2;
    constexpr qint64 LogoTextBytes =
        (4 * MessageLimits::MaxDecodedLogoPixels + MessageLimits::MaxElements * LogoHeadBytes) / 3 * 4
        + MessageLimits::MaxElements * 4;
    // The pictures: a bit a pixel and a head, compressed (zlib makes it a
    // few bytes and a ten-thousandth longer at most), in Base64 after
    // "Zlib64:".
    constexpr qint64 ImgTextBytes =
        (MessageLimits::MaxDecodedPixels / 8 * 1001 / 1000 + MessageLimits::MaxElements * 64) / 3 * 4
        + MessageLimits::MaxElements * 16;
    constexpr qint64 PictureTextBytes = LogoTextBytes + ImgTextBytes;
    static const JsonBudget budget = [] {
        JsonBudget b;
        b.maxBytes = MaxJsonFileSize;
        b.maxTokens = MessageLimits::MaxElements * TokensPerElement;
        b.maxPlainBytes = MessageLimits::MaxElements * PlainBytesPerElement
                          + MessageLimits::MaxCharactersInMessage * BytesPerCharacter;
        b.maxPictureBytes = PictureTextBytes;
        b.pictures = {{QLatin1String("img"), ComPictureModule::MaxImgTextLength, MessageLimits::MaxElements,
                       QLatin1String(), double(ComParentModule::PictureType)},
                      {QLatin1String("logo_image"), ComMZint::MaxLogoBase64, MessageLimits::MaxElements,
                       QLatin1String("BarCode"), double(ComParentModule::BarCodeType)}};
        b.entries = {DocumentKey, ModulesKey};
        b.kindName = QLatin1String("mtype");
        return b;
    }();
    return budget;
}

QJsonObject ComMesg::documentJson(const QString &fileName, const QList<ComParentModule *> &elements)
{
    QJsonArray modules;
    for (ComParentModule *m : elements)
        modules.append(m->toJson(true));
    return documentJson(fileName, modules);
}

QJsonObject ComMesg::documentJson(const QString &fileName, const QJsonArray &entries)
{
    QJsonObject doc;
    doc.insert(FileNameKey, fileName);
    if (!entries.isEmpty())
        doc.insert(ModulesKey, entries);
    return doc;
}

bool ComMesg::withinLimits(const QJsonObject &document, QString *error)
{
    QObject scratch;
    QList<ComParentModule *> elements;
    return ComModuleFactory::fromEntries(document.value(ModulesKey).toArray(), &scratch, &elements, error,
                                         ComModuleFactory::UnknownKinds::AsText);
}

bool ComMesg::fromJson(const QJsonObject &obj)
{
    QList<ComParentModule *> elements;
    if (!ComModuleFactory::fromEntries(obj.value(ModulesKey).toArray(), this, &elements, &m_errorString)) {
        qWarning() << "Mesg: refused:" << m_errorString;
        return false;
    }
    updateString(obj.value(FileNameKey), m_fileName);
    clearModules();
    for (ComParentModule *m : qAsConst(elements))
        addModule(m);
    return true;
}

QJsonObject ComMesg::toJson(bool all)
{
    return all ? mesgJson() : QJsonObject();
}

void ComMesg::setAllChanged(bool on)
{
    m_fileName.changed = on;
}

void ComMesg::setAllUpdated(bool on)
{
    m_fileName.updated = on;
}

QJsonObject ComMesg::mesgJson()
{
    return documentJson(m_fileName.value, m_modules);
}

bool ComMesg::addModule(ComParentModule *module)
{
    if (!module || m_modules.contains(module))
        return false;
    m_modules.append(module);
    // By the pointer taken while the element is whole: when destroyed()
    // arrives only its QObject is left.
    connect(module, &QObject::destroyed, this, [this, module] { m_modules.removeOne(module); });

    if (module->mtype() == ComParentModule::BarcodeTextType) {
        if (ComBarCodePart *part = static_cast<ComBarcodeTextModule *>(module)->part()) {
            QPointer<ComParentModule> text(module);
            connect(part, &QObject::destroyed, this, [this, text] {
                if (removeModule(text))
                    text->deleteLater();
            });
        }
    }
    return true;
}

bool ComMesg::removeModule(QObject *module)
{
    const auto it = std::find(m_modules.begin(), m_modules.end(), module);
    if (!module || it == m_modules.end())
        return false;
    m_modules.erase(it);
    return true;
}

void ComMesg::clearModules()
{
    const QList<ComParentModule *> old = m_modules;
    m_modules.clear();
    for (ComParentModule *m : old)
        m->deleteLater();
}

bool ComMesg::load(const QString &name)
{
    if (!acceptName(name, &m_errorString))
        return false;
    m_fileName.value = name;

    QJsonObject doc;
    if (!readMesgFile(name, doc, &m_errorString) || !fromJson(doc)) {
        m_fileName.updated = false;
        return false;
    }
    // The name the message was opened under stays its name: a file copied
    // under another name must not send later saves back to the original.
    m_fileName.value = name;
    return true;
}

bool ComMesg::reload()
{
    return load(m_fileName.value);
}

bool ComMesg::saveAs(const QString &name)
{
    if (!acceptName(name, &m_errorString))
        return false;
    m_fileName.set(withSuffix(name));
    return writeMesgFile(m_fileName.value, mesgJson(), &m_errorString);
}

bool ComMesg::saveMesg()
{
    return saveAs(m_fileName.value);
}

QString ComMesg::contentText() const
{
    QStringList texts;
    for (const ComParentModule *m : m_modules)
        texts.append(m->contentText());
    return texts.join(QLatin1Char(','));
}

bool ComMesg::hasKind(int mtype, int partType) const
{
    for (const ComParentModule *m : m_modules) {
        if (m->mtype() == mtype)
            return true;
        if (m->mtype() == ComParentModule::BarCodeType) {
            for (const ComBarCodePart *part : static_cast<const ComBarCodeModule *>(m)->parts()) {
                if (part->type() == partType)
                    return true;
            }
        }
    }
    return false;
}

bool ComMesg::hasFieldModule() const
{
    return hasKind(ComParentModule::FieldType, ComBarCodePart::FieldType);
}

bool ComMesg::hasDatabaseModule() const
{
    return hasKind(ComParentModule::DatabaseType, ComBarCodePart::DatabaseType);
}

QVector<int> ComMesg::usedSerials() const
{
    QVector<int> serials;
    const auto use = [&serials](int serial) {
        if (!serials.contains(serial))
            serials.append(serial);
    };
    for (const ComParentModule *m : m_modules) {
        if (m->mtype() == ComParentModule::NumType) {
            use(static_cast<const ComNumModule *>(m)->serial());
        } else if (m->mtype() == ComParentModule::BarCodeType) {
            for (const ComBarCodePart *part : static_cast<const ComBarCodeModule *>(m)->parts()) {
                if (part->type() == ComBarCodePart::NumType)
                    use(static_cast<const ComBarCodeNumPart *>(part)->serial());
            }
        }
    }
    return serials;
}
