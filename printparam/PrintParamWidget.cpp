#include "printparam/PrintParamWidget.h"

#include "printparam/PrintParamDSWidget.h"
#include "printparam/PrintParamDWWidget.h"
#include "printparam/PrintParamISWidget.h"
#include "printparam/PrintParamNCWidget.h"
#include "printparam/PrintParamRPWidget.h"
#include "printparam/PrintParamSJWidget.h"
#include "printparam/PrintParamSeWidget.h"

PrintParamWidget::PrintParamWidget(QWidget *parent)
    : StandInPage(Page_PrintParam, QSize(800, 422), parent)
{
    const QPoint origin(0, 0);
    iSW = addHiddenPage<PrintParamISWidget>(this, origin);
    SJW = addHiddenPage<PrintParamSJWidget>(this, origin);
    nCW = addHiddenPage<PrintParamNCWidget>(this, origin);
    rPW = addHiddenPage<PrintParamRPWidget>(this, origin);
    seW = addHiddenPage<PrintParamSeWidget>(this, origin);
    dWW = addHiddenPage<PrintParamDWWidget>(this, origin);
    dSW = addHiddenPage<PrintParamDSWidget>(this, origin);
}
