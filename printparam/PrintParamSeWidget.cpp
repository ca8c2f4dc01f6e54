#include "printparam/PrintParamSeWidget.h"

#include "app/ChoiceBox.h"
#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "printparam/ChoiceRows.h"
#include "model/DevParam.h"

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
    // The entry's index is the stored value.
    const QStringList entries {tr("关"), tr("开")};
    QGridLayout *grid = ChoiceRows::grid(this, RowCount);
    for (int row = 0; row < RowCount; ++row) {
        const ChoiceRows::Row r = ChoiceRows::addRow(grid, row + 1, captions[row], QLatin1String(names[row]), entries);
        m_labels[row] = r.label;
        m_boxes[row] = r.box;
    }

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button});
}

void PrintParamSeWidget::setParam()
{
    const DevParam *hub = this->hub();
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
    const DevParam *hub = this->hub();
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
