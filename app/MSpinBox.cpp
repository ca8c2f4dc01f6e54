/*
 * The constructor only hands the parent to QSpinBox.
 */
#include "app/MSpinBox.h"

MSpinBox::MSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}
