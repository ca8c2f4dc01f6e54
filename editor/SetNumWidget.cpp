#include "editor/SetNumWidget.h"

SetNumWidget::SetNumWidget(QWidget *parent)
    : StandInPage(113, QSize(800, 235), parent)
{
}
