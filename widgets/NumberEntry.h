#ifndef NUMBERENTRY_H
#define NUMBERENTRY_H

#include <QString>

#include <functional>
#include <optional>
#include <utility>

class QLineEdit;
class QWidget;

// The number entries of the editor's panels, which apply a number as the
// entry is confirmed, each within a range of its own or within the one the
// element's place, size or sheet gives at that moment. One rule for all of
// them: every digit typed stays (no length limit cuts a number short, no
// digit past a maximum is refused), and a number past the range is held at
// the end it passed once the entry is finished (Return, the focus leaving,
// the panel's "确定"), the entry then showing that end. A number with more
// digits than any int holds is past the range, at the end of its sign: it is
// never read as 0.
class NumberEntry
{
public:
    NumberEntry() = delete;

    // An optional minus and digits, as many as are typed (a leading zero
    // too, as an integer validator takes it); an empty text or a lone "-"
    // is on its way.
    static QString wholePattern();

    // edit takes every digit typed (no length limit) and, with a pattern,
    // only text of that form, any number of digits: a number past lowest..
    // highest is on its way (RangeValidator), one inside is finished. When
    // the entry is finished (Return, the focus leaving: editingFinished()),
    // a number past the range is held at the end it passed, which the entry
    // shows. Without a pattern it takes any text, as without a validator.
    static void holdInRange(QLineEdit *edit, int lowest, int highest, const QString &pattern = QString());
    // (lowest, highest), asked at each finish: a range that follows the
    // sheet or the element.
    using Range = std::function<std::pair<int, int>()>;
    // The same, the number held in range() when finished; lowest..highest,
    // which holds every range range() gives, is what the validator takes.
    static void holdInRange(QLineEdit *edit, int lowest, int highest, Range range,
                            const QString &pattern = QString());

    // The whole number of edit's text held in lowest..highest: the number
    // itself inside the range (its text left as typed, "012" too), the end
    // it passed outside, which the entry then shows. None for a text that is
    // no whole number (empty, a lone sign, letters), which the entry keeps.
    // A lowest above highest holds everything at lowest. For the slots that
    // confirm an entry: the line edit's own hold comes after virEnter().
    static std::optional<int> held(QLineEdit *edit, int lowest, int highest);

    // Finishes what is still being typed into an entry or a spin box of
    // page, as the focus leaving it would (its confirmation runs, a spin
    // box takes its text): page takes the focus. For a "确定" that applies
    // a page while the operator may not have left the entry.
    static void finishTyping(QWidget *page);
};

#endif // NUMBERENTRY_H
