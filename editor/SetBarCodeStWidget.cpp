#include "editor/SetBarCodeStWidget.h"

SetBarCodeStWidget::SetBarCodeStWidget(QWidget *parent)
    : StandInPage(125, QSize(800, 235), parent)
{
}
