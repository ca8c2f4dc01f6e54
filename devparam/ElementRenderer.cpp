#include "devparam/ElementRenderer.h"

#include "devparam/FrozenTextElement.h"
#include "message/CleanImage.h"
#include "message/ComBarCodeModule.h"
#include "message/ComDataBaseModule.h"
#include "message/ComFieldModule.h"
#include "message/ComNumModule.h"
#include "message/ComPictureModule.h"
#include "message/ComRandomModule.h"
#include "message/ComTextModule.h"
#include "message/ComTimeModule.h"
#include "message/MessageLimits.h"
#include "model/JsonText.h"
#include "model/TextMarks.h"
#include "model/WholeFile.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// One-bit BMP with its colour table, put in its place whole, so that a
// reader finds the old bitmap, the new one or (for a moment) none, never half
// of one. No sync: the file is a trace, and waiting for the disk cost most of
// each request (WholeFile::Commit::Trace). A failed write leaves no part
// behind; false tells the caller.
bool writeSideFile(const QString &path, const QImage &bitmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !bitmap.save(&buffer, "BMP"))
        return false;
    return WholeFile::write(path, bytes, nullptr, WholeFile::Commit::Trace);
}

// The grey image in one bit a dot (QImage::Format_MonoLSB, white at index 0
// and black at 1), dithered as the image library converts a grey image to
// one bit by default: the error of each dot (its grey level less 0 or 255)
// goes 7/16 to the dot on its right and 3/16, 5/16 and 1/16 to the three
// below it, the first three shares rounded to the nearest (halves up), the
// last what is left. The library goes through 32 bits a dot on its way (four
// times the grey image, in new memory each time, which cost a drawing
// thread more than the dithering); this keeps two rows of error sums. The
// rows' padding is 0; the dots per metre are the image's.
QImage ditheredBitmap(const QImage &grey)
{
    const int w = grey.width();
    const int h = grey.height();
    QImage bitmap(w, h, QImage::Format_MonoLSB);
    if (bitmap.isNull())
        return bitmap;
    bitmap.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    bitmap.setDotsPerMeterX(grey.dotsPerMeterX());
    bitmap.setDotsPerMeterY(grey.dotsPerMeterY());
    std::vector<int> row(static_cast<size_t>(w));
    std::vector<int> below(static_cast<size_t>(w));
    const auto load = [&grey, w](int y, std::vector<int> &sums) {
        const uchar *line = grey.constScanLine(y);
        std::copy(line, line + w, sums.begin());
    };
    load(0, below);
    for (int y = 0; y < h; ++y) {
        row.swap(below);
        const bool lastRow = y + 1 == h;
        if (!lastRow)
            load(y + 1, below);
        uchar *out = bitmap.scanLine(y);
        std::fill_n(out, bitmap.bytesPerLine(), uchar(0));
        for (int x = 0; x < w; ++x) {
            const int level = row[size_t(x)];
            // Pure white and pure black, most dots of a text or a symbol,
            // have no error to spread.
            if (level == 255)
                continue;
            if (level == 0) {
                out[x >> 3] |= uchar(1u << (x & 7));
                continue;
            }
            int error = level - 255;
            if (level < 128) {
                out[x >> 3] |= uchar(1u << (x & 7));
                error = level;
            }
            const int right = (error * 7 + 8) >> 4;
            const int under = (error * 5 + 8) >> 4;
            const int underLeft = (error * 3 + 8) >> 4;
            const int underRight = error - right - under - underLeft;
            const bool lastColumn = x + 1 == w;
            if (!lastColumn)
                row[size_t(x) + 1] += right;
            if (lastRow)
                continue;
            below[size_t(x)] += under;
            if (x > 0)
                below[size_t(x) - 1] += underLeft;
            if (!lastColumn)
                below[size_t(x) + 1] += underRight;
        }
    }
    return bitmap;
}

// A new element of the kind, read from obj.
template <typename Element>
std::unique_ptr<Element> read(const QJsonObject &obj)
{
    auto element = std::make_unique<Element>();
    element->fromJson(obj);
    return element;
}

// The same for a kind whose text() reads the program's state: frozen with
// the text it shows now. Null when that text stacks more combining marks on
// a character than a message's text may: it is refused unmeasured, as such
// a text element is, wherever its text came from (a field text, a data
// file's cell, a date/time format's literals).
template <typename Element>
std::unique_ptr<ComParentModule> frozen(const QJsonObject &obj)
{
    auto element = read<FrozenTextElement<Element>>(obj);
    element->freeze();
    if (!TextMarks::fits(element->text(), nullptr))
        return nullptr;
    return element;
}

} // namespace

ElementRenderer::ElementRenderer(const QString &sideFilePath)
    : m_sideFilePath(sideFilePath)
{
}

bool ElementRenderer::reply(quint8 id, const QByteArray &jsonText, QByteArray &out)
{
    Job job;
    if (!prepare(id, jsonText, job))
        return false;
    draw(job);
    out = job.reply;
    return true;
}

bool ElementRenderer::prepare(quint8 id, const QByteArray &jsonText, Job &job)
{
    QJsonParseError error;
    const QJsonDocument doc = parseJsonText(jsonText, &error);
    const QJsonObject obj = (error.error == QJsonParseError::NoError && doc.isObject()) ? doc.object()
                                                                                       : QJsonObject();
    int kind = NoKind;
    if (!elementKind(obj, kind))
        return false;
    job.id = id;
    job.kind = kind;
    job.element.reset();
    job.source = QJsonObject();
    job.barcodeData.clear();
    job.reply.clear();
    // Marks stacked past what a message holds, in any text of the request,
    // are refused unmeasured, as the message limits refuse such an entry:
    // measuring or encoding them costs what the drawing would. Nothing to
    // draw is the answer, whatever the kind.
    if (!MessageLimits::entryMarksFit(obj, nullptr)) {
        job.kind = NoKind;
        return true;
    }
    if (madeByDraw(kind)) {
        job.source = obj;
        if (kind == ComParentModule::BarCodeType)
            job.barcodeData = ComBarCodeModule::dataOf(obj);
    } else {
        job.element = makeElement(kind, obj);
    }
    return true;
}

void ElementRenderer::draw(Job &job)
{
    QImage image;
    if (job.element)
        image = job.element->image();
    else if (job.kind == ComParentModule::PictureType)
        image = read<ComPictureModule>(job.source)->image();
    else if (job.kind == ComParentModule::BarCodeType)
        image = ComBarCodeModule::symbolOf(job.source, job.barcodeData);
    // Sides beyond 16 bits cannot be told in the header, and no element
    // draws more dots than the largest sheet: nothing is drawn rather than
    // rows that disagree with the header, or a reply beyond MaxReplySize.
    if (image.isNull() || image.width() > MaxSide || image.height() > MaxSide
        || qint64(image.width()) * image.height() > ElementLimits::MaxImagePixels) {
        job.reply = replyBytes(job.id, QImage());
        return;
    }
    const QImage bitmap = replyBitmap(image, job.kind);
    job.reply = replyBytes(job.id, bitmap);
    updateSideFile(bitmap, job.reply);
}

void ElementRenderer::updateSideFile(const QImage &bitmap, const QByteArray &replyBytes)
{
    // From the width on, the reply is the bitmap's size and pixels; with the
    // colours it is all the side file shows. The id is left out.
    const int idEnd = 3;
    if (replyBytes.size() - idEnd == m_sideRows.size()
        && std::equal(replyBytes.cbegin() + idEnd, replyBytes.cend(), m_sideRows.cbegin())
        && bitmap.colorTable() == m_sideColours)
        return;
    if (!writeSideFile(m_sideFilePath, bitmap)) {
        // Tried again with the next bitmap, whichever it is.
        m_sideRows.clear();
        m_sideColours.clear();
        return;
    }
    m_sideRows = replyBytes.mid(idEnd);
    m_sideColours = bitmap.colorTable();
}

bool ElementRenderer::elementKind(const QJsonObject &obj, int &kind)
{
    const QJsonValue v = obj.value(QLatin1String("mtype"));
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d))
        kind = ComParentModule::TextType;
    else if (d >= ComParentModule::TextType && d <= ComParentModule::DatabaseType)
        kind = static_cast<int>(d);
    else
        kind = NoKind;
    return true;
}

bool ElementRenderer::madeByDraw(int kind)
{
    return kind == ComParentModule::PictureType || kind == ComParentModule::BarCodeType;
}

std::unique_ptr<ComParentModule> ElementRenderer::makeElement(int kind, const QJsonObject &obj)
{
    switch (kind) {
    // It draws from its own members only.
    case ComParentModule::TextType:
        return read<ComTextModule>(obj);
    case ComParentModule::NumType:
        return frozen<ComNumModule>(obj);
    case ComParentModule::TimeType:
        return frozen<ComTimeModule>(obj);
    case ComParentModule::RandomType:
        return frozen<ComRandomModule>(obj);
    case ComParentModule::FieldType:
        return frozen<ComFieldModule>(obj);
    case ComParentModule::DatabaseType:
        return frozen<ComDataBaseModule>(obj);
    default:
        return nullptr;
    }
}

bool ElementRenderer::isCheap(const Job &job)
{
    const auto *text = qobject_cast<const ComParentTextModule *>(job.element.get());
    return text && qint64(text->width()) * text->height() <= CheapDots && text->text().size() <= CheapLetters;
}

QImage ElementRenderer::replyBitmap(const QImage &image, int kind)
{
    QImage bitmap = image.format() == QImage::Format_Grayscale8 ? ditheredBitmap(image)
                                                                : image.convertToFormat(QImage::Format_MonoLSB);
    if (kind == ComParentModule::PictureType && !bitmap.isNull() && bitmap.colorCount() == 2) {
        for (int y = 0; y < bitmap.height(); ++y) {
            uchar *line = bitmap.scanLine(y);
            for (int i = 0; i < bitmap.bytesPerLine(); ++i)
                line[i] = static_cast<uchar>(~line[i]);
        }
        QVector<QRgb> table = bitmap.colorTable();
        std::swap(table[0], table[1]);
        bitmap.setColorTable(table);
    }
    // The conversion leaves each row's padding as the allocator gave it, and
    // the inversion sets the bits past the width: the reply and the side
    // file carry these bytes.
    CleanImage::clearPadding(bitmap);
    return bitmap;
}

QByteArray ElementRenderer::replyBytes(quint8 id, const QImage &bitmap)
{
    const int w = bitmap.isNull() ? 0 : bitmap.width();
    const int h = bitmap.isNull() ? 0 : bitmap.height();
    const int rowBytes = (w + 7) / 8;
    QByteArray out;
    out.reserve(7 + h * rowBytes);
    out.append(char(0x1B));
    out.append(char(0x03));
    out.append(static_cast<char>(id));
    out.append(static_cast<char>(w >> 8));
    out.append(static_cast<char>(w & 0xFF));
    out.append(static_cast<char>(h >> 8));
    out.append(static_cast<char>(h & 0xFF));
    // The bits past the width are 0 in the bitmap already.
    for (int y = 0; y < h; ++y)
        out.append(reinterpret_cast<const char *>(bitmap.constScanLine(y)), rowBytes);
    return out;
}
