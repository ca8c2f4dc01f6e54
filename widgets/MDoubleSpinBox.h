#ifndef MDOUBLESPINBOX_H
#define MDOUBLESPINBOX_H

#include <QDoubleSpinBox>

// The pages' spin box for decimal values. The flag is set by the pages
// while they configure a box; nothing reads it back.
class MDoubleSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit MDoubleSpinBox(QWidget *parent = nullptr);

    void setFlag(bool on) { m_flag = on; }
    bool flag() const { return m_flag; }

private:
    bool m_flag = false;

    Q_DISABLE_COPY(MDoubleSpinBox)
};

#endif // MDOUBLESPINBOX_H
