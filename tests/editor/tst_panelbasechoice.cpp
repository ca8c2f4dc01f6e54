// The number-base selector as the date/time, serial-number and random-number
// panels show and apply it: the item an element finds by its base's name,
// "DEC" and the stored custom base, the redraw (and resize) on every choice,
// and a choice past the end of a list the printer shortened after loading.
#include "TestMain.h"

#include "TextPanelFixture.h"
#include "editor/SetNumWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetTimeWidget.h"
#include "message/ComNumIndex.h"
#include "message/ComNumModule.h"
#include "message/ComRandomModule.h"
#include "message/ComSerialNumber.h"
#include "message/ComTimeModule.h"

namespace {

template <class P, class M>
struct Kind
{
    using Panel = P;
    using Model = M;
};

// Runs check with the panel and model classes of element kind mtype.
template <class Check>
void forKind(int mtype, Check check)
{
    switch (mtype) {
    case ComParentModule::NumType:
        check(Kind<SetNumWidget, ComNumModule>());
        break;
    case ComParentModule::TimeType:
        check(Kind<SetTimeWidget, ComTimeModule>());
        break;
    case ComParentModule::RandomType:
        check(Kind<SetRandomWidget, ComRandomModule>());
        break;
    default:
        QFAIL("no such panel");
    }
}

// A panel holding a new element of its kind, over the custom bases HEX,
// B3 ("abc"), OCT and again B3 ("xyz").
template <class K>
class Fixture : public TextPanelFixture<typename K::Panel>
{
public:
    explicit Fixture(int mtype)
    {
        this->replyBases(kBases);
        element = this->addElement(mtype);
    }
    typename K::Model *model() const { return qobject_cast<typename K::Model *>(element->module()); }
    QComboBox *bases() const { return this->box("base_ComboBox"); }
    // The element in base `name` with `digits`, not decimal, then selected.
    void holdInBase(const QString &name, const QString &digits)
    {
        model()->setDec(false);
        model()->setCustomBase(this->base(name, digits));
        this->hold(element);
    }
    // Whether the element's text is written with exactly these digits.
    bool writtenWith(const QString &digits) const
    {
        const QString text = model()->text();
        if (text.isEmpty())
            return false;
        for (QChar c : text) {
            if (!digits.contains(c))
                return false;
        }
        return true;
    }

    static inline const QList<QPair<QString, QString>> kBases {
        {"HEX", "0123456789ABCDEF"}, {"B3", "abc"}, {"OCT", "01234567"}, {"B3", "xyz"}};
    ParentEditModule *element = nullptr;
};

const QString kDecimal = QStringLiteral("0123456789");

} // namespace

class TestPanelBaseChoice : public QObject
{
    Q_OBJECT
private slots:
    void loads_data();
    void loads();
    void noMatchShowsDec_data();
    void noMatchShowsDec();
    void noCustomBases_data();
    void noCustomBases();
    void decKeepsTheBase_data();
    void decKeepsTheBase();
    void decOnDecimalRedraws_data();
    void decOnDecimalRedraws();
    void pastAShortenedList_data();
    void pastAShortenedList();
};

namespace {

void panelRows()
{
    QTest::addColumn<int>("mtype");
    QTest::newRow("date/time") << int(ComParentModule::TimeType);
    QTest::newRow("serial number") << int(ComParentModule::NumType);
    QTest::newRow("random number") << int(ComParentModule::RandomType);
}

} // namespace

void TestPanelBaseChoice::loads_data()
{
    panelRows();
}

void TestPanelBaseChoice::loads()
{
    QFETCH(int, mtype);
    forKind(mtype, [mtype](auto kind) {
        Fixture<decltype(kind)> f(mtype);
        // A new element is decimal.
        f.hold(f.element);
        QCOMPARE(f.itemTexts(f.bases()), (QStringList {"DEC", "HEX", "B3", "OCT", "B3"}));
        QCOMPARE(f.bases()->currentIndex(), 0);

        // Matched by name alone, whatever its digits.
        f.panel.setEditModule(nullptr);
        f.holdInBase(QStringLiteral("OCT"), QStringLiteral("QRSTUVWX"));
        QCOMPARE(f.bases()->currentIndex(), 3);
        // Two bases of the name: the later one.
        f.panel.setEditModule(nullptr);
        f.holdInBase(QStringLiteral("B3"), QStringLiteral("abc"));
        QCOMPARE(f.bases()->currentIndex(), 4);
    });
}

void TestPanelBaseChoice::noMatchShowsDec_data()
{
    panelRows();
}

void TestPanelBaseChoice::noMatchShowsDec()
{
    QFETCH(int, mtype);
    forKind(mtype, [mtype](auto kind) {
        Fixture<decltype(kind)> f(mtype);
        f.holdInBase(QStringLiteral("B5"), QStringLiteral("01234"));
        QCOMPARE(f.bases()->currentIndex(), 0);
        QVERIFY(!f.model()->dec());
        QVERIFY(f.writtenWith(QStringLiteral("01234")));

        Fixture<decltype(kind)>::activate(f.bases(), 0);
        QVERIFY(f.model()->dec());
        QVERIFY(f.writtenWith(kDecimal));
    });
}

void TestPanelBaseChoice::noCustomBases_data()
{
    panelRows();
}

void TestPanelBaseChoice::noCustomBases()
{
    QFETCH(int, mtype);
    forKind(mtype, [mtype](auto kind) {
        Fixture<decltype(kind)> f(mtype);
        f.replyBases({});
        f.holdInBase(QStringLiteral("HEX"), QStringLiteral("0123456789ABCDEF"));
        QCOMPARE(f.itemTexts(f.bases()), QStringList {"DEC"});
        QCOMPARE(f.bases()->currentIndex(), 0);
    });
}

void TestPanelBaseChoice::decKeepsTheBase_data()
{
    panelRows();
}

void TestPanelBaseChoice::decKeepsTheBase()
{
    QFETCH(int, mtype);
    forKind(mtype, [mtype](auto kind) {
        using F = Fixture<decltype(kind)>;
        F f(mtype);
        f.hold(f.element);
        F::activate(f.bases(), 2);
        QVERIFY(!f.model()->dec());
        QCOMPARE(f.model()->customBase(), F::base(QStringLiteral("B3"), QStringLiteral("abc")));
        QVERIFY(f.writtenWith(QStringLiteral("abc")));
        QCOMPARE(f.redrawCount(), 1);

        F::activate(f.bases(), 0);
        QVERIFY(f.model()->dec());
        QVERIFY(f.writtenWith(kDecimal));
        QCOMPARE(f.model()->customBase(), F::base(QStringLiteral("B3"), QStringLiteral("abc")));

        // The later base of the same name: its own digits.
        F::activate(f.bases(), 4);
        QVERIFY(f.writtenWith(QStringLiteral("xyz")));
        QCOMPARE(f.redrawCount(), 3);
    });
}

void TestPanelBaseChoice::decOnDecimalRedraws_data()
{
    panelRows();
}

void TestPanelBaseChoice::decOnDecimalRedraws()
{
    QFETCH(int, mtype);
    forKind(mtype, [mtype](auto kind) {
        using F = Fixture<decltype(kind)>;
        F f(mtype);
        f.hold(f.element);
        // Its counter widens elsewhere: a serial number follows at once, and
        // the choice redraws all the same.
        ComNumIndex *counter = f.hub->serialNumber()->numIndex(0);
        const int width = f.element->module()->width();
        counter->setMax(99999);
        const int before = f.redrawCount();
        QCOMPARE(before, mtype == ComParentModule::NumType ? 1 : 0);
        F::activate(f.bases(), 0);
        QVERIFY(f.model()->dec());
        QCOMPARE(f.redrawCount(), before + 1);
        if (mtype == ComParentModule::NumType)
            QCOMPARE(f.element->module()->width(), width / 2 * 5);
    });
}

void TestPanelBaseChoice::pastAShortenedList_data()
{
    panelRows();
}

void TestPanelBaseChoice::pastAShortenedList()
{
    QFETCH(int, mtype);
    forKind(mtype, [mtype](auto kind) {
        using F = Fixture<decltype(kind)>;
        F f(mtype);
        f.holdInBase(QStringLiteral("OCT"), QStringLiteral("01234567"));
        QCOMPARE(f.bases()->currentIndex(), 3);
        f.model()->clearChanged();

        // The printer keeps only HEX; the selector still offers the old items.
        f.replyBases({{"HEX", "0123456789ABCDEF"}});
        F::activate(f.bases(), 3);
        QVERIFY(!f.model()->dec());
        QCOMPARE(f.model()->customBase(), F::base(QStringLiteral("OCT"), QStringLiteral("01234567")));
        QVERIFY(!f.model()->isChanged());
        QCOMPARE(f.redrawCount(), 0);
        // Refilled from the list as it is now; OCT is no longer in it.
        QCOMPARE(f.itemTexts(f.bases()), (QStringList {"DEC", "HEX"}));
        QCOMPARE(f.bases()->currentIndex(), 0);

        // A choice inside the shorter list applies as usual.
        F::activate(f.bases(), 1);
        QCOMPARE(f.model()->customBase().baseName(), QStringLiteral("HEX"));
        QCOMPARE(f.redrawCount(), 1);
    });
}

MARKHOST_TEST_MAIN(TestPanelBaseChoice)
#include "tst_panelbasechoice.moc"
