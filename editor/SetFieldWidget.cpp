#include "editor/SetFieldWidget.h"

SetFieldWidget::SetFieldWidget(QWidget *parent)
    : StandInPage(130, QSize(800, 235), parent)
{
}
