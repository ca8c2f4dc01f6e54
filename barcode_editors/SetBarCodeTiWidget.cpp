#include "barcode_editors/SetBarCodeTiWidget.h"

SetBarCodeTiWidget::SetBarCodeTiWidget(QWidget *parent)
    : StandInPage(120, QSize(800, 195), parent)
{
}
