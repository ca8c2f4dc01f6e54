#include "devparam/DevParamWidget.h"

#include "devparam/DevParamCBWidget.h"
#include "devparam/DevParamCMWidget.h"
#include "devparam/DevParamCoWidget.h"
#include "devparam/DevParamCSWidget.h"
#include "devparam/DevParamDFWidget.h"
#include "devparam/DevParamHCWidget.h"
#include "devparam/DevParamMCWidget.h"
#include "devparam/DevParamMinCWidget.h"
#include "devparam/DevParamPCWidget.h"
#include "devparam/DevParamTFWidget.h"
#include "devparam/DevParamWCWidget.h"
#include "app/Interface_enum.h"

DevParamWidget::DevParamWidget(QWidget *parent)
    : StandInPage(Page_DevParam1, QSize(800, 422), parent)
{
    const QPoint origin(0, 0);
    dPDFW = addHiddenPage<DevParamDFWidget>(this, origin);
    dPTFW = addHiddenPage<DevParamTFWidget>(this, origin);
    dPMCW = addHiddenPage<DevParamMCWidget>(this, origin);
    dPWCW = addHiddenPage<DevParamWCWidget>(this, origin);
    dPHCW = addHiddenPage<DevParamHCWidget>(this, origin);
    dPMinCW = addHiddenPage<DevParamMinCWidget>(this, origin);
    dPCBW = addHiddenPage<DevParamCBWidget>(this, origin);
    dPPCW = addHiddenPage<DevParamPCWidget>(this, origin);
    dPCMW = addHiddenPage<DevParamCMWidget>(this, origin);
    dPCSW = addHiddenPage<DevParamCSWidget>(this, origin);
    dPCoW = addHiddenPage<DevParamCoWidget>(this, origin);
    showPage(1);
}

void DevParamWidget::showPage(int page)
{
    buttonPage = page == 1 ? 1 : 2;
}
