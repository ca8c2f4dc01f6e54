#ifndef MWIDGET_H
#define MWIDGET_H

#include <QPointer>
#include <QWidget>

class DevParam;

// The base of every page and property panel: the main window and the editor
// refresh a page through these two hooks without knowing its class, and hand
// it the record hub it loads from and stores to.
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

    // The record hub: the one handed to this page, else that of the nearest
    // page it lies on; null while none is handed down (a page then loads
    // and stores nothing). Read it on every use: the hub replaces its
    // cartridge records on a model change.
    DevParam *hub() const;
    // Hands the hub to this page and every page on it, each of which then
    // connects to its records (hubChanged()).
    void setHub(DevParam *hub);

protected:
    // The page's hub was handed in or replaced: connect to its records here.
    // The old hub's connections go with the old hub or stay harmless.
    virtual void hubChanged();

private:
    QPointer<DevParam> m_hub;

    Q_DISABLE_COPY(MWidget)
};

#endif // MWIDGET_H
