/*
 * Wraps QApplication; its event filter passes every event to the base filter.
 */
#include "app/RIRApplication.h"

RIRApplication::RIRApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool RIRApplication::eventFilter(QObject *watched, QEvent *event)
{
    return QApplication::eventFilter(watched, event);
}
