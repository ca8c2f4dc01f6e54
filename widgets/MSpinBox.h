#ifndef MSPINBOX_H
#define MSPINBOX_H

#include <QSpinBox>

// The pages' spin box. The flag is set by the pages while they configure a
// box; nothing reads it back.
class MSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit MSpinBox(QWidget *parent = nullptr);

    void setFlag(bool on) { m_flag = on; }
    bool flag() const { return m_flag; }

private:
    bool m_flag = false;

    Q_DISABLE_COPY(MSpinBox)
};

#endif // MSPINBOX_H
