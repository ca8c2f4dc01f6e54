#include "service/ServeMenuCUChildWidget.h"

ServeMenuCUChildWidget::ServeMenuCUChildWidget(int mode, QWidget *parent)
    : StandInPage(Page_AddUser + mode, QSize(800, 422), parent)
    , m_mode(mode)
{
}
