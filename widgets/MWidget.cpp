/*
 * Base page whose two refresh hooks do nothing unless a subclass overrides them.
 */
#include "widgets/MWidget.h"

MWidget::MWidget(QWidget *parent)
    : QWidget(parent)
{
}

void MWidget::clearParam()
{
}

void MWidget::setParam()
{
}
