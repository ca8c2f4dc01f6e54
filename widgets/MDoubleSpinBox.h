#ifndef MDOUBLESPINBOX_H
#define MDOUBLESPINBOX_H

#include <QDoubleSpinBox>

#include <optional>

// The pages' spin box for decimal values. The flag is set by the pages
// while they configure a box; nothing reads it back.
//
// A number typed past the range is held at the end it passed once the entry
// is finished, as MSpinBox does, never cut on the way (12.5 in a box up to
// 12.0 became 12.).
class MDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit MDoubleSpinBox(QWidget *parent = nullptr);

    void setFlag(bool on) { m_flag = on; }
    bool flag() const { return m_flag; }

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

private:
    // The end of the range the typed number passes; none inside or for no number.
    std::optional<double> heldAt(const QString &input) const;

    bool m_flag = false;

    Q_DISABLE_COPY(MDoubleSpinBox)
};

#endif // MDOUBLESPINBOX_H
