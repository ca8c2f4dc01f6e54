#include "printparam/PrintParamSeWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "printparam/PageHub.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

PrintParamSeWidget::PrintParamSeWidget(QWidget *parent)
    : MWidget(parent)
{
    panel_Label = PageFrame::buildPage(this);

    const QString captions[RowCount] = {tr("喷头1左右翻转设置"), tr("喷头1上下颠倒设置"), tr("喷头2左右翻转设置"),
                                        tr("喷头2上下颠倒设置")};
    const char *names[RowCount] = {"head1FlipH", "head1FlipV", "head2FlipH", "head2FlipV"};
    auto *grid = new QGridLayout(this);
    for (int row = 0; row < RowCount; ++row) {
        m_labels[row] = new QLabel(captions[row], this);
        m_labels[row]->setObjectName(QLatin1String(names[row]) + QStringLiteral("_Label"));
        m_boxes[row] = new QComboBox(this);
        m_boxes[row]->setObjectName(QLatin1String(names[row]) + QStringLiteral("_ComboBox"));
        m_boxes[row]->setFixedWidth(120);
        // The entry's index is the stored value.
        m_boxes[row]->addItems({tr("关"), tr("开")});
        grid->addWidget(m_labels[row], row + 1, 1);
        grid->addWidget(m_boxes[row], row + 1, 2);
    }
    grid->setRowStretch(0, 1);
    grid->setRowStretch(RowCount + 1, 1);
    for (int column : {0, 3, 6})
        grid->setColumnStretch(column, 10);
    grid->setContentsMargins(40, 0, 40, 60);
    grid->setSpacing(20);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});
}

void PrintParamSeWidget::setParam()
{
    const DevParam *hub = pageHub();
    if (!hub || hub->inkBoxes().isEmpty())
        return;
    const QList<DevInkBox *> &heads = hub->inkBoxes();
    ChoiceBox::selectValue(m_boxes[Head1FlipH], heads.at(0)->flipH());
    ChoiceBox::selectValue(m_boxes[Head1FlipV], heads.at(0)->flipV());

    m_headTwoShown = hub->misc()->inkBoxCount() == 2 && heads.size() >= 2;
    for (int row : {Head2FlipH, Head2FlipV}) {
        m_labels[row]->setVisible(m_headTwoShown);
        m_boxes[row]->setVisible(m_headTwoShown);
    }
    if (!m_headTwoShown)
        return;
    ChoiceBox::selectValue(m_boxes[Head2FlipH], heads.at(1)->flipH());
    ChoiceBox::selectValue(m_boxes[Head2FlipV], heads.at(1)->flipV());
}

void PrintParamSeWidget::setParamToMachine()
{
    const DevParam *hub = pageHub();
    if (!hub || hub->inkBoxes().isEmpty())
        return;
    const QList<DevInkBox *> &heads = hub->inkBoxes();
    // A box without an entry leaves the printer's value as it is.
    auto store = [this](DevInkBox *head, Row flipH, Row flipV) {
        if (const auto value = ChoiceBox::value(m_boxes[flipV]))
            head->setFlipV(*value);
        if (const auto value = ChoiceBox::value(m_boxes[flipH]))
            head->setFlipH(*value);
    };
    store(heads.at(0), Head1FlipH, Head1FlipV);
    if (m_headTwoShown && hub->misc()->inkBoxCount() == 2 && heads.size() >= 2)
        store(heads.at(1), Head2FlipH, Head2FlipV);
}
