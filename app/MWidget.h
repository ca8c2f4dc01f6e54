#ifndef MWIDGET_H
#define MWIDGET_H

#include <QWidget>

// The base of every page and property panel: the main window and the editor
// refresh a page through these two hooks without knowing its class.
class MWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MWidget(QWidget *parent = nullptr);
    // Cuts the page's own widgets off from the page before QWidget's
    // destructor hides it: hiding moves the focus out of an entry, whose
    // confirmation would otherwise reach the slots of a subclass that is
    // already gone.
    ~MWidget() override;

    // Empties the page's input fields (nothing loaded).
    virtual void clearParam();
    // Loads the page's fields from the model; called each time the page is shown.
    virtual void setParam();

private:
    Q_DISABLE_COPY(MWidget)
};

#endif // MWIDGET_H
