#include "devparam/DevParamCoWidget.h"

#include "app/Interface_enum.h"

DevParamCoWidget::DevParamCoWidget(QWidget *parent)
    : StandInPage(Page_CommonTexts, QSize(800, 422), parent)
{
}

void DevParamCoWidget::setList(const QStringList &list)
{
    if (list != m_list)
        m_list = list;
}
