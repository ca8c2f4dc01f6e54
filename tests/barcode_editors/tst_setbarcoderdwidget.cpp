// The random part's editor slot: three buttons and nothing else; it never
// takes, changes or reports a part.
#include "TestMain.h"

#include "PartEditorProbe.h"
#include "Screenshots.h"
#include "barcode_editors/SetBarCodeRdWidget.h"
#include "message/ComBarCodeRandomPart.h"

// Each slot drives the editor from outside and checks what it shows or leaves untouched; the page
// never holds a part, so no test needs one loaded.
class TestSetBarCodeRdWidget : public QObject
{
    Q_OBJECT
private slots:
    void buttonsOnly();
    void ignoresItsPart();
    void screenshot();
};

// The three buttons sit side by side, each 114 wide and 114 further right: index 0 at x 53, index
// 1 at 167, index 2 at 281, all at y 137 and 54 high.
void TestSetBarCodeRdWidget::buttonsOnly()
{
    QWidget panel;
    SetBarCodeRdWidget page(&panel);
    QCOMPARE(page.parentWidget(), &panel);
    const QStringList names {"return_Button", "enter_Button", "delete_Button"};
    const QStringList texts {"返回", "确定", "删除"};
    const QList<IconPushButton *> buttons = page.findChildren<IconPushButton *>();
    QCOMPARE(buttons.size(), 3);
    for (int i = 0; i < names.size(); ++i) {
        auto *button = page.findChild<IconPushButton *>(names.at(i));
        QVERIFY2(button, qPrintable(names.at(i)));
        QCOMPARE(button->text(), texts.at(i));
        QCOMPARE(button->geometry(), QRect(53 + 114 * i, 137, 114, 54));
    }
    // returnButton() must be the same object as the first button found in child order.
    QCOMPARE(page.returnButton(), buttons.at(0));
    // No frame, no identifier row, no "可见码".
    QVERIFY(!page.findChild<QLabel *>());
    QVERIFY(!page.findChild<QComboBox *>());
    QVERIFY(!page.findChild<VirLineEdit *>());
    // With no filled background and a size left free to change, the page draws only its buttons
    // over whatever its parent shows.
    QVERIFY(!page.autoFillBackground());
    QVERIFY(page.minimumSize() != page.maximumSize());
    // Exactly one meta-method is declared beyond MWidget's, so the page adds nothing past the
    // updateBarCode signal spied below.
    QCOMPARE(page.metaObject()->methodCount() - MWidget::staticMetaObject.methodCount(), 1);
}

void TestSetBarCodeRdWidget::ignoresItsPart()
{
    ComBarCodeModule barcode;
    barcode.encoder().setSymbol(16);
    QVERIFY(barcode.addPart(ComBarCodePart::RandomType));
    auto *part = static_cast<ComBarCodeRandomPart *>(barcode.currentPart());
    part->setMarker(QStringLiteral("17"));
    part->setMax(500);
    // Both change flags are cleared after setup, so a later isChanged() true could only come from
    // the page.
    part->clearChanged();
    barcode.clearChanged();
    const QJsonObject before = part->toJson(true);

    SetBarCodeRdWidget page;
    QSignalSpy updates(&page, &SetBarCodeRdWidget::updateBarCode);
    // setPart() does not keep the part: part() is still nullptr afterwards.
    page.setPart(part);
    page.setParam();
    page.clearParam();
    for (IconPushButton *button : page.findChildren<IconPushButton *>())
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 20));

    QCOMPARE(page.part(), nullptr);
    QCOMPARE(part->marker(), QStringLiteral("17"));
    QCOMPARE(part->toJson(true), before);
    QVERIFY(!part->isChanged());
    QVERIFY(!barcode.isChanged());
    QCOMPARE(updates.count(), 0);
}

void TestSetBarCodeRdWidget::screenshot()
{
    // As it would lie over the barcode panel's lower area.
    QWidget panel;
    // The panel and the page both take 800 by 195, the size of the barcode panel's lower area.
    panel.resize(800, 195);
    SetBarCodeRdWidget page(&panel);
    page.resize(800, 195);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel, kPatienceMs));
    const QImage shot = panel.grab().toImage();
    for (IconPushButton *button : page.findChildren<IconPushButton *>())
        QVERIFY(pixelsNear(shot, button->geometry(), Qt::black, 100) > 10); // its caption
    QVERIFY(saveScreenshot(shot, QStringLiteral("barcode-part-random")));
}

MARKHOST_TEST_MAIN(TestSetBarCodeRdWidget)
#include "tst_setbarcoderdwidget.moc"
