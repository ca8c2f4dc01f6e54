// The element panel base through the panels built on it: the position
// entries with their limits and the element's widget following them, how an
// element is handed over and taken away, the answer with no element held,
// and every panel's frame and button row.
#include "TestMain.h"

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "UserInput.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetNumWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "message/ComPictureModule.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

using PanelMaker = std::function<SetParentWidget *()>;

// A hub on a model-1 sheet (12800 x 300 dots) at zoom 0.5, a picture panel,
// and a picture element of the given size in dots.
class PanelFixture : public HubFixture
{
public:
    explicit PanelFixture(QSize pictureSize = QSize(100, 20))
    {
        panel.setHub(hub);
        hub->fromJson({{"Misc", QJsonObject {{"model", 1}}}});
        mesg()->setZoom(0.5f);
        element = addPicture(pictureSize);
    }

    ParentEditModule *addPicture(QSize size)
    {
        const QString path = wd.filePath(QStringLiteral("p%1x%2.png").arg(size.width()).arg(size.height()));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        image.save(path);
        ParentEditModule *picture = addElement(ComParentModule::PictureType);
        qobject_cast<ComPictureModule *>(picture->module())->load(path);
        picture->setZoom(EditMesg::zoom());
        return picture;
    }

    VirLineEdit *edit(const char *name) const { return panel.findChild<VirLineEdit *>(QLatin1String(name)); }

    SetPictureWidget panel;
    ParentEditModule *element = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(PanelMaker)

class TestSetParentWidget : public QObject
{
    Q_OBJECT
private slots:
    void position_data();
    void position();
    void positionEntriesAfterTheFocusGoes();
    void positionOfAnElementWiderThanTheSheet();
    void handOver();
    void elementDestroyedWhileHeld();
    void noSelectionOneBoxPerRun();
    void frame_data();
    void frame();
};

void TestSetParentWidget::position_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("notice"); // on the status line; empty: none

    const QSize even(100, 20);
    const QSize odd(101, 21);
    // Sheet 12800 wide: at most half of the element beyond either end.
    QTest::newRow("x beyond the right") << even << "x_LineEdit" << "20000" << 12750
                                        << "X轴位置最大 12750";
    QTest::newRow("x at the right limit") << even << "x_LineEdit" << "12750" << 12750 << QString();
    QTest::newRow("x one past the right limit") << even << "x_LineEdit" << "12751" << 12750
                                                << "X轴位置最大 12750";
    QTest::newRow("x beyond the left") << even << "x_LineEdit" << "-80" << -50
                                       << "X轴位置最小 -50";
    QTest::newRow("x at the left limit") << even << "x_LineEdit" << "-50" << -50 << QString();
    QTest::newRow("x one past the left limit") << even << "x_LineEdit" << "-51" << -50
                                               << "X轴位置最小 -50";
    QTest::newRow("x inside") << even << "x_LineEdit" << "4321" << 4321 << QString();
    QTest::newRow("x empty") << even << "x_LineEdit" << "" << 0 << QString();
    QTest::newRow("x lone minus") << even << "x_LineEdit" << "-" << 0 << QString();
    // More digits than an int holds: past the limit, not 0.
    QTest::newRow("x of twelve digits") << even << "x_LineEdit" << "999999999999" << 12750
                                        << "X轴位置最大 12750";
    // Halves truncated toward zero: -50 and 12800 - 50.
    QTest::newRow("odd width left") << odd << "x_LineEdit" << "-80" << -50
                                    << "X轴位置最小 -50";
    QTest::newRow("odd width right") << odd << "x_LineEdit" << "20000" << 12750
                                     << "X轴位置最大 12750";
    // Sheet 300 high.
    QTest::newRow("y below") << even << "y_LineEdit" << "400" << 290 << "Y轴位置最大 290";
    QTest::newRow("y above") << even << "y_LineEdit" << "-15" << -10 << "Y轴位置最小 -10";
    QTest::newRow("odd height below") << odd << "y_LineEdit" << "400" << 290
                                      << "Y轴位置最大 290";
    QTest::newRow("y inside") << even << "y_LineEdit" << "123" << 123 << QString();
    // Longer than the sheet (a message file's element): the same limits,
    // its middle on the sheet, each position typed within them taken.
    const QSize tall(100, 400);
    const QSize twiceAsTall(100, 700);
    const QSize wide(13000, 20);
    const QSize twiceAsWide(30000, 20);
    QTest::newRow("taller than the sheet, inside the limits") << tall << "y_LineEdit" << "80" << 80 << QString();
    QTest::newRow("taller than the sheet, above") << tall << "y_LineEdit" << "-150" << -150 << QString();
    QTest::newRow("taller than the sheet, below") << tall << "y_LineEdit" << "101" << 100
                                                  << "Y轴位置最大 100";
    // More than twice as long: no place keeps half of it on the sheet and
    // its start on it; it takes every place where it covers the sheet, from
    // its end at the sheet's end to its start at the sheet's start (where,
    // made smaller, it stays on the sheet).
    QTest::newRow("twice as tall, at the sheet's start") << twiceAsTall << "y_LineEdit" << "0" << 0 << QString();
    QTest::newRow("twice as tall, below") << twiceAsTall << "y_LineEdit" << "1" << 0 << "Y轴位置最大 0";
    QTest::newRow("twice as tall, inside") << twiceAsTall << "y_LineEdit" << "-200" << -200 << QString();
    QTest::newRow("twice as tall, its end at the sheet's end") << twiceAsTall << "y_LineEdit" << "-400" << -400
                                                               << QString();
    QTest::newRow("twice as tall, above") << twiceAsTall << "y_LineEdit" << "-401" << -400
                                          << "Y轴位置最小 -400";
    QTest::newRow("wider than the sheet") << wide << "x_LineEdit" << "100" << 100 << QString();
    QTest::newRow("wider than the sheet, left") << wide << "x_LineEdit" << "-3000" << -3000 << QString();
    QTest::newRow("wider than the sheet, right") << wide << "x_LineEdit" << "6301" << 6300
                                                 << "X轴位置最大 6300";
    // Past half the largest sheet before its start.
    QTest::newRow("twice as wide, inside") << twiceAsWide << "x_LineEdit" << "-14000" << -14000 << QString();
    QTest::newRow("twice as wide, at the sheet's start") << twiceAsWide << "x_LineEdit" << "0" << 0 << QString();
    QTest::newRow("twice as wide, right") << twiceAsWide << "x_LineEdit" << "2200" << 0 << "X轴位置最大 0";
    QTest::newRow("twice as wide, left") << twiceAsWide << "x_LineEdit" << "-99999" << -17200
                                         << "X轴位置最小 -17200";
    // Exactly as tall as the sheet: the limits hold as they are.
    QTest::newRow("as tall as the sheet") << QSize(100, 300) << "y_LineEdit" << "10" << 10 << QString();
}

// The number confirmed is held within the limits (at most half of the
// element beyond either end of the sheet; one more than twice as long as
// the sheet covering it), and where it was held the status line says so.
void TestSetParentWidget::position()
{
    QFETCH(QSize, size);
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(int, stored);
    QFETCH(QString, notice);
    PanelFixture f(size);
    QCOMPARE(f.hub->maxSheetWidth(), 12800);
    QCOMPARE(f.element->module()->width(), size.width());
    QCOMPARE(f.element->module()->height(), size.height());
    QVERIFY(f.panel.setEditModule(f.element));
    f.element->module()->clearChanged();
    const bool isX = entry == QLatin1String("x_LineEdit");
    // The widget keeps its place along the other axis.
    f.element->move(7, 9);
    QSignalSpy notices(&f.panel, &SetParentWidget::showSMS);

    VirLineEdit *edit = f.edit(qPrintable(entry));
    UserInput::type(edit, typed);
    emit edit->virEnter();

    QCOMPARE(edit->text(), QString::number(stored));
    ComParentModule *model = f.element->module();
    QCOMPARE(isX ? model->x() : model->y(), stored);
    QCOMPARE(model->isChanged(), stored != 0);
    const QPoint expected = isX ? QPoint(int(stored * 0.5f), 9) : QPoint(7, int(stored * 0.5f));
    QCOMPARE(f.element->pos(), expected);
    QCOMPARE(notices.size(), notice.isEmpty() ? 0 : 1);
    if (!notice.isEmpty())
        QCOMPARE(notices.first().first().toString(), notice);

    // Confirmed again (the focus leaving runs the slot twice): nothing
    // more to say.
    emit edit->editingFinished();
    QCOMPARE(isX ? model->x() : model->y(), stored);
    QCOMPARE(notices.size(), notice.isEmpty() ? 0 : 1);
}

void TestSetParentWidget::positionEntriesAfterTheFocusGoes()
{
    // One focus loss confirms twice (virEnter, then editingFinished); the
    // second run finds nothing left to do.
    PanelFixture f;
    f.panel.show();
    f.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel, kPatienceMs));
    QVERIFY(f.panel.setEditModule(f.element));
    VirLineEdit *x = f.edit("x_LineEdit");
    VirLineEdit *y = f.edit("y_LineEdit");
    x->setFocus();
    UserInput::type(x, QStringLiteral("20000"));
    y->setFocus();
    QCOMPARE(x->text(), QStringLiteral("12750"));
    QCOMPARE(f.element->module()->x(), 12750);
    // Return on the entry confirms too.
    UserInput::type(y, QStringLiteral("77"));
    QTest::keyClick(y, Qt::Key_Return);
    QCOMPARE(f.element->module()->y(), 77);
    // Every digit stays: a number of more than eight digits, even beyond
    // an int, is held at the limit it passes once the focus goes.
    x->setFocus();
    UserInput::type(x, QStringLiteral("123456789012"));
    QCOMPARE(x->text(), QStringLiteral("123456789012"));
    y->setFocus();
    QCOMPARE(x->text(), QStringLiteral("12750"));
    QCOMPARE(f.element->module()->x(), 12750);
    x->setFocus();
    UserInput::type(x, QStringLiteral("-123456789012"));
    y->setFocus();
    QCOMPARE(x->text(), QStringLiteral("-50"));
    QCOMPARE(f.element->module()->x(), -50);
}

// An element wider than the sheet (a message file's) lies where no place on
// the sheet does: a place typed for it is taken as typed, confirmed by
// Return or by the focus leaving, however far it lies before the sheet; one
// past its limits is held there, saying so once.
void TestSetParentWidget::positionOfAnElementWiderThanTheSheet()
{
    PanelFixture f(QSize(30000, 20));
    f.panel.show();
    f.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel, kPatienceMs));
    QVERIFY(f.panel.setEditModule(f.element));
    QSignalSpy notices(&f.panel, &SetParentWidget::showSMS);
    VirLineEdit *x = f.edit("x_LineEdit");
    VirLineEdit *y = f.edit("y_LineEdit");
    x->setFocus();
    UserInput::type(x, QStringLiteral("-14000"));
    QTest::keyClick(x, Qt::Key_Return);
    QCOMPARE(f.element->module()->x(), -14000);
    QCOMPARE(x->text(), QStringLiteral("-14000"));
    UserInput::type(x, QStringLiteral("-14999"));
    y->setFocus();
    QCOMPARE(f.element->module()->x(), -14999);
    QCOMPARE(x->text(), QStringLiteral("-14999"));
    QCOMPARE(notices.size(), 0);

    x->setFocus();
    UserInput::type(x, QStringLiteral("10"));
    QTest::keyClick(x, Qt::Key_Return);
    QCOMPARE(f.element->module()->x(), 0);
    QCOMPARE(x->text(), QStringLiteral("0"));
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().first().toString(), QStringLiteral("X轴位置最大 0"));
}

void TestSetParentWidget::handOver()
{
    PanelFixture f;
    ParentEditModule *other = f.addPicture(QSize(40, 30));
    f.element->module()->setX(11);
    f.element->module()->setY(22);
    other->module()->setX(333);
    other->module()->setY(44);

    QVERIFY(f.panel.setEditModule(f.element));
    QVERIFY(f.element->isSelected());
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("11"));
    QCOMPARE(f.edit("y_LineEdit")->text(), QStringLiteral("22"));

    // The same element again: nothing is reloaded.
    f.edit("x_LineEdit")->setText(QStringLiteral("999"));
    QVERIFY(!f.panel.setEditModule(f.element));
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("999"));

    // Another: the first loses its frame, the second is loaded.
    QVERIFY(f.panel.setEditModule(other));
    QVERIFY(!f.element->isSelected());
    QVERIFY(other->isSelected());
    QCOMPARE(f.panel.editModule(), other);
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("333"));
    QCOMPARE(f.edit("y_LineEdit")->text(), QStringLiteral("44"));

    // Taken away: unselected, the fields stay.
    QVERIFY(f.panel.setEditModule(nullptr));
    QVERIFY(!other->isSelected());
    QCOMPARE(f.panel.editModule(), nullptr);
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("333"));
    QVERIFY(!f.panel.setEditModule(nullptr));
}

void TestSetParentWidget::elementDestroyedWhileHeld()
{
    // A printer reply rebuilds the message behind the panel's back.
    PanelFixture f;
    QVERIFY(f.panel.setEditModule(f.element));
    QPointer<ParentEditModule> held(f.element);
    f.mesg()->clearModules();
    HubFixture::flushDeletes();
    QVERIFY(held.isNull());
    QCOMPARE(f.panel.editModule(), nullptr);
    // Handing over anew touches nothing of the old element.
    ParentEditModule *fresh = f.addPicture(QSize(10, 10));
    QVERIFY(f.panel.setEditModule(fresh));
    QVERIFY(fresh->isSelected());
}

void TestSetParentWidget::noSelectionOneBoxPerRun()
{
    PanelFixture f;
    UserInput::type(f.edit("x_LineEdit"), QStringLiteral("55"));
    f.edit("y_LineEdit")->setText(QStringLiteral("66"));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    // A focus loss: virEnter, then editingFinished; one box for the one
    // number typed.
    emit f.edit("x_LineEdit")->virEnter();
    emit f.edit("x_LineEdit")->editingFinished();
    const QList<MessageBox::Request> boxes = answers.boxes();
    QCOMPARE(boxes.size(), 1);
    for (const MessageBox::Request &box : boxes) {
        QCOMPARE(box.kind, MessageBox::Kind::Warning);
        QCOMPARE(box.title, QStringLiteral("信息编辑"));
        QCOMPARE(box.text, QStringLiteral("请您选择需要编辑的模块。"));
        QCOMPARE(box.buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
    }
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("0"));
    QCOMPARE(f.edit("y_LineEdit")->text(), QStringLiteral("0"));
    QCOMPARE(f.element->module()->x(), 0);

    // setParam() with nothing held answers the same way.
    answers.press(QDialogButtonBox::Ok);
    f.panel.setParam();
    QCOMPARE(answers.boxes().size(), 2);
}

void TestSetParentWidget::frame_data()
{
    QTest::addColumn<PanelMaker>("make");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("copy");
    QTest::newRow("text") << PanelMaker([] { return new SetTextWidget; }) << 0 << true;
    QTest::newRow("serial number") << PanelMaker([] { return new SetNumWidget; }) << 1 << true;
    QTest::newRow("date/time") << PanelMaker([] { return new SetTimeWidget; }) << 2 << true;
    QTest::newRow("picture") << PanelMaker([] { return new SetPictureWidget; }) << 3 << true;
    QTest::newRow("random") << PanelMaker([] { return new SetRandomWidget; }) << 4 << true;
    QTest::newRow("barcode") << PanelMaker([] { return new SetBarCodeWidget; }) << 5 << true;
    QTest::newRow("field") << PanelMaker([] { return new SetFieldWidget; }) << 6 << false;
    QTest::newRow("database") << PanelMaker([] { return new SetDatabaseWidget; }) << 7 << false;
    QTest::newRow("barcode text") << PanelMaker([] { return new SetBarCodeStWidget; }) << 8 << false;
}

void TestSetParentWidget::frame()
{
    QFETCH(PanelMaker, make);
    QFETCH(int, type);
    QFETCH(bool, copy);
    TestWorkDir wd;
    std::unique_ptr<SetParentWidget> panel(make());
    panel->show();
    QCOMPARE(panel->panelType(), type);
    QCOMPARE(panel->size(), QSize(800, 235));
    QCOMPARE(panel->palette().color(QPalette::Window), QColor(204, 204, 204));
    auto *band = panel->findChild<QLabel *>(QStringLiteral("background_Label"));
    QCOMPARE(band->geometry(), QRect(0, 0, 800, 173));
    QCOMPARE(band->palette().color(QPalette::Window), QColor(240, 240, 240));
    // The picture panel has no spin boxes: only the combo boxes' rule.
    QCOMPARE(panel->styleSheet(), type == 3 ? QStringLiteral("QComboBox QScrollBar::vertical{width:20;}")
                                            : SetParentWidget::panelStyleSheet());

    // The position entries, inside the light band.
    auto *xLabel = panel->findChild<QLabel *>(QStringLiteral("x_Label"));
    QCOMPARE(xLabel->text(), QStringLiteral("X轴位置"));
    QCOMPARE(xLabel->width(), 65);
    QCOMPARE(panel->findChild<QLabel *>(QStringLiteral("y_Label"))->text(), QStringLiteral("Y轴位置"));
    for (const char *name : {"x_LineEdit", "y_LineEdit"}) {
        auto *edit = panel->findChild<VirLineEdit *>(QLatin1String(name));
        QCOMPARE(edit->size(), QSize(120, 30));
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QCOMPARE(edit->maxLength(), 32767); // every digit typed stays
        QVERIFY(edit->isVisible());
        QVERIFY(edit->geometry().bottom() < 173);
    }

    // The button row: bottoms on y 230, side by side from x 53; the copy
    // button's right edge on x 746.
    const QList<QPair<IconPushButton *, QPoint>> row {
        {panel->returnButton(), QPoint(53, 177)},
        {panel->enterButton(), QPoint(167, 177)},
        {panel->deleteButton(), QPoint(281, 177)},
    };
    const QStringList texts {"返回", "确定", "删除"};
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row[i].first->text(), texts[i]);
        QCOMPARE(row[i].first->geometry(), QRect(row[i].second, QSize(114, 54)));
        QVERIFY(row[i].first->isVisible());
    }
    if (copy) {
        QCOMPARE(panel->copyButton()->text(), QStringLiteral("复制"));
        QCOMPARE(panel->copyButton()->geometry(), QRect(633, 177, 114, 54));
        QCOMPARE(panel->copyButton()->geometry().right(), 746);
        QVERIFY(panel->copyButton()->isVisible());
    } else {
        QCOMPARE(panel->copyButton(), nullptr);
    }
}

MARKHOST_TEST_MAIN(TestSetParentWidget)
#include "tst_setparentwidget.moc"
