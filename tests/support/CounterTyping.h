#ifndef COUNTERTYPING_H
#define COUNTERTYPING_H

#include "MessageBoxAnswerer.h"
#include "TypedKeys.h"

#include "message/ComNumIndex.h"

#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <functional>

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

} // namespace CounterTyping

#endif // COUNTERTYPING_H
