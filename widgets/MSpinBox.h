#ifndef MSPINBOX_H
#define MSPINBOX_H

#include <QSpinBox>

#include <optional>

// The pages' spin box. The flag is set by the pages while they configure a
// box; nothing reads it back.
//
// A number typed past the range keeps every digit while it is typed (the
// toolkit's box refuses the key that passes the maximum, so 2450 in a box up
// to 2400 became 245) and is held at the end of the range it passed when
// the entry is finished: Return, the focus leaving, a step of the buttons
// or interpretText(). The box then shows that end.
class MSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit MSpinBox(QWidget *parent = nullptr);

    void setFlag(bool on) { m_flag = on; }
    bool flag() const { return m_flag; }

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    // The end of the range the typed number passes; none inside or for no number.
    std::optional<double> heldAt(const QString &input) const;

    bool m_flag = false;

    Q_DISABLE_COPY(MSpinBox)
};

#endif // MSPINBOX_H
