#include "devparam/DevParamCSWidget.h"

#include "devparam/DevParamIPWidget.h"
#include "devparam/DevParamSPWidget.h"
#include "devparam/DevParamWPWidget.h"
#include "app/Interface_enum.h"

DevParamCSWidget::DevParamCSWidget(QWidget *parent)
    : StandInPage(Page_Communication, QSize(800, 422), parent)
{
    const QPoint origin(0, 0);
    dPIPW = addHiddenPage<DevParamIPWidget>(this, origin);
    dPSPW = addHiddenPage<DevParamSPWidget>(this, origin);
    dPWPW = addHiddenPage<DevParamWPWidget>(this, origin);
}
