#include "message/MessageLimits.h"

#include "message/ComBarCodeModule.h"
#include "message/ComBitmapFonts.h"
#include "message/ComMZint.h"
#include "message/ComModuleFactory.h"

#include <QJsonObject>

#include <algorithm>
#include <memory>

bool MessageLimits::countFits(int entries, QString *error)
{
    if (entries <= MaxElements)
        return true;
    if (error)
        *error = tr("信息元素过多: %1 个 (最多 %2 个)").arg(entries).arg(MaxElements);
    return false;
}

bool MessageLimits::marksFit(const QJsonArray &entries, QString *error)
{
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        int mtype = -1;
        const ComModuleFactory::EntryKind kind = ComModuleFactory::entryKind(entry, &mtype);
        if (kind != ComModuleFactory::EntryKind::Unknown
            && (kind != ComModuleFactory::EntryKind::Element || mtype != ComParentModule::TextType))
            continue;
        if (!TextMarks::fits(entry.value(QLatin1String("text")).toString(), error))
            return false;
    }
    return true;
}

qint64 MessageLimits::imagePixels(const ComParentModule &element)
{
    const qint64 width = std::max(element.width(), 0);
    const qint64 height = std::max(element.height(), 0);
    return std::min(width * height, ElementLimits::MaxImagePixels);
}

qint64 MessageLimits::glyphSetPixels(const QString &family, int pixelSize)
{
    if (pixelSize <= 0)
        return 0;
    // Upright and unspaced, as the encoder draws its set.
    const QSize cell = ComBitmapFonts::cellSize(family, pixelSize, 0);
    const int glyphs = ComBitmapFonts::LastCode - ComBitmapFonts::FirstCode + 1;
    return qint64(glyphs) * cell.width() * cell.height();
}

bool MessageLimits::addFonts(const QJsonArray &entries, QString *error)
{
    std::unique_ptr<ComMZint> defaults; // made only for a message with a barcode
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        int mtype = -1;
        if (ComModuleFactory::entryKind(entry, &mtype) != ComModuleFactory::EntryKind::Element
            || mtype != ComParentModule::BarCodeType)
            continue;
        if (!defaults)
            defaults = std::make_unique<ComMZint>();
        // The font as ComMZint::fromJson reads it: "family" when a string,
        // "fontsize" when a number no larger than a text page offers; the
        // encoder's own otherwise, as for a "BarCode" that is not an object.
        QPair<QString, int> font(defaults->family(), defaults->fontsize());
        const QJsonObject settings = entry.value(QLatin1String("BarCode")).toObject();
        ComParentJson::assignString(settings.value(QLatin1String("family")), font.first);
        int fontsize = 0;
        if (ComParentJson::readInt(settings.value(QLatin1String("fontsize")), fontsize)
            && fontsize <= ElementLimits::MaxPixelSize)
            font.second = fontsize;
        if (m_fonts.contains(font))
            continue;
        m_fonts.insert(font);
        m_pixels += glyphSetPixels(font.first, font.second);
        if (!fits(error))
            return false;
    }
    return true;
}

bool MessageLimits::add(const ComParentModule &element, QString *error)
{
    m_pixels += imagePixels(element);
    if (element.mtype() == ComParentModule::BarCodeType) {
        const ComMZint &encoder = static_cast<const ComBarCodeModule &>(element).encoder();
        const QPair<QString, int> font(encoder.family(), encoder.fontsize());
        if (!m_fonts.contains(font)) {
            m_fonts.insert(font);
            // Every glyph of the set is drawn, codes 32..126, each in a full cell.
            const int glyphs = ComBitmapFonts::LastCode - ComBitmapFonts::FirstCode + 1;
            m_pixels += qint64(glyphs) * encoder.glyphWidth() * encoder.glyphHeight();
        }
    }
    return fits(error);
}

bool MessageLimits::fits(QString *error) const
{
    if (m_pixels <= MaxImagePixels)
        return true;
    if (error)
        *error = tr("信息图像过大: 元素共 %1 点以上 (最多 %2 点)").arg(m_pixels).arg(MaxImagePixels);
    return false;
}
