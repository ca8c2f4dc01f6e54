#ifndef NUMBERWALK_H
#define NUMBERWALK_H

#include "DayFixture.h"

#include "widgets/MessageBox.h"

#include <QByteArray>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <functional>

class IconPushButton;
class QAbstractButton;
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
// No row names an entry: what the window shows is walked. A dialog the
// program opens with exec() is walked the same way from inside its own
// loop, opened anew for each case.
//
// A number the page shows that the operator did not type is left as it
// is: each entry is shown a number past its range (as a page shows what a
// printer or a message file holds), the focus passes through it with
// nothing typed and it is finished with Return, Tab and the page's "确定":
// nothing is judged, no box opens, the entry shows the same number and
// what the program holds (and so what the printer is sent) does not
// change. A spin box, which holds no number past its range, is left on
// its own number. And each spin box is refused a text at its arrow (one
// box, the release coming after it), steps nothing on its own afterwards,
// steps once by its Up or Down key with no box, and refuses letters before
// a key step by the field's name.
//
// Every line edit and spin box the walk reaches, on a page, a panel or a
// dialog, is a number entry with the rule or a text entry the walk's own
// short list declares, with the reason: a field of neither kind (a number
// field without the rule, such as a line edit with a validator and a
// length limit) fails it.
//
// What a row before stored goes to the printer on the link's clock, and
// the printer's reply to it may land while the next row's box has its loop
// running: a row that must change nothing is looked at only once the link
// has carried every change and the program has taken the reply.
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
    // Every entry of the dialog that open shows with exec() (open returns
    // once the dialog is closed), each case in a dialog of its own; its
    // line edits and spin boxes are looked at as notWalked() looks.
    void walkDialog(const std::function<void()> &open);
    // The entries under root the walk has not reached, by page and name;
    // any line edit or spin box under root that is neither a number entry
    // with the rule nor a declared text entry; and the same of the dialogs
    // walked. Those under except (another walk's) aside.
    QByteArrayList notWalked(const QWidget *root, const QWidget *except = nullptr) const;
    int cases() const { return m_cases; }
    // The entries under root (the editor's panels and part editors) take
    // their number on Return as on the focus leaving: once Return has
    // finished one, the focus leaving it changes nothing more in the open
    // message and shows no box, and Return shows at most one.
    void returnFinishesUnder(const QWidget *root) { m_returnFinishes = root; }

    // The field's page (or dialog) and name.
    static QByteArray name(const QWidget *control);
    static QByteArray name(const NumberEntry *entry);
    // The line edits and spin boxes under root, but those under except,
    // that are neither a number entry nor a declared text entry.
    static QByteArrayList withoutTheRule(const QWidget *root, const QWidget *except = nullptr);

private:
    // What the program holds that a store would change.
    QJsonObject held() const;
    // Waits until the printer has answered every change stored so far and
    // the program has taken its reply.
    void settle();
    void exercise(NumberEntry *entry, Typed typed, Finish finish, const Reopen &reopen);
    // The number shown past the range, nothing typed, finished.
    void untouched(NumberEntry *entry, Finish finish, const Reopen &reopen);
    // A spin box's step refused at its arrow, then its keys.
    void refusedStep(NumberEntry *entry, const Reopen &reopen);
    // The control shown (reopen where a case left its page), open for
    // typing; the button that takes the page's numbers when finish is
    // Confirm, else null.
    QAbstractButton *opened(NumberEntry *entry, Finish finish, const Reopen &reopen);
    // The control has the focus, anew: the one before confirmed itself.
    void focusAfresh(QWidget *control, const QByteArray &row);

    DayFixture &f;
    BoxAnswers m_answers;
    QSet<const NumberEntry *> m_done;
    // A dialog's entries are made anew with each dialog: by name.
    QSet<QByteArray> m_dialogEntries;
    QSet<QByteArray> m_dialogWalked;
    QByteArrayList m_dialogFields; // withoutTheRule() of the dialogs walked
    // What held() gave of the printer's records once the link had settled last.
    QJsonObject m_settled;
    // The printer's reply count by which the program has taken the reply to
    // the last request that carried a change.
    int m_answeredBy = 0;
    QObject m_context; // of the connections to the printer's signals, which outlives the walk
    const QWidget *m_returnFinishes = nullptr;
    int m_cases = 0;
};

} // namespace NumberWalk

#endif // NUMBERWALK_H
