// The element view on a plain widget as the sheet, offscreen, driven with
// mouse events: its model by kind, placement and drawing at the zoom, the
// placeholder and the frames, click, selection and the clamped drag, and the
// text of a barcode part going with its part, a barcode as wide as its line.
#include "TestMain.h"
#include "WideChecks.h"

#include "HubFixture.h"
#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "editor/PrinterClock.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComDataBaseModule.h"
#include "message/ComFieldModule.h"
#include "message/ComNumModule.h"
#include "message/ComPictureModule.h"
#include "message/ComRandomModule.h"
#include "message/ComTextModule.h"
#include "message/ComTimeModule.h"
#include "message/SymbolRecord.h"
#include "model/ComPrintMap.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonObject>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>

#include <climits>

namespace {

const QColor Violet(180, 150, 255);

QColor cornerColour(const ParentEditModule *e)
{
    return e->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0);
}

// A move of the mouse, with the left button held, to a point of the sheet.
void dragTo(ParentEditModule *e, const QPoint &sheetPoint)
{
    const QPoint global = e->parentWidget()->mapToGlobal(sheetPoint);
    QMouseEvent move(QEvent::MouseMove, e->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(e, &move);
}

// A shown sheet with the editor zoom set, and one text element on it.
class ViewFixture : public HubFixture
{
public:
    explicit ViewFixture(float zoom)
    {
        sheet.show();
        mesg()->setZoom(zoom);
        element = addElement(ComParentModule::TextType);
        qobject_cast<ComTextModule *>(element->module())->setText(QStringLiteral("LOT 7"));
        element->module()->setX(101);
        element->module()->setY(51);
        element->setZoom(zoom);
    }
    ParentEditModule *element = nullptr;
};

// A barcode of one fixed text on the shown sheet at zoom 1, its line in the
// default font drawn one to one, encoded and drawn.
BarCodeModule *addTextBarcode(HubFixture &f, int symbol, const QString &text, float dotsize, int rotation)
{
    f.sheet.show();
    f.mesg()->setZoom(1.0f);
    ParentEditModule *code = f.addElement(ComParentModule::BarCodeType);
    auto *barcode = qobject_cast<BarCodeModule *>(code->module());
    ComMZint &encoder = barcode->encoder();
    encoder.setSymbol(symbol);
    encoder.setDotsize(dotsize);
    encoder.setFontsize(30);
    encoder.setStretchType(1);
    encoder.setRotate_angle(rotation);
    barcode->addPart(ComBarCodePart::TextType);
    qobject_cast<ComBarCodeTextPart *>(barcode->parts().constFirst())->setText(text);
    barcode->generate();
    code->updatePixmap(false);
    return barcode;
}

// The element's size on the sheet, in its model and in the message the hub
// sends the printer (its only element), each as "w x h".
QStringList elementSizes(HubFixture &f)
{
    const auto text = [](int w, int h) { return QStringLiteral("%1 x %2").arg(w).arg(h); };
    const ParentEditModule *code = f.sheet.findChild<ParentEditModule *>();
    const QJsonArray sent = f.mesg()->toJson(true).value(QLatin1String("modules")).toArray();
    if (!code || sent.size() != 1)
        return {};
    const QJsonObject element = sent.at(0).toObject();
    return {text(code->width(), code->height()), text(code->module()->width(), code->module()->height()),
            text(element.value(QLatin1String("width")).toInt(), element.value(QLatin1String("height")).toInt())};
}

} // namespace

class TestParentEditModule : public QObject
{
    Q_OBJECT
private slots:
    void modelByKind();
    void placeholder_data();
    void placeholder();
    void placedAtZoom();
    void frames();
    void keptInTheRenderDepth();
    void wideElementWhole_data();
    void wideElementWhole();

    void clickReportsWithoutMoving();
    void unselectedDoesNotDrag();
    void drag_data();
    void drag();
    void dragAnElementLongerThanTwiceTheSheet_data();
    void dragAnElementLongerThanTwiceTheSheet();
    void dragWithoutHub();

    void barcodePartTextGoesWithPart_data();
    void barcodePartTextGoesWithPart();
    void barcodeWidensForItsLine_data();
    void barcodeWidensForItsLine();
    void upceanElementHoldsItsDigits_data();
    void upceanElementHoldsItsDigits();
};

void TestParentEditModule::modelByKind()
{
    HubFixture f;
    const auto is = [&f](int mtype, auto *typed) {
        using T = std::remove_pointer_t<decltype(typed)>;
        ParentEditModule e(ComParentModule::ModuleType(mtype), &f.sheet);
        return dynamic_cast<T *>(e.module()) != nullptr && e.module()->parent() == &e;
    };
    QVERIFY(is(0, static_cast<ComTextModule *>(nullptr)));
    QVERIFY(is(1, static_cast<ComNumModule *>(nullptr)));
    QVERIFY(is(2, static_cast<PrinterClock<ComTimeModule> *>(nullptr)));
    QVERIFY(is(3, static_cast<ComPictureModule *>(nullptr)));
    QVERIFY(is(4, static_cast<ComRandomModule *>(nullptr)));
    QVERIFY(is(5, static_cast<BarCodeModule *>(nullptr)));
    QVERIFY(is(6, static_cast<ComFieldModule *>(nullptr)));
    QVERIFY(is(7, static_cast<ComDataBaseModule *>(nullptr)));
    QVERIFY(is(8, static_cast<ComTextModule *>(nullptr)));
    QVERIFY(is(11, static_cast<ComTextModule *>(nullptr)));

    ParentEditModule qr(ComParentModule::BarCodeType, &f.sheet, true);
    QCOMPARE(qobject_cast<BarCodeModule *>(qr.module())->encoder().symbol(), 58);
    ParentEditModule plain(ComParentModule::BarCodeType, &f.sheet, false);
    QVERIFY(qobject_cast<BarCodeModule *>(plain.module())->encoder().symbol() != 58);
    QCOMPARE(plain.focusPolicy(), Qt::ClickFocus);
    QVERIFY(!plain.isSelected());
}

void TestParentEditModule::placeholder_data()
{
    QTest::addColumn<int>("mtype");
    QTest::addColumn<bool>("square"); // 64 x 64 dots, else the box of "12345"

    QTest::newRow("picture without a picture") << int(ComParentModule::PictureType) << true;
    QTest::newRow("barcode without a symbol") << int(ComParentModule::BarCodeType) << true;
    QTest::newRow("text without text") << int(ComParentModule::TextType) << false;
}

void TestParentEditModule::placeholder()
{
    QFETCH(int, mtype);
    QFETCH(bool, square);

    HubFixture f;
    f.mesg()->setZoom(0.5f);
    ParentEditModule *e = f.addElement(mtype);
    QVERIFY(e->module()->image().isNull());
    const QSize box = square ? QSize(64, 64) : QFontMetrics(e->font()).boundingRect("12345").size();
    // Scaled by the zoom, keeping the aspect ratio within the truncated size.
    const QSize expected = box.scaled(int(box.width() * 0.5f), int(box.height() * 0.5f), Qt::KeepAspectRatio);
    QCOMPARE(e->size(), expected);
    const QImage image = e->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(image.size(), expected);
    // A black ring on a transparent square.
    QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(image.pixelColor(expected.width() - 1, expected.height() - 1), QColor(Qt::black));
    QCOMPARE(image.pixelColor(expected.width() / 2, expected.height() / 2).alpha(), 0);
}

void TestParentEditModule::placedAtZoom()
{
    ViewFixture f(0.5f);
    QCOMPARE(f.element->pos(), QPoint(50, 25));
    const QImage model = f.element->module()->image();
    QCOMPARE(f.element->size(),
             model.size().scaled(int(model.width() * 0.5f), int(model.height() * 0.5f), Qt::KeepAspectRatio));
    QCOMPARE(f.element->parent(), &f.sheet);
    QVERIFY(f.element->isVisible());

    // The zoom of the open message places every element anew.
    f.mesg()->setZoom(2.0f);
    QCOMPARE(f.element->pos(), QPoint(202, 102));
    QCOMPARE(f.element->size(), model.size() * 2);

    // A position from a message file at the ends of int: held there at any zoom.
    f.element->module()->setX(INT_MAX);
    f.element->module()->setY(INT_MIN);
    f.element->setZoom(2.0f);
    QCOMPARE(f.element->pos(), QPoint(INT_MAX, INT_MIN));
    f.element->setZoom(0.5f);
    QCOMPARE(f.element->pos(), QPoint(1073741824, -1073741824));
}

void TestParentEditModule::frames()
{
    ViewFixture f(1.0f);
    QCOMPARE(cornerColour(f.element), QColor(Qt::white));
    f.element->updatePixmap(true);
    QCOMPARE(cornerColour(f.element), Violet);
    f.element->select();
    QVERIFY(f.element->isSelected());
    QCOMPARE(cornerColour(f.element), QColor(Qt::red));
    // Selection wins over highlight.
    f.element->updatePixmap(true);
    QCOMPARE(cornerColour(f.element), QColor(Qt::red));
    f.element->unselect();
    QCOMPARE(cornerColour(f.element), QColor(Qt::white));
}

// The sheet keeps every element's picture: in 32 bits it took four bytes a
// dot of every element (600 MB for a message of ten large texts at the
// default zoom). It is kept a byte a dot, and only a framed element, the
// selected one, is coloured.
void TestParentEditModule::keptInTheRenderDepth()
{
    ViewFixture f(1.0f);
    const auto kept = [](const ParentEditModule *e) { return e->pixmap(Qt::ReturnByValue).toImage(); };
    QCOMPARE(kept(f.element).depth(), 8);
    // The picture as shown, dot for dot.
    const QImage model = f.element->module()->image();
    QCOMPARE(kept(f.element).convertToFormat(QImage::Format_RGB32), model.convertToFormat(QImage::Format_RGB32));

    // A 1-bit picture, inverted: widened to grey, not painted as a mask.
    ParentEditModule *picture = f.addElement(ComParentModule::PictureType);
    QImage source(40, 30, QImage::Format_RGB32);
    source.fill(Qt::white);
    source.setPixel(3, 4, qRgb(0, 0, 0));
    QVERIFY(source.save("dot.png"));
    auto *pictureModel = qobject_cast<ComPictureModule *>(picture->module());
    QVERIFY(pictureModel->load("dot.png"));
    pictureModel->setInverse(true);
    picture->updatePixmap(false);
    QCOMPARE(kept(picture).depth(), 8);
    QCOMPARE(kept(picture).size(), QSize(40, 30));
    QCOMPARE(kept(picture).pixelColor(3, 4), QColor(Qt::white));
    QCOMPARE(kept(picture).pixelColor(0, 0), QColor(Qt::black));

    f.element->select();
    QCOMPARE(kept(f.element).depth(), 32);
    QCOMPARE(kept(picture).depth(), 8);
    f.element->unselect();
    QCOMPARE(kept(f.element).depth(), 8);
}

void TestParentEditModule::wideElementWhole_data()
{
    QTest::addColumn<float>("zoom");
    QTest::addColumn<bool>("selected");
    QTest::newRow("one to one, selected") << 1.0f << true;
    QTest::newRow("twice") << 2.0f << false;
    QTest::newRow("twice, selected") << 2.0f << true;
}

// A text wider than a painter draws, as the sheet shows it: its picture
// repeats the letters past the painter's last dot as before it (a painter
// scaled a grey picture and left the rest black), and a selected one is
// framed all round.
void TestParentEditModule::wideElementWhole()
{
    QFETCH(float, zoom);
    QFETCH(bool, selected);

    ViewFixture f(zoom);
    auto *text = qobject_cast<ComTextModule *>(f.element->module());
    text->fromJson({{"pixelSize", 100}, {"family", "DejaVu Sans"}, {"text", QString(600, QLatin1Char('H'))}});
    QCOMPARE(text->width(), 45113);
    if (selected)
        f.element->select();
    else
        f.element->updatePixmap(false);
    const QImage kept = f.element->pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(kept.size(), QSize(text->width(), text->height()) * zoom);
    const int period = int(WideChecks::repeatOf(text->font(), QStringLiteral("H")) * zoom);
    // Inside the frame, if any.
    const int ring = selected ? 1 : 0;
    const QImage inside = kept.copy(0, ring, kept.width() - ring, kept.height() - 2 * ring)
                              .convertToFormat(QImage::Format_Grayscale8);
    const QString difference = WideChecks::firstDifference(inside, WideChecks::PainterLimit, period);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    if (!selected)
        return;
    // The frame's sides, but the corner its two lines leave out, as on a
    // small element.
    const QRgb red = qRgb(255, 0, 0);
    int notRed = 0;
    for (int y = 0; y < kept.height() - 1; ++y)
        notRed += kept.pixel(kept.width() - 1, y) != red ? 1 : 0;
    for (int x = WideChecks::PainterLimit; x < kept.width() - 1; ++x)
        notRed += (kept.pixel(x, 0) != red ? 1 : 0) + (kept.pixel(x, kept.height() - 1) != red ? 1 : 0);
    QCOMPARE(notRed, 0);
}

void TestParentEditModule::clickReportsWithoutMoving()
{
    ViewFixture f(0.5f);
    QSignalSpy released(f.element, &ParentEditModule::mouseRelease);
    QSignalSpy moved(f.element, &ParentEditModule::mouseMove);
    QTest::mousePress(f.element, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(f.element, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(released.count(), 1);
    QCOMPARE(released.first().first().value<ParentEditModule *>(), f.element);
    QCOMPARE(moved.count(), 0);
    QCOMPARE(f.element->pos(), QPoint(50, 25));
    QCOMPARE(f.element->module()->x(), 101);
    QVERIFY(!f.element->isSelected());

    // Through the open message's relay when the message built the element.
    QVERIFY(f.wd.mkpath("config/mesg"));
    QVERIFY(f.mesg()->saveAs(QStringLiteral("click")));
    QVERIFY(f.mesg()->loadMesg(QStringLiteral("click")));
    ParentEditModule *loaded = f.mesg()->modules().first();
    QSignalSpy relayed(f.mesg(), &EditMesg::mouseRelease);
    QTest::mousePress(loaded, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(loaded, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(relayed.count(), 1);
    QCOMPARE(relayed.first().first().value<ParentEditModule *>(), loaded);
}

void TestParentEditModule::unselectedDoesNotDrag()
{
    ViewFixture f(0.5f);
    QSignalSpy released(f.element, &ParentEditModule::mouseRelease);
    QSignalSpy moved(f.element, &ParentEditModule::mouseMove);
    QTest::mousePress(f.element, Qt::LeftButton, {}, QPoint(3, 3));
    dragTo(f.element, QPoint(200, 120));
    // Released outside the element: not reported.
    QTest::mouseRelease(f.element, Qt::LeftButton, {}, f.element->mapFromParent(QPoint(200, 120)));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(released.count(), 0);
    QCOMPARE(f.element->pos(), QPoint(50, 25));
    QCOMPARE(f.element->module()->x(), 101);
    QCOMPARE(f.element->module()->y(), 51);
}

void TestParentEditModule::drag_data()
{
    QTest::addColumn<QPoint>("target"); // where the element's top left is dragged on the sheet, pixels
    QTest::addColumn<int>("clampX");    // -1 left limit, 0 none, 1 right limit
    QTest::addColumn<int>("clampY");    // -1 top limit, 0 none, 1 bottom limit
    QTest::addColumn<int>("model");     // the printer model the hub was told

    QTest::newRow("to pixel x 31") << QPoint(31, 25) << 0 << 0 << 0;
    QTest::newRow("far left") << QPoint(-1000, 40) << -1 << 0 << 0;
    QTest::newRow("far right") << QPoint(100000, 40) << 1 << 0 << 0;
    QTest::newRow("far up") << QPoint(31, -1000) << 0 << -1 << 0;
    QTest::newRow("far down") << QPoint(31, 100000) << 0 << 1 << 0;
    QTest::newRow("far down right") << QPoint(100000, 100000) << 1 << 1 << 0;
    // Another sheet than the one without a hub: 600 dots high, narrower.
    QTest::newRow("far down right, model 2") << QPoint(100000, 100000) << 1 << 1 << 2;
}

void TestParentEditModule::drag()
{
    QFETCH(QPoint, target);
    QFETCH(int, clampX);
    QFETCH(int, clampY);
    QFETCH(int, model);

    const float zoom = 0.5f;
    ViewFixture f(zoom);
    if (model != 0) {
        QVERIFY(f.hub->misc()->receive({{"model", model}}));
        QCOMPARE(f.hub->sheetHeight(), 600);
        QVERIFY(f.hub->maxSheetWidth() != ComPrintMap::maxSheetWidth(0, 3));
    }
    ParentEditModule *e = f.element;
    e->select();
    QSignalSpy moved(e, &ParentEditModule::mouseMove);
    QSignalSpy released(e, &ParentEditModule::mouseRelease);

    const QPoint grab(4, 3);
    QTest::mousePress(e, Qt::LeftButton, {}, grab);
    dragTo(e, target + grab);

    const int w = e->width();
    const int h = e->height();
    const QPoint expected(
        clampX < 0 ? -(w / 2) : clampX > 0 ? int(f.hub->maxSheetWidth() * zoom) - w / 2 : target.x(),
        clampY < 0 ? -(h / 2) : clampY > 0 ? int(f.hub->sheetHeight() * zoom) - h / 2 : target.y());
    QCOMPARE(e->pos(), expected);
    QCOMPARE(e->module()->x(), int(expected.x() / zoom));
    QCOMPARE(e->module()->y(), int(expected.y() / zoom));
    QCOMPARE(moved.count(), 1);
    QVERIFY(e->module()->isChanged());
    if (clampX == 0 && clampY == 0)
        QCOMPARE(e->module()->x(), 62);

    // Every release of a selected element is reported, wherever it ends.
    QTest::mouseRelease(e, Qt::LeftButton, {}, e->mapFromParent(target + grab));
    QCOMPARE(released.count(), 1);
}

void TestParentEditModule::dragAnElementLongerThanTwiceTheSheet_data()
{
    QTest::addColumn<int>("targetY"); // where its top is dragged, pixels
    QTest::addColumn<int>("placed");  // 0: there; 1: at the sheet's start; -1: its end at the sheet's end

    QTest::newRow("to the sheet's start") << 0 << 0;
    QTest::newRow("a little before") << -40 << 0;
    QTest::newRow("below the start") << 30 << 1;
    QTest::newRow("far up") << -100000 << -1;
}

// An element more than twice as tall as the sheet (a message file's text
// at 400 dots on end) is dragged anywhere it covers the sheet: no place
// keeps half of it on the sheet, and its start may lie at the sheet's
// start, where it stays on the sheet when it is made smaller.
void TestParentEditModule::dragAnElementLongerThanTwiceTheSheet()
{
    QFETCH(int, targetY);
    QFETCH(int, placed);

    const float zoom = 0.5f;
    ViewFixture f(zoom);
    auto *text = qobject_cast<ComTextModule *>(f.element->module());
    text->setText(QStringLiteral("HHHHHHHH"));
    text->setPixelSize(400);
    text->setDirec(270);
    f.element->setZoom(zoom);
    ParentEditModule *e = f.element;
    const int sheet = int(f.hub->sheetHeight() * zoom);
    QVERIFY2(e->height() > 2 * sheet, qPrintable(QString::number(e->height())));
    e->select();

    const QPoint grab(4, 3);
    QTest::mousePress(e, Qt::LeftButton, {}, grab);
    dragTo(e, QPoint(30, targetY) + grab);

    const int expected = placed == 0 ? targetY : placed > 0 ? 0 : sheet - e->height();
    QCOMPARE(e->y(), expected);
    QCOMPARE(e->module()->y(), int(expected / zoom));
    // Part of it lies on the sheet.
    QVERIFY(e->y() < sheet && e->y() + e->height() > 0);
}

void TestParentEditModule::dragWithoutHub()
{
    // A view on its own: asking the hub for the sheet would build one, and
    // with it write every profile file into the working directory.
    TestWorkDir wd;
    QWidget sheet;
    sheet.resize(800, 400);
    sheet.show();
    const float zoom = EditMesg::zoom();
    auto *e = new ParentEditModule(ComParentModule::TextType, &sheet);
    qobject_cast<ComTextModule *>(e->module())->setText(QStringLiteral("LOT 7"));
    e->select();
    QSignalSpy moved(e, &ParentEditModule::mouseMove);

    const QPoint grab(4, 3);
    QTest::mousePress(e, Qt::LeftButton, {}, grab);
    dragTo(e, QPoint(1000000, 1000000) + grab);

    QVERIFY(!DevParam::hasInstance());
    QCOMPARE(QDir(wd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    // Clamped to the sheet the hub itself falls back to.
    const QPoint expected(int(ComPrintMap::maxSheetWidth(0, 3) * zoom) - e->width() / 2,
                          int(ComPrintMap::sheetHeight(0) * zoom) - e->height() / 2);
    QCOMPARE(e->pos(), expected);
    QCOMPARE(e->module()->x(), int(expected.x() / zoom));
    QCOMPARE(e->module()->y(), int(expected.y() / zoom));
    QCOMPARE(moved.count(), 1);
}

void TestParentEditModule::barcodePartTextGoesWithPart_data()
{
    QTest::addColumn<bool>("deleteBarcode"); // else only the part is removed

    QTest::newRow("part removed") << false;
    QTest::newRow("barcode element deleted") << true;
}

void TestParentEditModule::barcodePartTextGoesWithPart()
{
    QFETCH(bool, deleteBarcode);

    HubFixture f;
    f.mesg()->setZoom(1.0f);
    ParentEditModule *code = f.addElement(ComParentModule::BarCodeType);
    auto *barcode = qobject_cast<BarCodeModule *>(code->module());
    barcode->addPart(ComBarCodePart::TextType);
    barcode->addPart(ComBarCodePart::TextType);
    QList<QPointer<ParentEditModule>> texts;
    for (ComBarCodePart *part : barcode->parts()) {
        part->newIndex();
        qobject_cast<ComBarCodeTextPart *>(part)->setText(QStringLiteral("12"));
        auto *text = new ParentEditModule(code, part, &f.sheet);
        f.mesg()->addModule(text);
        texts << text;
        QCOMPARE(text->module()->mtype(), ComParentModule::BarcodeTextType);
    }
    barcode->generate();

    // The texts show their barcode's selection.
    code->select();
    QCOMPARE(cornerColour(texts.at(0)), Violet);
    QCOMPARE(cornerColour(texts.at(1)), Violet);
    code->unselect();
    QVERIFY(cornerColour(texts.at(0)) != Violet);

    if (deleteBarcode) {
        f.mesg()->removeModule(code);
        delete code;
    } else {
        barcode->removePart(barcode->parts().first());
    }
    HubFixture::flushDeletes();
    HubFixture::flushDeletes();

    QVERIFY(texts.at(0).isNull());
    QCOMPARE(texts.at(1).isNull(), deleteBarcode);
    for (ParentEditModule *e : f.mesg()->modules())
        QVERIFY(e->module()->mtype() != ComParentModule::BarcodeTextType || e == texts.at(1));
    QCOMPARE(f.mesg()->modules().size(), deleteBarcode ? 0 : 2);
    QCOMPARE(f.sheet.findChildren<ParentEditModule *>().size(), deleteBarcode ? 0 : 2);

    if (!deleteBarcode) {
        // The barcode no longer signals its selection to the remaining text.
        QSignalSpy signalled(code, &ParentEditModule::updatedPixmap);
        code->select();
        QCOMPARE(signalled.count(), 0);
        QVERIFY(cornerColour(texts.at(1)) != Violet);
        QCOMPARE(cornerColour(code), QColor(Qt::red));
    }
}

void TestParentEditModule::barcodeWidensForItsLine_data()
{
    QTest::addColumn<float>("dotsize");
    QTest::addColumn<int>("rotation");
    QTest::newRow("line width 1") << 1.0f << 0;
    QTest::newRow("line width 2") << 2.0f << 0;
    QTest::newRow("line width 1, turned 90") << 1.0f << 90;
}

// A Code 128 whose human-readable line is wider than its bars: the element
// on the sheet and in the message sent to the printer is as wide as the
// line (as tall, turned), not as the bars.
void TestParentEditModule::barcodeWidensForItsLine()
{
    QFETCH(float, dotsize);
    QFETCH(int, rotation);

    HubFixture f;
    BarCodeModule *barcode = addTextBarcode(f, 20, QStringLiteral("C128-TEST-42"), dotsize, rotation);
    const ComMZint &encoder = barcode->encoder();
    const QImage image = barcode->image();
    QVERIFY(!image.isNull());
    const bool turned = rotation == 90 || rotation == 270;
    const int across = turned ? image.height() : image.width();
    // Twelve glyphs one to one (the line width is at most 2: widened ones
    // would be no narrower).
    const int line = 12 * encoder.glyphWidth();
    const int bars = int(encoder.symbolRecord()->zint->width * dotsize + 0.5f);
    QVERIFY2(line > bars, qPrintable(QStringLiteral("%1 <= %2").arg(line).arg(bars)));
    QVERIFY2(across >= line, qPrintable(QStringLiteral("%1 < %2").arg(across).arg(line)));
    const QString size = QStringLiteral("%1 x %2").arg(image.width()).arg(image.height());
    QCOMPARE(elementSizes(f), QStringList({size, size, size}));
}

void TestParentEditModule::upceanElementHoldsItsDigits_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("dotsize");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<int>("lineDigits"); // digits drawn as one line under the bars; 0: grouped
    QTest::addColumn<bool>("addOn");

    // The default font: six digits do not fit a half's box at line width 2,
    // and an add-on's digits are taller than the 8 dots its bars leave.
    QTest::newRow("EAN-13 at line width 2: one line") << 13 << QStringLiteral("123456789012") << 2.0f << 0 << 13
                                                       << false;
    QTest::newRow("EAN-13+5 at line width 5") << 13 << QStringLiteral("123456789012+12345") << 5.0f << 0 << 0 << true;
    QTest::newRow("UPC-A+2 at line width 2, turned 90") << 34 << QStringLiteral("12345678901+12") << 2.0f << 90 << 12
                                                        << true;
}

// A UPC/EAN element is as large as its digits need: as wide as its digits
// drawn as one line, as tall as its add-on's digits standing on its bars,
// on the sheet and in the message sent to the printer.
void TestParentEditModule::upceanElementHoldsItsDigits()
{
    QFETCH(int, symbol);
    QFETCH(QString, text);
    QFETCH(float, dotsize);
    QFETCH(int, rotation);
    QFETCH(int, lineDigits);
    QFETCH(bool, addOn);

    HubFixture f;
    BarCodeModule *barcode = addTextBarcode(f, symbol, text, dotsize, rotation);
    const ComMZint &encoder = barcode->encoder();
    const QImage image = barcode->image();
    QVERIFY(!image.isNull());
    const bool turned = rotation == 90 || rotation == 270;
    const int across = turned ? image.height() : image.width();
    const int along = turned ? image.width() : image.height();
    QVERIFY2(across >= lineDigits * encoder.glyphWidth(), qPrintable(QString::number(across)));
    // The bars, the main digits under them and, over the add-on's bars 8
    // dots below their top, its digits.
    const int gh = encoder.glyphHeight();
    const int tall = encoder.codeHeight() + gh + (addOn ? gh - 8 : 1);
    QVERIFY2(along >= tall, qPrintable(QStringLiteral("%1 < %2").arg(along).arg(tall)));
    const QString size = QStringLiteral("%1 x %2").arg(image.width()).arg(image.height());
    QCOMPARE(elementSizes(f), QStringList({size, size, size}));
}

MARKHOST_TEST_MAIN(TestParentEditModule)
#include "tst_parenteditmodule.moc"
