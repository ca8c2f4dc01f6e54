#include "barcode_editors/SetBarCodeTeWidget.h"

SetBarCodeTeWidget::SetBarCodeTeWidget(QWidget *parent)
    : StandInPage(129, QSize(800, 195), parent)
{
}
