#ifndef COUNTERTYPING_H
#define COUNTERTYPING_H

#include "MessageBoxAnswerer.h"
#include "TypedKeys.h"

#include "message/ComNumIndex.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <functional>
#include <limits>

// The counter entries of the serial-number panel and part editor as the
// operator types into them.
namespace CounterTyping {

// Types typed into entry key by key, every digit showing, finishes it as
// told (page takes the focus where it leaves), then write() writes the
// counter (a click on "更新" or "确定" that leaves the focus where it is).
// Once finished the entry shows held; the write shows no box.
inline void typeAndWrite(QWidget *page, QLineEdit *entry, const QString &typed, TypedKeys::Finish finish,
                         const QString &held, const std::function<void()> &write)
{
    QVERIFY(TypedKeys::type(entry, typed));
    QVERIFY(TypedKeys::finish(entry, finish, page));
    if (finish != TypedKeys::Finish::Confirm)
        QCOMPARE(entry->text(), held);
    MessageBoxAnswerer answers;
    write();
    QCOMPARE(answers.boxes().size(), 0);
}

// The counter's values in the order of the entries: lower limit, upper
// limit, current value, step, repetitions, current repeat count.
inline QStringList values(const ComNumIndex &counter)
{
    return {QString::number(counter.min()),        QString::number(counter.max()),
            QString::number(counter.curNum()),     QString::number(counter.stepLength()),
            QString::number(counter.repetition()), QString::number(counter.reCount())};
}

// The rows of a table of numbers typed past an int into the counter
// entries: the entry, what is typed, how it is finished (Confirm: "更新"
// while still typed), the number held and the counter's values after
// "更新" (values() of a counter that held before, with the entry's value
// replaced). The repetitions row only where the panel offers them.
inline void typedPastAnIntRows(const QStringList &before, bool repetitions)
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedKeys::Finish>("finish");
    QTest::addColumn<QString>("held");
    QTest::addColumn<QStringList>("fields");

    using Finish = TypedKeys::Finish;
    const auto row = [&before](const char *name, const char *entry, const char *typed, Finish finish,
                               const QString &held, int field) {
        QStringList fields = before;
        fields[field] = held;
        QTest::newRow(name) << entry << typed << finish << held << fields;
    };
    const QString most = QString::number(std::numeric_limits<int>::max());
    // Twelve characters: a number beyond an int was refused at "更新", and
    // a thirteenth character could not be typed.
    row("upper limit, Return", "max_LineEdit", "99999999999", Finish::Return, most, 1);
    row("lower limit, focus leaves", "min_LineEdit", "-999999999999", Finish::FocusLeaves,
        QString::number(std::numeric_limits<int>::min()), 0);
    row("value, 更新", "curNum_LineEdit", "99999999999", Finish::Confirm, most, 2);
    // The step's own check read it as 0, so as 1.
    row("step, focus leaves", "step_LineEdit", "99999999999", Finish::FocusLeaves, most, 3);
    if (repetitions)
        row("repetitions, Return", "repetition_LineEdit", "12345678901234", Finish::Return, most, 4);
}

} // namespace CounterTyping

#endif // COUNTERTYPING_H
