#include "barcode_editors/SetBarCodeRdWidget.h"

SetBarCodeRdWidget::SetBarCodeRdWidget(QWidget *parent)
    : StandInPage(0, QSize(800, 195), parent)
{
}
