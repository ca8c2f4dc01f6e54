#include "editor/SetPictureWidget.h"

SetPictureWidget::SetPictureWidget(QWidget *parent)
    : StandInPage(115, QSize(800, 235), parent)
{
}
