#ifndef RANGEVALIDATOR_H
#define RANGEVALIDATOR_H

#include <QRegularExpressionValidator>

class QLineEdit;

// The validator of a number entry with a range: the text must have the form
// of the pattern (digits without a leading zero, say), as many digits as the
// operator types. A number in the range is acceptable; one past it is on
// its way (intermediate), never refused digit by digit, and fixup() holds it
// at the end it passed, which the line edit does when the entry is finished
// (Return, the focus leaving).
class RangeValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    RangeValidator(const QString &pattern, double lowest, double highest, QObject *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    double lowest() const { return m_lowest; }
    double highest() const { return m_highest; }

    // Finishes what is still being typed into edit, as Return would: a
    // number past the range of the entry's RangeValidator is held at the end
    // it passed. For a store that reads the text while the entry may still
    // hold the typing ("确定"); an entry without such a validator is left.
    static void finish(QLineEdit *edit);

private:
    double m_lowest = 0;
    double m_highest = 0;

    Q_DISABLE_COPY(RangeValidator)
};

#endif // RANGEVALIDATOR_H
