#ifndef SYSUPDATEWIDGET_H
#define SYSUPDATEWIDGET_H

#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;

// The dark cover over the whole window while the printer's system software
// is upgraded: three lines of instruction and a row of dots that moves every
// 500 ms. The animation goes on where the previous cover left it, as the
// frame index is shared by the whole program.
class SysUpdateWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SysUpdateWidget(QWidget *parent = nullptr);

    // Back to the first frame, as at program start; for tests.
    static void resetDotIndex();

public slots:
    // Shows the next frame.
    void timerOutHandle();

private:
    QLabel *update_Label = nullptr;
    QLabel *power_Label = nullptr;
    QLabel *wait_Label = nullptr;
    QLabel *dots_Label = nullptr;
    QTimer *timer = nullptr;
    QStringList dots; // 13 frames of 9 characters

    static int dotIndex; // the frame the next tick shows

    Q_DISABLE_COPY(SysUpdateWidget)
};

#endif // SYSUPDATEWIDGET_H
