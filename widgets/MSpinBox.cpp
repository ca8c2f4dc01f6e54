#include "widgets/MSpinBox.h"

MSpinBox::MSpinBox(QWidget *parent)
    : QSpinBox(parent)
{
}
