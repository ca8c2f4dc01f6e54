#ifndef PRINTPARAMSEWIDGET_H
#define PRINTPARAMSEWIDGET_H

#include "widgets/MWidget.h"

#include <array>

class IconPushButton;
class QComboBox;
class QLabel;

// The flip page: per head, whether the print is mirrored left to right
// ("flipH") and turned upside down ("flipV"), each off or on, in the
// cartridge records "InkBox_0" and "InkBox_1". The head-2 rows are shown
// only for a printer with two cartridges.
//
// Head 2 is stored only when the last load showed it and the printer still
// has two cartridges: a record that a model change built while the page was
// open holds its own values, which the page never showed.
//
// Its "返回" and "确定" buttons are left unconnected for the print-parameter
// hub.
class PrintParamSeWidget : public MWidget
{
    Q_OBJECT
public:
    explicit PrintParamSeWidget(QWidget *parent);

    void setParam() override;
    void setParamToMachine();

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

private:
    // Rows in the page's order: head 1 left-right, head 1 upside-down,
    // head 2 left-right, head 2 upside-down.
    enum Row { Head1FlipH, Head1FlipV, Head2FlipH, Head2FlipV, RowCount };

    QLabel *panel_Label = nullptr;
    std::array<QLabel *, RowCount> m_labels {};
    std::array<QComboBox *, RowCount> m_boxes {};
    bool m_headTwoShown = false; // the last setParam() found two cartridges

    Q_DISABLE_COPY(PrintParamSeWidget)
};

#endif // PRINTPARAMSEWIDGET_H
