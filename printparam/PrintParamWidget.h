#ifndef PRINTPARAMWIDGET_H
#define PRINTPARAMWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

#include <QString>

class PrintParamDSWidget;
class PrintParamDWWidget;
class PrintParamISWidget;
class PrintParamNCWidget;
class PrintParamRPWidget;
class PrintParamSJWidget;
class PrintParamSeWidget;

// The print-parameter hub, with its seven pages, each over the whole hub.
// A stand-in until the hub is built: it holds the pages.
class PrintParamWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit PrintParamWidget(QWidget *parent = nullptr);

    PrintParamDWWidget *dWW = nullptr; // speed and resolution, 317
    PrintParamSeWidget *seW = nullptr; // flip, 315
    PrintParamDSWidget *dSW = nullptr; // dynamic flip, 316
    PrintParamRPWidget *rPW = nullptr; // print mode, 314
    PrintParamNCWidget *nCW = nullptr; // serial-number output, 313
    PrintParamISWidget *iSW = nullptr; // ink cartridge, 310
    PrintParamSJWidget *SJW = nullptr; // head join, 312

signals:
    void interfasceSwitcher(Interface_enum num);
    void showSMS(QString str);

private:
    Q_DISABLE_COPY(PrintParamWidget)
};

#endif // PRINTPARAMWIDGET_H
