#include "barcode_editors/SetBarCodeFdWidget.h"

SetBarCodeFdWidget::SetBarCodeFdWidget(QWidget *parent)
    : StandInPage(124, QSize(800, 195), parent)
{
}
