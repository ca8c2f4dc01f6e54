// The eleven-pair stopwatch: stamps in microseconds, shared by every object.
#include "TestMain.h"

#include "app/TimeCut.h"

#include <QDateTime>

namespace {

// A stopwatch over a clock the test sets.
class SetClockTimeCut : public TimeCut
{
public:
    // The value nowMicroseconds() returns, moved by hand so that every stamp and cut in the test
    // is an exact, known number.
    qint64 clock = 0;

protected:
    // Every begin and end stamps whatever clock holds at that moment, so the test decides each
    // stamp.
    qint64 nowMicroseconds() const override { return clock; }
};

// Pointers to the begin, end and cut members of one numbered pair, so one data-driven test can
// reach any pair by its number.
struct Pair
{
    qint64 (TimeCut::*begin)();
    qint64 (TimeCut::*end)();
    qint64 (TimeCut::*cut)() const;
};

// PAIR(N) pastes N onto the member names; kPairs[n - 1] therefore holds pair n, and the array has
// exactly PairCount entries.
#define PAIR(N) {&TimeCut::begin##N, &TimeCut::end##N, &TimeCut::cut##N}
const Pair kPairs[TimeCut::PairCount] = {PAIR(1), PAIR(2), PAIR(3), PAIR(4),  PAIR(5), PAIR(6),
                                         PAIR(7), PAIR(8), PAIR(9), PAIR(10), PAIR(11)};
#undef PAIR

} // namespace

class TestTimeCut : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void pairs_data();
    void pairs();
    void constructionClearsOddPairs();
    void wallClockInMicroseconds();
};

void TestTimeCut::init()
{
    TimeCut::resetStamps();
}

void TestTimeCut::pairs_data()
{
    QTest::addColumn<int>("pair");
    for (int n = 1; n <= TimeCut::PairCount; ++n)
        QTest::addRow("pair %d", n) << n;
}

void TestTimeCut::pairs()
{
    QFETCH(int, pair);
    // Pair numbers start at 1, so pair 1 sits at index 0.
    const Pair &p = kPairs[pair - 1];
    const TimeCut other; // made first: making one clears the odd pairs
    SetClockTimeCut watch;
    QCOMPARE((watch.*p.cut)(), qint64(0)); // never used

    watch.clock = 1'700'000'000'123'456;
    QCOMPARE((watch.*p.begin)(), watch.clock);
    watch.clock += 2'500;
    QCOMPARE((watch.*p.end)(), watch.clock);
    // The cut is end minus begin: begin stamped T, end stamped T + 2500, so the cut is 2500.
    QCOMPARE((watch.*p.cut)(), qint64(2'500));

    // The end stored before the begin.
    (watch.*p.end)();
    watch.clock += 40;
    (watch.*p.begin)();
    // End stamped at T2, begin at T2 + 40; end minus begin gives -40.
    QCOMPARE((watch.*p.cut)(), qint64(-40));

    // No other pair was touched; and another object reads the same stamps.
    for (int n = 1; n <= TimeCut::PairCount; ++n) {
        const auto cutOf = kPairs[n - 1].cut;
        const qint64 cut = (other.*cutOf)();
        // other never stamped anything, yet it reads -40 for the tested pair, which shows the
        // stamps are shared by all objects.
        QCOMPARE(cut, qint64(n == pair ? -40 : 0));
    }
}

void TestTimeCut::constructionClearsOddPairs()
{
    SetClockTimeCut watch;
    for (const Pair &p : kPairs) {
        watch.clock = 10;
        (watch.*p.begin)();
        watch.clock = 30;
        (watch.*p.end)();
    }
    const TimeCut fresh;
    for (int n = 1; n <= TimeCut::PairCount; ++n) {
        const auto cutOf = kPairs[n - 1].cut;
        const qint64 cut = (fresh.*cutOf)();
        // Every pair holds begin 10 and end 30 (cut 20) before fresh is built; building it zeroes
        // pairs 1, 3, 5, 7 and 9, while pair 11 and the even pairs keep 20.
        QCOMPARE(cut, qint64((n % 2 == 1 && n < 10) ? 0 : 20));
    }
}

void TestTimeCut::wallClockInMicroseconds()
{
    TimeCut watch;
    // Converts milliseconds to microseconds; the millisecond clock truncates, so this bound can
    // only be at or below the true time.
    const qint64 before = QDateTime::currentMSecsSinceEpoch() * 1000;
    const qint64 begin = watch.begin4();
    const qint64 end = watch.end4();
    // The extra millisecond covers the part of a millisecond that the truncated clock drops, so
    // the later stamps still fit under this bound.
    const qint64 after = (QDateTime::currentMSecsSinceEpoch() + 1) * 1000;
    QVERIFY(before <= begin && begin <= end && end <= after);
    QCOMPARE(watch.cut4(), end - begin);
}

MARKHOST_TEST_MAIN(TestTimeCut)
#include "tst_timecut.moc"
