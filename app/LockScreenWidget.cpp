/*
 * Paints a near-black fill at alpha 100 of 255 over 800 by 245 pixels, taking click focus.
 */
#include "app/LockScreenWidget.h"

LockScreenWidget::LockScreenWidget(QWidget *parent)
    : QWidget(parent)
{
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(20, 20, 20, 100));
    setPalette(pal);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::ClickFocus);
    resize(800, 245);
}
