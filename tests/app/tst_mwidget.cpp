// The page base: a page destroyed while one of its entries has the focus,
// and the record hub handed down to the pages on a page.
#include "TestMain.h"

#include "widgets/MWidget.h"
#include "widgets/VirLineEdit.h"
#include "model/DevParam.h"

#include <memory>

namespace {

// A page that confirms its entry as the pages do, and counts the
// confirmations in a counter that outlives it.
class Page : public MWidget
{
public:
    Page(int &confirmed)
        : m_confirmed(confirmed)
    {
        m_entry = new VirLineEdit(this, 2);
        m_entry->setGeometry(10, 10, 120, 30);
        connect(m_entry, &VirLineEdit::virEnter, this, &Page::entry_VirEnter);
        connect(m_entry, &QLineEdit::editingFinished, this, [this] { ++m_confirmed; });
    }
    ~Page() override { m_entry = nullptr; }

    VirLineEdit *entry() const { return m_entry; }

private:
    void entry_VirEnter()
    {
        // Reads a member of the subclass, as every page's slot does.
        if (m_entry)
            ++m_confirmed;
    }

    int &m_confirmed;
    VirLineEdit *m_entry = nullptr;
};

// A page that counts the hubs handed to it.
class HubPage : public MWidget
{
public:
    using MWidget::MWidget;
    QList<DevParam *> changes;

protected:
    void hubChanged() override { changes.append(hub()); }
};

} // namespace

class TestMWidget : public QObject
{
    Q_OBJECT
private slots:
    void focusedEntryOutlivesNoSlot();
    void hubHandedDown();
};

void TestMWidget::focusedEntryOutlivesNoSlot()
{
    int confirmed = 0;
    {
        Page page(confirmed);
        page.resize(200, 60);
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page, kPatienceMs));
        page.entry()->setFocus();
        QTRY_VERIFY(page.entry()->hasFocus());
        // The page is live: leaving the entry confirms it.
        page.entry()->clearFocus();
        QVERIFY(confirmed > 0);
        page.entry()->setFocus();
        QTRY_VERIFY(page.entry()->hasFocus());
        confirmed = 0;
    }
    // Destroying the page took the focus away without reaching its slots
    // (the sanitizer build also catches a call into the destroyed part).
    QCOMPARE(confirmed, 0);
}

void TestMWidget::hubHandedDown()
{
    // Empty hubs: the page base only passes the pointer on.
    auto first = std::make_unique<DevParam>(nullptr, nullptr);
    DevParam second(nullptr, nullptr);
    HubPage top;
    auto *between = new QWidget(&top); // a plain container between two pages
    auto *inner = new HubPage(between);
    auto *innermost = new HubPage(inner);
    QCOMPARE(top.hub(), nullptr);

    top.setHub(first.get());
    for (HubPage *page : {&top, inner, innermost}) {
        QCOMPARE(page->hub(), first.get());
        QCOMPARE(page->changes, QList<DevParam *> {first.get()});
    }
    // The same hub again connects nothing twice.
    top.setHub(first.get());
    QCOMPARE(inner->changes.size(), 1);

    // A page built later reads the hub of the page it lies on.
    auto *late = new HubPage(between);
    QCOMPARE(late->hub(), first.get());
    QVERIFY(late->changes.isEmpty());

    // A page handed its own hub keeps it for itself and the pages on it.
    inner->setHub(&second);
    QCOMPARE(top.hub(), first.get());
    QCOMPARE(inner->hub(), &second);
    QCOMPARE(innermost->hub(), &second);
    QCOMPARE(innermost->changes, (QList<DevParam *> {first.get(), &second}));

    // A hub that goes is no longer handed out.
    first.reset();
    QCOMPARE(top.hub(), nullptr);
    QCOMPARE(late->hub(), nullptr);
    QCOMPARE(inner->hub(), &second);
}

MARKHOST_TEST_MAIN(TestMWidget)
#include "tst_mwidget.moc"
