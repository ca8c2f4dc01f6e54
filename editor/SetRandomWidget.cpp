#include "editor/SetRandomWidget.h"

SetRandomWidget::SetRandomWidget(QWidget *parent)
    : StandInPage(131, QSize(800, 235), parent)
{
}
