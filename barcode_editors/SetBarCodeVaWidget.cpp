#include "barcode_editors/SetBarCodeVaWidget.h"

SetBarCodeVaWidget::SetBarCodeVaWidget(QWidget *parent)
    : StandInPage(123, QSize(800, 195), parent)
{
}
