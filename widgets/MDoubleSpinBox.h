#ifndef MDOUBLESPINBOX_H
#define MDOUBLESPINBOX_H

#include <QDoubleSpinBox>

class NumberEntry;

// The pages' spin box for decimal values. The flag is set by the pages
// while they configure a box; nothing reads it back.
//
// A number entry like every other, as MSpinBox is: every key reaches the
// box, and the number finished is rounded to the box's decimals (2.25 at
// one decimal is 2.3, never cut to 2.2 on the way) and held at the end of
// its range it passes; a text that is no number is refused by the field's
// name.
class MDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit MDoubleSpinBox(QWidget *parent = nullptr);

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
    double valueFromText(const QString &text) const override;

private:
    bool m_flag = false;
    NumberEntry *m_entry = nullptr;

    Q_DISABLE_COPY(MDoubleSpinBox)
};

#endif // MDOUBLESPINBOX_H
