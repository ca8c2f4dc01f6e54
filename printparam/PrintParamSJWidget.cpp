#include "printparam/PrintParamSJWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "app/PageInputs.h"
#include "app/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevPrintMap.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

const int kOverlapEntries = 16; // 0 to 15

QString delayText(float mm)
{
    return QString::number(double(mm), 'g', 6);
}

} // namespace

PrintParamSJWidget::PrintParamSJWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);

    head_Label = new QLabel(tr("喷头设置"), this);
    head_Label->setObjectName(QStringLiteral("head_Label"));
    head_ComboBox = new QComboBox(this);
    head_ComboBox->setObjectName(QStringLiteral("head_ComboBox"));
    head_ComboBox->setFixedSize(130, 30);
    head_ComboBox->addItem(tr("单喷头"), 0);
    head_ComboBox->addItem(tr("双喷头(独立)"), 1);
    head_ComboBox->addItem(tr("双喷头(拼接)"), 2);

    overlap_Label = new QLabel(tr("喷头1-2重叠"), this);
    overlap_Label->setObjectName(QStringLiteral("overlap_Label"));
    overlap_ComboBox = new QComboBox(this);
    overlap_ComboBox->setObjectName(QStringLiteral("overlap_ComboBox"));
    overlap_ComboBox->setFixedSize(130, 30);
    for (int overlap = 0; overlap < kOverlapEntries; ++overlap)
        overlap_ComboBox->addItem(QString::number(overlap));

    m_delayValidator = PageInputs::numberValidator(this);
    auto delayEdit = [this](QGroupBox *group, const char *name) {
        auto *edit = new VirLineEdit(group, 1);
        edit->setObjectName(QLatin1String(name));
        edit->setFixedSize(110, 30);
        edit->setText(QStringLiteral("0"));
        edit->setMaxLength(8);
        PageInputs::useNumberValidator(edit, m_delayValidator);
        return edit;
    };
    auto caption = [](QGroupBox *group, const QString &text, const char *name) {
        auto *label = new QLabel(text, group);
        label->setObjectName(QLatin1String(name));
        return label;
    };
    const QString titles[HeadCount] = {tr("喷头1"), tr("喷头2")};
    const char *groupNames[HeadCount] = {"head1_GroupBox", "head2_GroupBox"};
    for (int head = 0; head < HeadCount; ++head) {
        QGroupBox *group = new QGroupBox(titles[head], this);
        group->setObjectName(QLatin1String(groupNames[head]));
        group->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
        head_GroupBox[head] = group;
        delay_Label[head] = caption(group, tr("打印延迟(mm)"), "delay_Label");
        delay_LineEdit[head] = delayEdit(group, "delay_LineEdit");
        revDelay_Label[head] = caption(group, tr("翻转延迟(mm)"), "revDelay_Label");
        revDelay_LineEdit[head] = delayEdit(group, "revDelay_LineEdit");

        auto *groupGrid = new QGridLayout(group);
        groupGrid->addWidget(delay_Label[head], 1, 1);
        groupGrid->addWidget(delay_LineEdit[head], 1, 2);
        groupGrid->addWidget(revDelay_Label[head], 1, 4);
        groupGrid->addWidget(revDelay_LineEdit[head], 1, 5);
        groupGrid->setRowStretch(0, 10);
        groupGrid->setRowStretch(2, 10);
        groupGrid->setColumnStretch(3, 40);
        groupGrid->setSpacing(10);
    }

    auto *grid = new QGridLayout(this);
    grid->addWidget(head_Label, 1, 1);
    grid->addWidget(head_ComboBox, 1, 2);
    grid->addWidget(overlap_Label, 1, 4);
    grid->addWidget(overlap_ComboBox, 1, 5);
    grid->addWidget(head_GroupBox[0], 2, 1, 1, 5);
    grid->addWidget(head_GroupBox[1], 3, 1, 1, 5);
    for (int row : {0, 6})
        grid->setRowStretch(row, 10);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 10);
    grid->setContentsMargins(24, 0, 40, 80);
    grid->setSpacing(20);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});

    connect(head_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &PrintParamSJWidget::head_ComboBox_Activated);
    for (int head = 0; head < HeadCount; ++head) {
        connect(delay_LineEdit[head], &VirLineEdit::virEnter, this, &PrintParamSJWidget::delay_LineEdit_VirEnter);
        connect(revDelay_LineEdit[head], &VirLineEdit::virEnter, this, &PrintParamSJWidget::delay_LineEdit_VirEnter);
    }
}

void PrintParamSJWidget::setParam()
{
    const DevParam *hub = this->hub();
    if (!hub || hub->inkBoxes().isEmpty())
        return;
    const DevPrintMap *printMap = hub->printMap();
    m_twoHeadsShown = hub->misc()->inkBoxCount() == 2 && hub->inkBoxes().size() >= 2;
    for (QWidget *widget : {static_cast<QWidget *>(head_Label), static_cast<QWidget *>(head_ComboBox),
                            static_cast<QWidget *>(overlap_Label), static_cast<QWidget *>(overlap_ComboBox),
                            static_cast<QWidget *>(head_GroupBox[1])})
        widget->setVisible(m_twoHeadsShown);
    if (m_twoHeadsShown) {
        // The item data of the join entries equals their index.
        ChoiceBox::selectValue(head_ComboBox, printMap->joinMode());
        ChoiceBox::selectValue(overlap_ComboBox, printMap->overlap());
        loadDelays(0);
        loadDelays(1);
    } else {
        loadDelays(0);
    }
    showJoinMode(printMap->joinMode());
}

bool PrintParamSJWidget::setParamToMachine()
{
    DevParam *hub = this->hub();
    if (!hub || hub->inkBoxes().isEmpty())
        return true;
    const bool twoHeads = m_twoHeadsShown && hub->misc()->inkBoxCount() == 2 && hub->inkBoxes().size() >= 2;
    if (!twoHeads) {
        storeDelays(0);
        return true;
    }
    // A list without an entry leaves the printer's value as it is.
    if (const auto joinMode = ChoiceBox::data(head_ComboBox))
        hub->printMap()->setJoinMode(*joinMode);
    if (const auto overlap = ChoiceBox::value(overlap_ComboBox))
        hub->printMap()->setOverlap(*overlap);
    storeDelays(0);
    storeDelays(1);
    return true;
}

void PrintParamSJWidget::showJoinMode(int mode)
{
    if (mode < 0 || mode > 2)
        return;
    const bool overlapOpen = mode == 2;
    const bool headTwoOpen = mode != 0;
    PageInputs::setOpen(overlap_Label, overlapOpen);
    PageInputs::setOpen(overlap_ComboBox, overlapOpen);
    PageInputs::setOpen(delay_Label[1], headTwoOpen);
    PageInputs::setOpen(revDelay_Label[1], headTwoOpen);
    PageInputs::setOpen(delay_LineEdit[1], headTwoOpen);
    PageInputs::setOpen(revDelay_LineEdit[1], headTwoOpen);
}

void PrintParamSJWidget::head_ComboBox_Activated(int value)
{
    showJoinMode(value);
}

void PrintParamSJWidget::delay_LineEdit_VirEnter()
{
    auto *edit = qobject_cast<VirLineEdit *>(sender());
    if (!edit)
        return;
    const float mm = edit->text().toFloat();
    // Also -0 and a text that is no number.
    edit->setText(delayText(mm > 0 ? mm : 0.0f));
}

void PrintParamSJWidget::loadDelays(int head)
{
    const DevInkBox *record = hub()->inkBoxes().at(head);
    delay_LineEdit[head]->setText(delayText(record->delay()));
    revDelay_LineEdit[head]->setText(delayText(record->revDelay()));
}

void PrintParamSJWidget::storeDelays(int head)
{
    DevInkBox *record = hub()->inkBoxes().at(head);
    record->setDelay(delay_LineEdit[head]->text().toFloat());
    record->setRevDelay(revDelay_LineEdit[head]->text().toFloat());
}
