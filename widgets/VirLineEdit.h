#ifndef VIRLINEEDIT_H
#define VIRLINEEDIT_H

#include <QJsonObject>
#include <QLineEdit>

// The entry field of the touch screen. Mode 0 only displays (never takes
// the focus), mode 1 takes text, mode 2 numbers. A tap highlights the entry
// ("selected"); when an editable entry of mode 1 or 2 loses the focus,
// touched or not, it leaves the highlight and confirms its value with
// virEnter(), on which the pages read, check and apply the text. Return
// confirms nothing of its own: only the line edit's editingFinished() follows.
class VirLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    VirLineEdit(QWidget *parent, int mode);

    // On: the selected look of the mode, nothing emitted. Off: the normal
    // look, then virEnter() and virEnterInt(0), whatever the state was; a
    // number entry's typing is finished first (NumberEntry), and one it
    // refuses confirms nothing.
    void setSelected(bool on);
    bool isSelected() const;
    // Off: read-only with a greyed look; taps and focus loss are ignored.
    // On: writable with the normal look (not the selected one).
    void setEditable(bool on);
    bool isEditable() const;
    // Leaves the highlight and the active state as losing the focus does,
    // without confirming: for a typed number refused as the focus left
    // (NumberEntry), of which the page must see nothing.
    void leaveUnconfirmed();
    // Emits valueChange() then valueChangeInt(0); the entry never calls it itself.
    void emitValueChange();
    // Text typed on the external keyboard: handed on as extern_keyboard_edited().
    Q_INVOKABLE void externKeyboardEdit(const QString &text);

public slots:
    // A key from the on-screen keyboard: 32 inserts a space at the cursor,
    // Qt::Key_Backspace deletes backwards, everything else is ignored.
    void qmlKeyEvent(int key);
    void virLineEdit_MouseRelease();
    void virLineEdit_FocusOut();

signals:
    void extern_keyboard_edited(QString text);
    void mouseRelease();
    void focusIn();
    void focusOut();
    void virEnter();
    void virEnterInt(int zero);
    void valueChange();
    void valueChangeInt(int zero);
    // For the pages to connect to; the entry never emits it.
    void customKeyPress(QJsonObject objJ);

protected:
    // Emits mouseRelease() for a release inside the entry, its left and top
    // edge excluded; the release never reaches the line edit.
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class Look { Normal, Selected, NotEditable };
    void setLook(Look look);

    int mode = 0;           // 0 display, 1 text, 2 number
    bool selected = false;  // highlighted: tapped and not yet confirmed
    bool editable = true;
    // Mode 2: the entry the last tap activated and that has kept the focus
    // since; a further tap then leaves the cursor where the press put it.
    VirLineEdit *activeEdit = nullptr;

    Q_DISABLE_COPY(VirLineEdit)
};

#endif // VIRLINEEDIT_H
