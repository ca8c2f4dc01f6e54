#ifndef RIRAPPLICATION_H
#define RIRAPPLICATION_H

#include <QApplication>

// The program's application object. It is its own event filter and lets
// every event through.
class RIRApplication : public QApplication
{
    Q_OBJECT
public:
    RIRApplication(int &argc, char **argv);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Q_DISABLE_COPY(RIRApplication)
};

#endif // RIRAPPLICATION_H
