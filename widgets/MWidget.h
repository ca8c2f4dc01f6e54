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

    // Empties the page's input fields (nothing loaded).
    virtual void clearParam();
    // Loads the page's fields from the model; called each time the page is shown.
    virtual void setParam();

private:
    Q_DISABLE_COPY(MWidget)
};

#endif // MWIDGET_H
