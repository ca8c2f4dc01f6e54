#include "widgets/MDoubleSpinBox.h"

MDoubleSpinBox::MDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}
