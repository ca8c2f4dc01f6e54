#include "editor/SetTimeWidget.h"

SetTimeWidget::SetTimeWidget(QWidget *parent)
    : StandInPage(112, QSize(800, 235), parent)
{
}
