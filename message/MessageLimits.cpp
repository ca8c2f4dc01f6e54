#include "message/MessageLimits.h"

#include "message/ComBarCodeModule.h"
#include "message/ComBitmapFonts.h"
#include "message/ComMZint.h"

#include <algorithm>

bool MessageLimits::countFits(int entries, QString *error)
{
    if (entries <= MaxElements)
        return true;
    if (error)
        *error = tr("信息元素过多: %1 个 (最多 %2 个)").arg(entries).arg(MaxElements);
    return false;
}

qint64 MessageLimits::imagePixels(const ComParentModule &element)
{
    const qint64 width = std::max(element.width(), 0);
    const qint64 height = std::max(element.height(), 0);
    return std::min(width * height, ElementLimits::MaxImagePixels);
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
    if (m_pixels <= MaxImagePixels)
        return true;
    if (error)
        *error = tr("信息图像过大: 元素共 %1 点以上 (最多 %2 点)").arg(m_pixels).arg(MaxImagePixels);
    return false;
}
