#include "app/MWidget.h"

MWidget::MWidget(QWidget *parent)
    : QWidget(parent)
{
}

MWidget::~MWidget()
{
    const QList<QObject *> descendants = findChildren<QObject *>();
    for (QObject *child : descendants)
        disconnect(child, nullptr, this, nullptr);
}

void MWidget::clearParam()
{
}

void MWidget::setParam()
{
}
