#ifndef NUMBERWALK_H
#define NUMBERWALK_H

#include "DayFixture.h"

#include "widgets/MessageBox.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <functional>

class IconPushButton;
class NumberEntry;
class QWidget;

// The walk over the number entries of the operator's window: into every
// entry shown that it has not walked yet, the operator types, key by key,
// "0012", a decimal point where a whole number is expected (or more decimals
// than the entry takes), a number past its maximum and one below its
// minimum, and an empty text, and finishes each with Return, Tab and the
// page's "确定" directly. Every key shows; the entry ends with the number
// (held at the end it passed, rounded to its decimals), or refuses by the
// field's name (a box says so), shows the number in force again, the page
// confirms nothing new and the tap on "确定" does not count: what the
// program holds (the records a page sets, the open message) is as it was.
// No row names an entry: what the window shows is walked.
namespace NumberWalk {

// What the operator types.
enum class Typed {
    LeadingZeros, // "0012"
    Point,        // a decimal point: whole entries refuse it, others round it
    PastMax,
    BelowMin,
    Empty,
};
enum class Finish { Return, Tab, Confirm };

// Answers every box of the program with its default button, from inside
// its own loop, and keeps what each said.
class BoxAnswers : public MessageBox::Observer
{
public:
    BoxAnswers();
    ~BoxAnswers() override;
    void aboutToShow(MessageBox *box, const MessageBox::Request &request) override;
    BoxAnswers(const BoxAnswers &) = delete;
    BoxAnswers &operator=(const BoxAnswers &) = delete;

    QStringList texts;
};

// Shows the page again with the control on show, where a case (a "确定"
// that stored) left it.
using Reopen = std::function<void(QWidget *control)>;

class Walk
{
public:
    explicit Walk(DayFixture &f);

    // Every entry shown under the window and not walked yet, through every
    // case; reopen shows it again where a case leaves its page. Stops at
    // the first failure.
    void walkShown(const Reopen &reopen);
    // The entries under root the walk has not reached, by page and name,
    // and any spin box without the rule; those under except (another
    // walk's) aside.
    QByteArrayList notWalked(const QWidget *root, const QWidget *except = nullptr) const;
    int cases() const { return m_cases; }

    static QByteArray name(const NumberEntry *entry);

private:
    // What the program holds that a store would change.
    QJsonObject held() const;
    void exercise(NumberEntry *entry, Typed typed, Finish finish, const Reopen &reopen);

    DayFixture &f;
    BoxAnswers m_answers;
    QSet<const NumberEntry *> m_done;
    int m_cases = 0;
};

} // namespace NumberWalk

#endif // NUMBERWALK_H
