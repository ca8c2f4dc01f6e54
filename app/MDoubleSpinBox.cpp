/*
 * The constructor only hands the parent to QDoubleSpinBox.
 */
#include "app/MDoubleSpinBox.h"

MDoubleSpinBox::MDoubleSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
}
