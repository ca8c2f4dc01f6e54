#include "barcode_editors/SetBarCodeNuWidget.h"

SetBarCodeNuWidget::SetBarCodeNuWidget(QWidget *parent)
    : StandInPage(121, QSize(800, 195), parent)
{
}
