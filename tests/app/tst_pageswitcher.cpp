// Page switching driven with recording pages: each page logs its show(),
// hide() and load, the hooks log what the rows ask of the editor and the
// hubs, each with the page-code label's text at that moment.
#include "PageRows.h"
#include "TestMain.h"

#include "app/PageSwitcher.h"
#include "widgets/MWidget.h"

#include <QLabel>
#include <QSet>
#include <QtTest>

#include <memory>

namespace {

class RecordingPage : public MWidget
{
public:
    // Holds the log and the label by reference, so every entry reads the label's text at the
    // moment it is written rather than when the page was built.
    RecordingPage(const QString &name, QStringList &log, const QLabel &label, QWidget *parent)
        : MWidget(parent)
        , m_name(name)
        , m_log(log)
        , m_label(label)
    {
    }

    // The "@" suffix lets a test tell whether a page loaded before or after the code label
    // changed, e.g. "load DevCS@419" during a switch from 419 to 418.
    void setParam() override { m_log << "load " + m_name + "@" + m_label.text(); }
    void setVisible(bool visible) override
    {
        m_log << (visible ? "show " : "hide ") + m_name;
        // Passing the call on keeps the widget's own hidden flag in step with the log; notHidden()
        // reads that flag.
        MWidget::setVisible(visible);
    }

private:
    QString m_name;
    QStringList &m_log;
    const QLabel &m_label;
};

class RecordingHooks : public PageSwitcher::Hooks
{
public:
    RecordingHooks(QStringList &log, const QLabel &label)
        : m_log(log)
        , m_label(label)
    {
    }

    // Returning true keeps the current page; the question is counted either way, so tests can
    // check that only codes that ask call it.
    bool askSaveChanges() override
    {
        ++asked;
        return keepPage;
    }
    void unselectModules() override { record("unselect"); }
    int toolPage() override { return tool; }
    void setToolPage(int page) override
    {
        // Recorded before the filter below, so a refused group still leaves an entry: switching to
        // 103 twice logs "setToolPage 3" twice while tool stays 1.
        record(QStringLiteral("setToolPage %1").arg(page));
        // The editor's toolbar has only the groups 1 and 2.
        if (page == 1 || page == 2)
            tool = page;
    }
    int devHubPage() override { return devPage; }
    void showDevHubPage(int page) override
    {
        record(QStringLiteral("showDevHubPage %1").arg(page));
        // Every page other than 1 is stored as 2, so 402 leaves devPage at 2.
        devPage = page == 1 ? 1 : 2;
    }
    void fillCommonTexts() override { record("fillCommonTexts"); }
    void updateEventTable() override { record("updateEventTable"); }

    // Public so tests can set keepPage and read back asked, tool and devPage.
    int asked = 0;
    bool keepPage = false;
    int tool = 1;
    int devPage = 1;

private:
    void record(const QString &what) { m_log << what + "@" + m_label.text(); }

    QStringList &m_log;
    const QLabel &m_label;
};

// Every role's page, all hidden, under a root that is never shown.
struct Pages
{
    // The hooks bind to log and label, which are declared before hooks and so already exist here.
    Pages()
        : hooks(log, label)
    {
        // "---" matches no code, so no switch has happened yet.
        label.setText(QStringLiteral("---"));
        QVector<MWidget *> byRole;
        for (const QString &name : pageNames()) {
            auto *page = new RecordingPage(name, log, label, &root);
            // Each hide() logs "hide <name>"; the clear at the end drops these and anything the
            // switcher logs while being built, so every test starts from an empty log.
            page->hide();
            // byRole is filled in pageNames() order; rolesFollowTheNames ties that order to the
            // role enum, so index i is the page for role i.
            byRole << page;
            pageWidgets << page;
            pages.insert(name, page);
        }
        // shownWidgets starts empty; the switcher fills it with the pages of the current row,
        // which eachCodeShowsItsRow checks.
        switcher = std::make_unique<PageSwitcher>(byRole, pageWidgets, shownWidgets, &label, hooks);
        log.clear();
    }

    // The pages whose own hidden flag is clear, in walk order.
    QStringList notHidden() const
    {
        QStringList names;
        for (const QString &name : pageNames()) {
            // Checks the own flag, not isVisible(): root is never shown, so isVisible() would be
            // false for every page.
            if (!pages.value(name)->isHidden())
                names << name;
        }
        return names;
    }
    QStringList take()
    {
        // Returns what was logged since the last take() and empties the log, so each comparison
        // covers one switch only.
        const QStringList out = log;
        log.clear();
        return out;
    }

    QWidget root;
    QLabel label;
    QStringList log;
    RecordingHooks hooks;
    QMap<QString, QWidget *> pages;
    QList<QWidget *> pageWidgets;
    QList<QWidget *> shownWidgets;
    std::unique_ptr<PageSwitcher> switcher;
};

// Sorts a row's page names into pageNames() order, keeping each name at most once and dropping any
// name not in pageNames().
QStringList inWalkOrder(const QStringList &names)
{
    QStringList out;
    for (const QString &name : pageNames()) {
        if (names.contains(name))
            out << name;
    }
    return out;
}

QStringList prefixed(const QString &prefix, const QStringList &names)
{
    QStringList out;
    for (const QString &name : names)
        out << prefix + name;
    return out;
}

} // namespace

class TestPageSwitcher : public QObject
{
    Q_OBJECT
private slots:
    void rolesFollowTheNames();
    void eachCodeShowsItsRow_data();
    void eachCodeShowsItsRow();
    void unknownCodesChangeNothing_data();
    void unknownCodesChangeNothing();
    void keptPageChangesNothing();
    void sameCodeTwiceRerunsTheSteps();
    void onlyChangedPagesAreTouched_data();
    void onlyChangedPagesAreTouched();
    void deviceHubComesBackWithoutItsPages();
    void toolbarAndButtonPageOnlyWhenTheyDiffer();
    void reloadShownLoadsInRowOrder();
};

void TestPageSwitcher::rolesFollowTheNames()
{
    // The role enum and pageNames() must agree in size and order, or byRole would hand the
    // switcher the wrong page for a role.
    QCOMPARE(pageNames().size(), int(PageSwitcher::RoleCount));
    QCOMPARE(pageNames().indexOf("ServeAdLo"), int(PageSwitcher::ServeAdLo));
    QCOMPARE(pageNames().indexOf("DevIP"), int(PageSwitcher::DevIP));
}

void TestPageSwitcher::eachCodeShowsItsRow_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("steps");
    for (const PageRow &row : pageRows())
        QTest::newRow(qPrintable(QString::number(row.code))) << row.code << row.shown << row.steps;
}

void TestPageSwitcher::eachCodeShowsItsRow()
{
    QFETCH(int, code);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, steps);
    Pages p;

    QVERIFY(PageSwitcher::hasPage(code));
    // Switches from the all-hidden state, so the log holds only the show() calls of the row's
    // pages followed by its steps.
    QVERIFY(p.switcher->switchTo(code));

    // From all hidden: one show() per page of the row, in walk order, then the steps.
    QCOMPARE(p.take(), prefixed("show ", inWalkOrder(shown)) + steps);
    QCOMPARE(p.notHidden(), inWalkOrder(shown));
    // The label is the code zero-padded to three digits: code 1 reads "001", 523 reads "523".
    QCOMPARE(p.label.text(), QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')));
    QCOMPARE(p.hooks.asked, asksFirst(code) ? 1 : 0);
    QCOMPARE(PageSwitcher::asksFirst(code), asksFirst(code));
    // shownWidgets follows the row's own order, not walk order, unlike notHidden().
    QCOMPARE(p.shownWidgets.size(), shown.size());
    for (int i = 0; i < shown.size(); ++i)
        QCOMPARE(p.shownWidgets.at(i), p.pages.value(shown.at(i)));
}

void TestPageSwitcher::unknownCodesChangeNothing_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("0") << 0;
    QTest::newRow("117") << 117;
    QTest::newRow("119") << 119;
    QTest::newRow("999") << 999;
    QTest::newRow("-1") << -1;
}

void TestPageSwitcher::unknownCodesChangeNothing()
{
    QFETCH(int, code);
    Pages p;
    // Starting from 101 gives a refused code a shown page and label to disturb; asked is reset so
    // 101's own question does not count.
    QVERIFY(p.switcher->switchTo(101));
    p.take();
    p.hooks.asked = 0;

    QVERIFY(!PageSwitcher::hasPage(code));
    QVERIFY(!p.switcher->switchTo(code));
    QCOMPARE(p.take(), QStringList());
    QCOMPARE(p.hooks.asked, 0);
    QCOMPARE(p.label.text(), QStringLiteral("101"));
    QCOMPARE(p.notHidden(), QStringList({"Sheet", "Editor"}));
}

void TestPageSwitcher::keptPageChangesNothing()
{
    Pages p;
    QVERIFY(p.switcher->switchTo(111));
    p.take();
    // The editor's question keeps the page: nothing is shown, hidden or loaded.
    p.hooks.keepPage = true;
    // Each of these codes asks first, and with keepPage set each one returns false.
    for (int code : {1, 101, 201, 301, 401, 402, 501}) {
        QVERIFY(!p.switcher->switchTo(code));
        QCOMPARE(p.take(), QStringList());
        QCOMPARE(p.label.text(), QStringLiteral("111"));
    }
    // Codes that do not ask switch anyway.
    QVERIFY(p.switcher->switchTo(112));
    QCOMPARE(p.label.text(), QStringLiteral("112"));
}

void TestPageSwitcher::sameCodeTwiceRerunsTheSteps()
{
    Pages p;
    QVERIFY(p.switcher->switchTo(313));
    p.take();
    QVERIFY(p.switcher->switchTo(313));
    // The same code again shows and hides nothing, but its steps run again, now with the label
    // already reading 313.
    QCOMPARE(p.take(), QStringList({"unselect@313", "load PrintNC@313"}));
}

void TestPageSwitcher::onlyChangedPagesAreTouched_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("touched");
    QTest::newRow("111 to 112") << 111 << 112 << QStringList({"hide Text", "show Time"});
    // The label in each entry shows the order: DevCS loads while the label still reads 419, and
    // the unselect comes after it reads 418.
    QTest::newRow("419 to 418") << 419 << 418 << QStringList({"hide DevIP", "load DevCS@419", "unselect@418"});
    QTest::newRow("120 to 129") << 120 << 129
                                << QStringList({"show BarCodeTe", "hide BarCodeTi", "load BarCodeTe@120"});
    QTest::newRow("1 to 101") << 1 << 101
                              << QStringList({"hide Home", "show Editor", "unselect@101", "load Editor@101"});
    QTest::newRow("611 to 601") << 611 << 601 << QStringList({"hide ServeAdLo", "unselect@601", "load ServeAd@601"});
}

void TestPageSwitcher::onlyChangedPagesAreTouched()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, touched);
    Pages p;
    QVERIFY(p.switcher->switchTo(from));
    p.take();
    QVERIFY(p.switcher->switchTo(to));
    QCOMPARE(p.take(), touched);
}

void TestPageSwitcher::deviceHubComesBackWithoutItsPages()
{
    Pages p;
    QVERIFY(p.switcher->switchTo(419));
    // Switching to 1 hides the hub's pages from 419, and 401 must not bring them back.
    QVERIFY(p.switcher->switchTo(1));
    QCOMPARE(p.notHidden(), QStringList({"Sheet", "Home"}));
    QVERIFY(p.switcher->switchTo(401));
    QCOMPARE(p.notHidden(), QStringList({"DevHub"}));
}

void TestPageSwitcher::toolbarAndButtonPageOnlyWhenTheyDiffer()
{
    Pages p;
    // 102 moves the toolbar to group 2, so the second 102 logs no setToolPage at all.
    QVERIFY(p.switcher->switchTo(102));
    QCOMPARE(p.hooks.tool, 2);
    p.take();
    QVERIFY(p.switcher->switchTo(102));
    QCOMPARE(p.take(), QStringList({"unselect@102", "load Editor@102"}));
    QVERIFY(p.switcher->switchTo(101));
    // The toolbar group is set before the label changes, hence the old code 102 in the entry.
    QCOMPARE(p.take().first(), QStringLiteral("setToolPage 1@102"));
    // 103 asks for a group the toolbar never holds, so it asks every time.
    QVERIFY(p.switcher->switchTo(103));
    QVERIFY(p.switcher->switchTo(103));
    QCOMPARE(p.take().filter("setToolPage 3").size(), 2);
    QCOMPARE(p.hooks.tool, 1);

    // 402 moves the hub to button page 2 in the hooks, so a later 401 differs from it and must
    // call showDevHubPage 1.
    QVERIFY(p.switcher->switchTo(402));
    QCOMPARE(p.hooks.devPage, 2);
    QVERIFY(p.switcher->switchTo(410));
    p.take();
    // Back to button page 1: the page changes, and the hub loads after it.
    QVERIFY(p.switcher->switchTo(401));
    QCOMPARE(p.take(), QStringList({"hide DevDF", "showDevHubPage 1@410", "unselect@401", "load DevHub@401"}));
    QVERIFY(p.switcher->switchTo(401));
    QCOMPARE(p.take(), QStringList({"unselect@401", "load DevHub@401"}));
}

void TestPageSwitcher::reloadShownLoadsInRowOrder()
{
    Pages p;
    QVERIFY(p.switcher->switchTo(1));
    p.take();
    p.switcher->reloadShown();
    // Each shown page loads in row order, with the current code on the label.
    QCOMPARE(p.take(), QStringList({"load Sheet@001", "load Home@001"}));
    QVERIFY(p.switcher->switchTo(523));
    p.take();
    p.switcher->reloadShown();
    QCOMPARE(p.take(), QStringList({"load ServeHub@523", "load ServeCU@523", "load ServeCUDeleteAll@523"}));
}

MARKHOST_TEST_MAIN(TestPageSwitcher)
#include "tst_pageswitcher.moc"
