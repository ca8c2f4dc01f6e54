#include "editor/SheetWindowWidget.h"

#include "editor/SheetWidget.h"
#include "model/DevParam.h"

#include <QScrollArea>

SheetWindowWidget::SheetWindowWidget(QWidget *parent)
    : StandInPage(0, QSize(800, 187), parent)
{
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setGeometry(15, 15, 785, 172);
    m_sheet = new SheetWidget(m_scrollArea);
    m_scrollArea->setWidget(m_sheet);
    DevParam::instance(m_sheet, this);
    m_sheet->setZoom(m_sheet->zoom());
}

void SheetWindowWidget::ensureVisibleX(int x, int y)
{
    const float zoom = m_sheet->zoom();
    m_scrollArea->ensureVisible(int(x * zoom), int(y * zoom), 400, 93);
}
