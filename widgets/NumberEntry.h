#ifndef NUMBERENTRY_H
#define NUMBERENTRY_H

#include "widgets/TypedNumber.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QValidator>

#include <functional>
#include <optional>
#include <utility>

class QAbstractSpinBox;
class QLineEdit;
class QWidget;

// The one rule of every number entry of the program, line edit or spin box,
// settings page or editor panel:
//
// - Every key reaches the entry: no validator refuses a digit, a sign or a
//   decimal point on the way, no length limit cuts a number short. The text
//   is judged once the entry is finished, never key by key (TypedNumber
//   gives the grammar: leading zeros are read as the number, "007" is 7).
// - Finished means Return, the focus leaving the entry, a tap on any
//   control of its window (a button, "确定" among them, a dialog's button
//   too, a combo box, a list: the application's TapGuard finishes the
//   typing before any press or turn counts), or
//   a step of a spin box's own (its arrows, a key, the wheel) - alike, and
//   without a page calling anything. A store may also finish what is typed
//   under it (finishTyping()), as PageForm does before it checks its rows.
// - The finished text is the entry's number, rounded half away from zero to
//   the entry's decimals and held at the end of its range it passes; the
//   entry then shows that number ("0012.50" shows "12.5"). The range may
//   follow other fields (following()): it is asked at each finish.
// - An empty text (unless the entry gives empty a number), any text that is
//   not a number, and a decimal point in an entry of whole numbers are
//   refused: a warning box names the field ("限定值1必须是整数"), the entry
//   shows the number in force again (what it held before the typing), the
//   page's confirmation does not run for the refused text, and a tap whose
//   finish was refused does not press its button, so nothing is stored and
//   nothing is sent.
//
// A number the operator did not type (loaded, set by the page) is left as
// it is, past the range or not: a finish with nothing typed changes
// nothing. The page's own confirmation of the entry (its slot on virEnter()
// or editingFinished()) asks a Confirmation whether it is due, and runs for
// each number the operator typed once, and never for what the page put
// there itself, whatever its own limits would make of it.
//
// Made with a control as its parent (whole(), decimal(), or MSpinBox and
// MDoubleSpinBox themselves); it lives as long as the control.
class NumberEntry : public QObject
{
    Q_OBJECT
public:
    // (lowest, highest) at this moment.
    using Range = std::function<std::pair<double, double>()>;

    // One confirmation of an entry by its page: a slot run on the entry's
    // virEnter() or editingFinished() (the focus leaving, Return, a tap's
    // or a store's finish), kept by whoever connects the slot.
    class Confirmation
    {
    public:
        // Whether the confirmation now under way is to apply control's
        // number: the entry shows a number the operator typed, and this
        // confirmation has not applied it yet (the focus leaving gives both
        // signals, Return one of them). Never for a number the page put
        // there (loaded, set, put back after a refusal); always for a
        // control without the rule (a text entry), whose slot judges it.
        bool due(const QWidget *control);

    private:
        quint64 m_applied = 0; // the typing applied last
    };

    // Makes edit an entry of whole numbers from lowest to highest.
    static NumberEntry *whole(QLineEdit *edit, double lowest, double highest);
    // Makes edit an entry of numbers with at most decimals decimals.
    static NumberEntry *decimal(QLineEdit *edit, int decimals, double lowest, double highest);
    // The rule of a spin box, whose range is the box's minimum to maximum:
    // edit is its line edit. MSpinBox and MDoubleSpinBox make theirs; their
    // validate(), fixup() and valueFromText() ask it.
    static NumberEntry *spinBox(QAbstractSpinBox *box, QLineEdit *edit, int decimals);

    // The range asked at each finish, instead of the fixed one (a size that
    // follows the sheet, a speed that follows the resolution).
    NumberEntry *following(Range range);
    // The field's name in a refusal; by default the caption beside the
    // control (a label whose buddy it is, or the label left of it in its
    // grid or form).
    NumberEntry *named(const QString &field);
    // An empty text read as this number instead of refused.
    NumberEntry *emptyAs(double value);
    // The refusal box's title; "参数设置" by default.
    NumberEntry *titled(const QString &title);

    // The rule of control; null for a control without one.
    static NumberEntry *of(const QWidget *control);

    QWidget *control() const { return m_control; }
    QString field() const;
    // A decimal spin box's are its own.
    int decimals() const;
    std::pair<double, double> range() const;
    // The number an empty text reads as; none: refused.
    std::optional<double> emptyValue() const { return m_empty; }
    // Whether the operator has typed into the entry since it was last set
    // or finished.
    bool isTyping() const;
    // Whether the entry shows what the operator typed (being typed, or a
    // number taken from it) rather than what the page put there.
    bool showsTyped() const { return m_typed != 0; }
    // The judgement of a number's text (a spin box's without its affixes).
    TypedNumber::Judgement judge(const QString &text) const;
    // Why a judgement that is no number is refused, naming the field.
    QString refusal(const TypedNumber::Judgement &judgement) const;

    // Finishes the typing now, when there is any: the entry shows the
    // number it takes, or refuses (a box says why) and shows the number in
    // force again. False after a refusal.
    bool finish();

    // A spin box's validate() and fixup(): never Invalid; Acceptable for a
    // number the box takes as it stands; fixup() writes the number it takes
    // and leaves a refused text for the box to put back.
    QValidator::State validate(const QString &input) const;
    QString fixup(const QString &input) const;
    // A spin box's valueFromText(): the number taken, or none.
    std::optional<double> valueOf(const QString &input) const;

    // A spin box's step of its own (an arrow, Up or Page Up, the wheel)
    // over a text being typed: the number taken is put in first, and the
    // step goes on from it; a refused text is refused as every finish
    // refuses it (a box names the field, the number in force shows again)
    // and the box does not step: false.
    bool finishBeforeStep();

    // Finishes, as the focus leaving would (the page's confirmation runs),
    // every number entry shown under scope that holds what the operator
    // typed and the page may not have confirmed yet (the one with the focus
    // leaves it), but the control except (a spin box whose own step
    // finishes it). Any other field keeps the focus: a text field, or a
    // number entry with nothing typed, has nothing to finish. False when
    // one was refused, or its change by the page (a box has said why; the
    // others are left).
    static bool finishTyping(QWidget *scope, const QWidget *except = nullptr);
    // Drops the typing in every entry under scope without a word: each
    // shows its number in force again. For a way out that stores nothing
    // (a dialog cancelled or closed).
    static void dropTyping(QWidget *scope);

    // The whole number of edit's text held in lowest..highest: the number
    // itself inside the range, the end it passed outside, which the entry
    // then shows. None for a text that is no whole number. For the slots
    // that apply an entry within limits of their own.
    static std::optional<int> held(QLineEdit *edit, int lowest, int highest);

signals:
    // Typing finished and taken: the number the entry now shows.
    void finished(double value);
    // Typing finished and refused, with the reason the box shows.
    void refused(const QString &reason);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberEntry(QWidget *control, QLineEdit *edit, QAbstractSpinBox *box, int decimals, double lowest,
                double highest);
    static NumberEntry *attach(QLineEdit *edit, int decimals, double lowest, double highest);
    TypedNumber::Shape shape() const;
    // The number part of the text (a spin box's without prefix and suffix).
    QString numberText(const QString &text) const;
    // Puts the text of a number taken, or back the one in force.
    void show(const QString &number);
    void putBack();
    QString title() const;
    // The page's confirmation of an entry finished without losing the
    // focus, as the focus leaving gives it.
    void confirm();
    // Whether event, on a spin box, starts a step of its own that repeats
    // while it is held: a press on an arrow, Up, Down, Page Up, Page Down.
    bool startsStep(QEvent *event) const;

    QWidget *m_control = nullptr;
    QLineEdit *m_edit = nullptr;
    QAbstractSpinBox *m_box = nullptr;
    int m_decimals = 0;
    double m_lowest = 0;
    double m_highest = 0;
    Range m_range;
    std::optional<double> m_empty;
    QString m_field;
    QString m_title;
    // A line edit's text before the typing: what a refusal shows again.
    QString m_inForce;
    bool m_typing = false;  // the operator's edits since the text was last set
    // The operator's typing the entry shows, numbered anew at each of their
    // edits; 0 once the page sets the text (Confirmation).
    quint64 m_typed = 0;
    bool m_editing = false; // between an edit's textEdited() and its textChanged()
    bool m_finishing = false;
    int m_refusals = 0;

    Q_DISABLE_COPY(NumberEntry)
};

#endif // NUMBERENTRY_H
