#ifndef ELIDINGCOMBOBOX_H
#define ELIDINGCOMBOBOX_H

#include <QComboBox>

// A choice box for names that come from outside (files and fonts on the PC
// or the printer), which may be longer than any box: a name wider than the
// box's field is shown with its middle left out ("…"), so that its start
// and its extension stay in sight, and the box's tooltip holds the whole
// current name. The entries keep their whole texts: what the box is asked
// for (currentText(), itemText()) is the name itself.
class ElidingComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ElidingComboBox(QWidget *parent = nullptr);

    // The current name as the box draws it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(ElidingComboBox)
};

#endif // ELIDINGCOMBOBOX_H
