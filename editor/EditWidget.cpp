#include "editor/EditWidget.h"

#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/EditMesg.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetNumWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetSaveWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "model/DevParam.h"
#include "app/VirLineEdit.h"

EditWidget::EditWidget(QWidget *parent)
    : StandInPage(Page_Editor1, QSize(800, 235), parent)
    , m_commonTexts {QStringLiteral("Pro. date"), QStringLiteral("Exp. date"), QStringLiteral("Batch NO.")}
{
    scale_LineEdit = new VirLineEdit(this, 2);
    scale_LineEdit->setText(QStringLiteral("100"));
    scale_LineEdit->setFixedHeight(30);
    scale_LineEdit->setMaximumWidth(50);
    scale_LineEdit->move(120, 10);

    // Every panel lies over the whole page.
    saveWidget = addHiddenPage<SetSaveWidget>(this, QPoint(0, 0));
    textWidget = addHiddenPage<SetTextWidget>(this, QPoint(0, 0));
    timeWidget = addHiddenPage<SetTimeWidget>(this, QPoint(0, 0));
    numWidget = addHiddenPage<SetNumWidget>(this, QPoint(0, 0));
    randomWidget = addHiddenPage<SetRandomWidget>(this, QPoint(0, 0));
    barCodeWidget = addHiddenPage<SetBarCodeWidget>(this, QPoint(0, 0));
    pictureWidget = addHiddenPage<SetPictureWidget>(this, QPoint(0, 0));
    fieldWidget = addHiddenPage<SetFieldWidget>(this, QPoint(0, 0));
    databaseWidget = addHiddenPage<SetDatabaseWidget>(this, QPoint(0, 0));
    barCodeStWidget = addHiddenPage<SetBarCodeStWidget>(this, QPoint(0, 0));
}

bool EditWidget::askSaveChanges()
{
    return false;
}

void EditWidget::unselectModules()
{
}

void EditWidget::setToolPage(int page)
{
    if (page == 1 || page == 2)
        m_toolPage = page;
}

bool EditWidget::saveMesg(const QString &name)
{
    return DevParam::instance()->editMesg()->saveAs(name);
}

void EditWidget::setZoom(float zoom)
{
    m_zoom = zoom;
    DevParam::instance()->editMesg()->setZoom(zoom);
}

void EditWidget::groupCurFileSignalHandle(const QString &name)
{
    unselectModules();
    DevParam::instance()->editMesg()->loadMesg(name);
    emit showSMS(tr("信息已经切换：") + name);
}

void EditWidget::openMsg(const QString &fileName)
{
    Q_UNUSED(fileName)
}
