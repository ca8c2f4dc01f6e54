#include "devparam/ElementRenderer.h"

#include "message/ComBarCodeModule.h"
#include "message/ComModuleFactory.h"
#include "model/JsonText.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

#include <cmath>
#include <memory>

namespace {

// One-bit BMP with its colour table, replaced as a whole. A failed write
// leaves the old file and is not reported: the file is only a trace.
void writeSideFile(const QString &path, const QImage &bitmap)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (bitmap.save(&file, "BMP"))
        file.commit();
}

} // namespace

ElementRenderer::ElementRenderer(const QString &sideFilePath)
    : m_sideFilePath(sideFilePath)
{
}

bool ElementRenderer::reply(quint8 id, const QByteArray &jsonText, QByteArray &out) const
{
    QJsonParseError error;
    const QJsonDocument doc = parseJsonText(jsonText, &error);
    const QJsonObject obj = (error.error == QJsonParseError::NoError && doc.isObject()) ? doc.object()
                                                                                       : QJsonObject();
    int kind = NoKind;
    if (!elementKind(obj, kind))
        return false;

    const QImage image = elementImage(kind, obj);
    QImage bitmap;
    // Sides beyond 16 bits cannot be told in the header: nothing is drawn
    // rather than rows that disagree with it.
    if (!image.isNull() && image.width() <= MaxSide && image.height() <= MaxSide) {
        bitmap = replyBitmap(image, kind);
        writeSideFile(m_sideFilePath, bitmap);
    }
    out = replyBytes(id, bitmap);
    return true;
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

QImage ElementRenderer::elementImage(int kind, const QJsonObject &obj)
{
    const std::unique_ptr<ComParentModule> element(ComModuleFactory::create(kind, nullptr));
    if (!element)
        return QImage();
    element->fromJson(obj);
    // The symbol follows the parts' text as it is now (a date/time or
    // serial part may read differently than when fromJson() encoded it).
    if (kind == ComParentModule::BarCodeType)
        static_cast<ComBarCodeModule *>(element.get())->updateCode();
    return element->image();
}

QImage ElementRenderer::replyBitmap(const QImage &image, int kind)
{
    QImage bitmap = image.convertToFormat(QImage::Format_MonoLSB);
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
    // The bits past the width carry no pixel: cleared, whatever the image
    // keeps there.
    const uchar lastMask = (w % 8) ? static_cast<uchar>((1u << (w % 8)) - 1) : uchar(0xFF);
    for (int y = 0; y < h; ++y) {
        const int start = out.size();
        out.append(reinterpret_cast<const char *>(bitmap.constScanLine(y)), rowBytes);
        out[start + rowBytes - 1] = static_cast<char>(static_cast<uchar>(out.at(start + rowBytes - 1)) & lastMask);
    }
    return out;
}
