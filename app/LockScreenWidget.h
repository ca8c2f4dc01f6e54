#ifndef LOCKSCREENWIDGET_H
#define LOCKSCREENWIDGET_H

#include <QWidget>

// The dark translucent cover over the top bar and the editing sheet while
// the screen is locked: it dims them and takes every tap meant for them.
class LockScreenWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LockScreenWidget(QWidget *parent = nullptr);

private:
    Q_DISABLE_COPY(LockScreenWidget)
};

#endif // LOCKSCREENWIDGET_H
