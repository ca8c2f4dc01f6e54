#include "editor/SetTextWidget.h"

SetTextWidget::SetTextWidget(QWidget *parent)
    : StandInPage(111, QSize(800, 235), parent)
{
}
