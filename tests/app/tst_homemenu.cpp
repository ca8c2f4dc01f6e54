// The home menu under the main menu button, worked with the mouse on the
// shown, active window: it opens and closes with the button, closes when
// the button loses the focus, and its entries lead to the top-level pages.
#include "TestMain.h"
#include "WindowFixture.h"

#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"

#include <QImage>
#include <QLabel>
#include <QtTest>

namespace {

// The window shown, active and unlocked, on the home page.
struct ShownWindow
{
    // Shows the fixture's window, makes it the active window and waits up to kPatienceMs for it to
    // become active. The outcome is kept in active rather than checked here, so each test must
    // QVERIFY(s.active) itself. The home message widget is unlocked before any click, and the menu
    // button, the list and the page-code label are looked up by object name.
    ShownWindow()
    {
        // The pointer is borrowed: f owns the window, so nothing here deletes it.
        window = f.window.get();
        window->show();
        // The focus moves that close the menu only happen in an active window, so activation comes
        // before any click.
        QApplication::setActiveWindow(window);
        active = QTest::qWaitForWindowActive(window, kPatienceMs);
        window->findChild<HomeMesgWidget *>()->setLocked(false);
        menuButton = f.child<IconPushButton>("mainMenu_Button");
        list = window->findChild<HomeListWidget *>();
        label = f.child<QLabel>("interface_Label");
    }

    // Clicks only while the list is hidden, because a click on an open menu closes it. Calling
    // this twice therefore leaves the menu open.
    void openMenu()
    {
        if (list->isHidden())
            QTest::mouseClick(menuButton, Qt::LeftButton);
    }

    // Declared first, so it is fully built before the constructor body reads f.window.
    WindowFixture f;
    RIRWidget *window = nullptr;
    IconPushButton *menuButton = nullptr;
    HomeListWidget *list = nullptr;
    QLabel *label = nullptr;
    bool active = false;
};

// A picture missing from the resources gives a null QImage of height 0, and the layout checks then
// expect a height of 0 for it.
int pictureHeight(const QString &name)
{
    return QImage(":/icon/image_Default/button/" + name).height();
}

} // namespace

class TestHomeMenu : public QObject
{
    Q_OBJECT
private slots:
    void layoutFollowsThePictures();
    void buttonOpensAndCloses();
    void focusLeavingTheButtonClosesIt();
    void entriesLeadToTheirPages_data();
    void entriesLeadToTheirPages();
    void foldButtonKeepsThePage();
};

// Builds a bare list with no window, so only the list's own layout is checked.
void TestHomeMenu::layoutFollowsThePictures()
{
    HomeListWidget list;
    const int entry = pictureHeight("sizeofHomeButton_Release.bmp");
    const int pack = pictureHeight("packButton_Release.bmp");
    QCOMPARE(list.width(), QImage(":/icon/image_Default/button/sizeofHomeButton_Release.bmp").width());
    QCOMPARE(list.height(), 6 * entry + pack);
    // Listed top to bottom in the order they are stacked, ending with the fold button.
    const QList<IconPushButton *> buttons {list.msgEdit_Button,    list.fileManage_Button, list.printParam_Button,
                                           list.devParam_Button,   list.serveMenu_Button,  list.returnHome_Button,
                                           list.pack_Button};
    const QStringList texts {"信息编辑", "文件管理", "打印参数", "机器参数", "服务菜单", "返回主页", ""};
    int y = 0;
    // The buttons stack with no gaps. Each one sits at the sum of the heights above it, so with
    // entries e pixels high the fifth sits at y = 4·e and the fold button at 6·e.
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->pos(), QPoint(0, y));
        QCOMPARE(buttons.at(i)->text(), texts.at(i));
        y += buttons.at(i)->height();
    }
    QCOMPARE(list.palette().color(QPalette::Window), QColor(204, 204, 204));
    QCOMPARE(list.focusPolicy(), Qt::StrongFocus);

    // Without the fold button the menu ends under "返回主页".
    list.setPackVisible(false);
    QCOMPARE(list.height(), 6 * entry);
    list.setPackVisible(true);
    QCOMPARE(list.height(), 6 * entry + pack);
}

// A second click on the same button closes the menu again. Neither click changes the page, so the
// label still shows the home code.
void TestHomeMenu::buttonOpensAndCloses()
{
    ShownWindow s;
    QVERIFY(s.active);
    QVERIFY(s.list->isHidden());
    QTest::mouseClick(s.menuButton, Qt::LeftButton);
    QVERIFY(s.list->isVisible());
    QCOMPARE(s.list->pos(), QPoint(2, 56));
    QCOMPARE(s.list->width(), 128);
    QTest::mouseClick(s.menuButton, Qt::LeftButton);
    QVERIFY(s.list->isHidden());
    QCOMPARE(s.label->text(), QStringLiteral("001"));
}

void TestHomeMenu::focusLeavingTheButtonClosesIt()
{
    ShownWindow s;
    QVERIFY(s.active);
    s.openMenu();
    // The click inside openMenu is what gives the button the focus; the close-on-focus-loss rule
    // depends on that.
    QVERIFY(s.menuButton->hasFocus());
    QVERIFY(s.list->isVisible());
    // A tap on the status line takes the focus.
    QTest::mouseClick(s.f.child<QWidget>("msgLabel"), Qt::LeftButton);
    QVERIFY(!s.menuButton->hasFocus());
    QVERIFY(s.list->isHidden());
}

// Each row names an entry's object name and the page code the label must show after that entry is
// clicked.
void TestHomeMenu::entriesLeadToTheirPages_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::newRow("信息编辑") << "msgEdit_Button" << "101";
    QTest::newRow("文件管理") << "fileManage_Button" << "201";
    QTest::newRow("打印参数") << "printParam_Button" << "301";
    QTest::newRow("机器参数") << "devParam_Button" << "401";
    QTest::newRow("服务菜单") << "serveMenu_Button" << "501";
    QTest::newRow("返回主页") << "returnHome_Button" << "001";
}

void TestHomeMenu::entriesLeadToTheirPages()
{
    QFETCH(QString, entry);
    QFETCH(QString, code);
    ShownWindow s;
    QVERIFY(s.active);
    // Start away from the home page, so that "返回主页" has to switch.
    s.window->intterface_Handle(Page_Flip);
    s.openMenu();
    // Finds the entry by object name inside the list, so a renamed button makes this pointer null.
    QTest::mouseClick(s.list->findChild<IconPushButton *>(entry), Qt::LeftButton);
    QCOMPARE(s.label->text(), code);
    // The tap took the focus from the menu button, which closed the menu.
    QVERIFY(s.list->isHidden());
}

// Closes the menu twice, first through the window's slot and then by a real click, and checks that
// the page code from Page_PrintParam survives both.
void TestHomeMenu::foldButtonKeepsThePage()
{
    ShownWindow s;
    QVERIFY(s.active);
    s.window->intterface_Handle(Page_PrintParam);
    s.openMenu();
    QVERIFY(s.list->isVisible());
    // The call goes through the meta-object, so invokeMethod returns false when no invokable
    // method of that name exists. The QVERIFY therefore also checks that the slot is there.
    QVERIFY(QMetaObject::invokeMethod(s.window, "homeList_pack_Clicked"));
    QVERIFY(s.list->isHidden());
    s.openMenu();
    QTest::mouseClick(s.list->pack_Button, Qt::LeftButton);
    QVERIFY(s.list->isHidden());
    QCOMPARE(s.label->text(), QStringLiteral("301"));
}

MARKHOST_TEST_MAIN(TestHomeMenu)
#include "tst_homemenu.moc"
