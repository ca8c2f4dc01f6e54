#include "editor/SheetWidget.h"

#include "model/DevParam.h"

SheetWidget::SheetWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
}

void SheetWidget::setZoom(float zoom)
{
    m_zoom = zoom;
    DevParam *hub = DevParam::instance();
    resize(int(hub->maxSheetWidth() * zoom), int(hub->sheetHeight() * zoom));
    update();
}
