#include "editor/SetTextWidget.h"

#include "message/ComParentModule.h"

#include <QComboBox>
#include <QGridLayout>

SetTextWidget::SetTextWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    QGridLayout *grid = layOutPositionEntries();
    common_ComboBox = new QComboBox(this);
    common_ComboBox->setObjectName(QStringLiteral("common_ComboBox"));
    grid->addWidget(common_ComboBox, 1, 1);
    createButtonRow({}, true);
}

int SetTextWidget::panelType() const
{
    return ComParentModule::TextType;
}

void SetTextWidget::fillCommonTexts(const QStringList &texts)
{
    common_ComboBox->clear();
    common_ComboBox->addItem(QString());
    common_ComboBox->addItems(texts);
}
