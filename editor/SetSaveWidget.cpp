#include "editor/SetSaveWidget.h"

SetSaveWidget::SetSaveWidget(QWidget *parent)
    : StandInPage(110, QSize(800, 235), parent)
{
}
