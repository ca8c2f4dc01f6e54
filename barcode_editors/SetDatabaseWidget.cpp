#include "barcode_editors/SetDatabaseWidget.h"

SetDatabaseWidget::SetDatabaseWidget(QWidget *parent)
    : StandInPage(132, QSize(800, 235), parent)
{
}
