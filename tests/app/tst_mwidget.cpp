// The page base: a page destroyed while one of its entries has the focus.
#include "TestMain.h"

#include "app/MWidget.h"
#include "app/VirLineEdit.h"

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

} // namespace

class TestMWidget : public QObject
{
    Q_OBJECT
private slots:
    void focusedEntryOutlivesNoSlot();
};

void TestMWidget::focusedEntryOutlivesNoSlot()
{
    int confirmed = 0;
    {
        Page page(confirmed);
        page.resize(200, 60);
        page.show();
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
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

MARKHOST_TEST_MAIN(TestMWidget)
#include "tst_mwidget.moc"
