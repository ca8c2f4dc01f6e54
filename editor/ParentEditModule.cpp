#include "editor/ParentEditModule.h"

#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/EditorHost.h"
#include "editor/PrinterClock.h"
#include "message/CanvasPieces.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComModuleFactory.h"
#include "message/ComTextModule.h"
#include "message/ComTimeModule.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <utility>

namespace {

constexpr int QrCodeSymbol = 58; // the barcode library's QR Code
constexpr int PlaceholderSide = 64; // picture and barcode without an image, print dots

ComParentModule *createModel(ComParentModule::ModuleType type, bool isQRCode, QObject *parent)
{
    switch (type) {
    case ComParentModule::TimeType:
        return new PrinterClock<ComTimeModule>(parent);
    case ComParentModule::BarCodeType: {
        auto *barcode = new BarCodeModule(parent);
        if (isQRCode)
            barcode->encoder().setSymbol(QrCodeSymbol);
        return barcode;
    }
    default:
        if (ComParentModule *model = ComModuleFactory::create(type, parent))
            return model;
        return new ComTextModule(parent);
    }
}

// image scaled to fit w x h, keeping its aspect, as QImage::scaled() with
// fast transformation scales it, at any size: the image library scales a
// grey image through a painter, which draws nothing past dot 32,767, and
// leaves the rest of the scaled image black.
QImage scaledWhole(const QImage &image, int w, int h)
{
    const QSize size = image.size().scaled(w, h, Qt::KeepAspectRatio);
    if (image.format() != QImage::Format_Grayscale8
        || (size.width() <= CanvasPieces::MaxSide && size.height() <= CanvasPieces::MaxSide)
        || size == image.size() || size.isEmpty())
        return image.scaled(w, h, Qt::KeepAspectRatio, Qt::FastTransformation);
    // The library's own steps, in pieces: the scale from the origin, the
    // nearest dot of the source, over an image that has every dot written.
    QImage scaled(size, QImage::Format_Grayscale8);
    if (scaled.isNull())
        return scaled;
    scaled.fill(255);
    CanvasPieces::drawImage(scaled,
                            image,
                            QImage::trueMatrix(QTransform::fromScale(qreal(size.width()) / image.width(),
                                                                     qreal(size.height()) / image.height()),
                                               image.width(), image.height()));
    return scaled;
}

// A one-bit image (a picture's) in a byte a dot, each dot the grey the
// image library gives its colour, eight dots a byte at a time: the
// library's own conversion takes every dot through 32 bits, a tenth of a
// second for a picture of the largest size shown at twice its size.
QImage greyOfOneBit(const QImage &image)
{
    if (image.colorCount() != 2)
        return image.convertToFormat(QImage::Format_Grayscale8);
    // The two greys as the library makes them of the colours.
    QImage two(2, 1, image.format());
    two.setColorTable(image.colorTable());
    two.setPixel(0, 0, 0);
    two.setPixel(1, 0, 1);
    const QImage greys = two.convertToFormat(QImage::Format_Grayscale8);
    const uchar grey[2] = {greys.constScanLine(0)[0], greys.constScanLine(0)[1]};
    QImage grey8(image.size(), QImage::Format_Grayscale8);
    if (grey8.isNull())
        return grey8;
    const bool lsb = image.format() == QImage::Format_MonoLSB;
    // The eight dots of each byte.
    std::array<std::array<uchar, 8>, 256> dots {};
    for (int byte = 0; byte < 256; ++byte) {
        for (int bit = 0; bit < 8; ++bit)
            dots[size_t(byte)][size_t(bit)] = grey[(byte >> (lsb ? bit : 7 - bit)) & 1];
    }
    const int whole = image.width() / 8;
    const int rest = image.width() % 8;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *in = image.constScanLine(y);
        uchar *out = grey8.scanLine(y);
        for (int i = 0; i < whole; ++i, out += 8)
            std::memcpy(out, dots[in[i]].data(), 8);
        if (rest)
            std::memcpy(out, dots[in[whole]].data(), size_t(rest));
    }
    return grey8;
}

// Mouse positions to whole pixels, halves upwards (2.5 -> 3, -2.5 -> -2).
int roundHalfUp(qreal v)
{
    return qFloor(v + 0.5);
}

} // namespace

ParentEditModule::ParentEditModule(ComParentModule::ModuleType type, QWidget *parent, bool isQRCode)
    : QLabel(parent)
{
    m_module = createModel(type, isQRCode, this);
    init();
}

ParentEditModule::ParentEditModule(ParentEditModule *barcodeEditModule, ComBarCodePart *part, QWidget *parent)
    : QLabel(parent)
{
    m_module = new ComBarcodeTextModule(part, this);
    init();
    if (part) {
        const QPointer<ParentEditModule> barcode(barcodeEditModule);
        connect(part, &QObject::destroyed, this, [this, barcode] {
            deleteLater();
            if (EditorHost *host = EditorHost::current()) {
                if (EditMesg *mesg = host->openMessage())
                    mesg->removeModule(this);
            }
            // From now on the barcode's other text elements no longer follow
            // its selection.
            if (barcode)
                barcode->m_pixmapSignalStopped = true;
        });
    }
    if (barcodeEditModule)
        connect(barcodeEditModule, &ParentEditModule::updatedPixmap, this, &ParentEditModule::updatePixmap);
}

ParentEditModule::~ParentEditModule()
{
    // The model (and with a barcode its parts) goes while this element is
    // still whole, so the text elements bound to the parts can still reach it.
    delete m_module;
    m_module = nullptr;
}

void ParentEditModule::init()
{
    m_pressed = false;
    show();
    setFocusPolicy(Qt::ClickFocus);
    m_selected = false;
    updatePixmap(false);
}

int ParentEditModule::toPixels(int dots, float zoom)
{
    const float v = float(dots) * zoom;
    if (v >= 2147483648.0f)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return int(v);
}

void ParentEditModule::setZoom(float zoom)
{
    move(toPixels(m_module->x(), zoom), toPixels(m_module->y(), zoom));
    updatePixmap(false);
}

void ParentEditModule::select()
{
    m_selected = true;
    updatePixmap(false);
}

void ParentEditModule::unselect()
{
    m_selected = false;
    updatePixmap(false);
}

void ParentEditModule::updatePixmap(bool highlight)
{
    const float zoom = EditMesg::zoom();
    QImage image = m_module->image();
    const bool placeholder = image.isNull();
    if (placeholder) {
        const int mtype = m_module->mtype();
        const QSize size = (mtype == ComParentModule::PictureType || mtype == ComParentModule::BarCodeType)
            ? QSize(PlaceholderSide, PlaceholderSide)
            : QFontMetrics(font()).boundingRect(QStringLiteral("12345")).size();
        image = QImage(size, QImage::Format_ARGB4444_Premultiplied);
        image.fill(Qt::transparent);
    }
    image = scaledWhole(image, int(image.width() * zoom), int(image.height() * zoom));

    QColor frame;
    if (m_selected)
        frame = Qt::red;
    else if (highlight)
        frame = QColor(180, 150, 255);
    // The sheet keeps every element's picture for as long as it shows it:
    // kept in the depth it is drawn in (a byte a dot for the grey renders,
    // the 1-bit pictures widened to that, as a 1-bit pixmap would be painted
    // as a mask), not in 32 bits, which took four bytes a dot of every
    // element. Only a framed element, one or a few at a time, needs colour.
    const bool framed = placeholder || frame.isValid();
    if (!image.isNull() && framed)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    else if (image.depth() == 1)
        image = greyOfOneBit(image);
    if (!image.isNull() && framed) {
        if (placeholder)
            CanvasPieces::frame(image, Qt::black);
        if (frame.isValid())
            CanvasPieces::frame(image, frame);
    }

    const QPixmap pixmap = QPixmap::fromImage(std::move(image), Qt::NoFormatConversion);
    resize(pixmap.size());
    m_module->updateSize();
    setPixmap(pixmap);
    setVisible(true);
    update();
    if (!m_pixmapSignalStopped)
        emit updatedPixmap(m_selected);
}

void ParentEditModule::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressX = roundHalfUp(event->screenPos().x()) - pos().x();
        m_pressY = roundHalfUp(event->screenPos().y()) - pos().y();
        event->accept();
    }
    QLabel::mousePressEvent(event);
}

std::pair<qint64, qint64> ParentEditModule::placeLimits(qint64 extent, qint64 sheet)
{
    const qint64 half = extent / 2;
    // Up to twice the sheet these are the places that keep half of it on
    // the sheet; beyond, the places between cover the sheet whole.
    return {std::min(-half, sheet - extent), std::max(sheet - half, qint64(0))};
}

int ParentEditModule::clampDrag(int pos, int extent, int sheetDots, float zoom)
{
    const std::pair<qint64, qint64> limits = placeLimits(extent, qint64(float(sheetDots) * zoom));
    return int(std::clamp<qint64>(pos, limits.first, limits.second));
}

void ParentEditModule::mouseMoveEvent(QMouseEvent *event)
{
    if (m_selected && m_pressed) {
        const float zoom = EditMesg::zoom();
        // The host's sheet, or the fallback sheet without one: a drag must
        // never build a hub (and write every profile file with it).
        const int newX = clampDrag(roundHalfUp(event->screenPos().x()) - m_pressX, width(),
                                   EditorHost::sheetWidthDots(), zoom);
        const int newY = clampDrag(roundHalfUp(event->screenPos().y()) - m_pressY, height(),
                                   EditorHost::sheetHeightDots(), zoom);
        move(newX, newY);
        m_module->setX(int(float(newX) / zoom));
        m_module->setY(int(float(newY) / zoom));
        event->accept();
        emit mouseMove(this);
    }
    QLabel::mouseMoveEvent(event);
}

void ParentEditModule::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed) {
        m_pressed = false;
        const int x = roundHalfUp(event->localPos().x());
        const int y = roundHalfUp(event->localPos().y());
        const bool inside = x >= 0 && x <= width() - 1 && y >= 0 && y <= height() - 1;
        if (m_selected || inside)
            emit mouseRelease(this);
    }
    QLabel::mouseReleaseEvent(event);
}
