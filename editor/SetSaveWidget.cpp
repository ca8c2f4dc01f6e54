/*
 * Builds the editor's save page: a name entry, a print-parameter box kept hidden, and return and
 * confirm buttons in the page frame's button row. setSaveParam fills the entry, the box and the
 * mode, and the getters read them back for whoever handles the two buttons.
 */
#include "editor/SetSaveWidget.h"

#include "editor/EditorPageFrame.h"
#include "widgets/IconPushButton.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

SetSaveWidget::SetSaveWidget(QWidget *parent)
    : MWidget(parent)
{
    background_Label = EditorPageFrame::buildPage(this);

    name_Label = new QLabel(tr("输入信息名称:"), this);
    name_Label->setObjectName(QStringLiteral("name_Label"));
    name_LineEdit = new VirLineEdit(this, 1);
    name_LineEdit->setObjectName(QStringLiteral("name_LineEdit"));
    name_LineEdit->setFixedHeight(30);
    name_LineEdit->setMaximumWidth(200);
    savePrintParam_CheckBox = new QCheckBox(tr("保存打印参数到信息"), this);
    savePrintParam_CheckBox->setObjectName(QStringLiteral("savePrintParam_CheckBox"));

    auto *row = new QHBoxLayout(this);
    row->addWidget(name_Label);
    row->addWidget(name_LineEdit);
    row->addStretch();
    row->addWidget(savePrintParam_CheckBox);
    row->setAlignment(Qt::AlignTop);
    row->setContentsMargins(20, 20, 20, 80);
    row->setSpacing(5);
    // After the layout, which would show it with the page.
    savePrintParam_CheckBox->hide();

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 230);
}

void SetSaveWidget::setSaveParam(const QString &name, int mode, bool savePrintParam)
{
    name_LineEdit->setText(name);
    savePrintParam_CheckBox->setChecked(savePrintParam);
    // Stored as given; nothing here checks it against the Mode values.
    m_mode = mode;
}

QString SetSaveWidget::name() const
{
    // Not trimmed, so spaces typed around the name stay part of it.
    return name_LineEdit->text();
}

bool SetSaveWidget::savePrintParam() const
{
    return savePrintParam_CheckBox->isChecked();
}
