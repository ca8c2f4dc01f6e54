#ifndef MSPINBOX_H
#define MSPINBOX_H

#include <QSpinBox>

class NumberEntry;

// The pages' spin box. The flag is set by the pages while they configure a
// box; nothing reads it back.
//
// A number entry like every other (NumberEntry): every key reaches the box,
// and the number is judged when the entry is finished (Return, the focus
// leaving, a tap on a button, a step of its own buttons): held at the end of
// the box's range it passes, a decimal point or a text that is no number
// refused by the field's name. The box takes the number finished, not each
// one on the way: valueChanged() comes once, for the number the operator
// ends with.
class MSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit MSpinBox(QWidget *parent = nullptr);

    void setFlag(bool on) { m_flag = on; }
    bool flag() const { return m_flag; }
    // The box's number rule (its field's name, its refusal's title).
    NumberEntry *numberEntry() const { return m_entry; }

protected:
    // A step over a text being typed finishes it first: a refused text
    // is refused by name and the box does not step.
    void stepBy(int steps) override;
    // While a text is being typed, a step either way is taken to judge it
    // first, also towards the end where the number in force stands: a
    // refused text is refused there too, a number taken is stepped from.
    StepEnabled stepEnabled() const override;
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    int valueFromText(const QString &text) const override;

private:
    bool m_flag = false;
    NumberEntry *m_entry = nullptr;

    Q_DISABLE_COPY(MSpinBox)
};

#endif // MSPINBOX_H
