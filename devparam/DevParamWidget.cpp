#include "devparam/DevParamWidget.h"

#include "app/ChildPage.h"
#include "app/IconPushButton.h"
#include "app/PageFrame.h"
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
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "model/DevTag.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <initializer_list>

namespace {

const QString kButtonDir = QStringLiteral(":/icon/image_Default/button/");
const QString kNone = QStringLiteral("---");

const QString kBlack = QStringLiteral("0,0,0");
const QString kFrame = QStringLiteral("128,128,128");
const QString kGrey = QStringLiteral("100,100,100");

// The frame of a cartridge box, as built: a black title in a grey frame.
QString boxStyleSheet()
{
    return QStringLiteral("QGroupBox{border: 1px solid gray;border-radius:5px;margin-top:12px;border-color:rgb(")
        + kFrame + QStringLiteral(")}QGroupBox:title{subcontrol-origin: margin;left: 10px;color:rgb(") + kBlack
        + QStringLiteral(")}");
}

// The second box by the join mode: black text in the grey frame while the
// heads are joined, all of it grey while they are not.
QString secondBoxStyleSheet(bool joined)
{
    const QString head = joined ? QStringLiteral("QGroupBox {color: rgb(") + kBlack
                                : QStringLiteral("QGroupBox {color:rgb(") + kGrey;
    const QString frame = joined ? kFrame : kGrey;
    const QString title = joined ? kBlack : kGrey;
    return head + QStringLiteral(");border: 1px solid gray;border-radius:5px;margin-top:12px;border-color:rgb(")
        + frame + QStringLiteral(")}QGroupBox:title{subcontrol-origin: margin;left: 10px;color:rgb(") + title
        + QStringLiteral(")}");
}

QString labelStyleSheet(const QString &colour)
{
    return QStringLiteral("QLabel {color:rgb(") + colour + QStringLiteral(");}");
}

// A float from the chip in "%1" with the general format: six significant
// digits without trailing zeros, so 8.8f shows "8.8" and not its widened
// double's digits.
QString floatText(float value)
{
    return QStringLiteral("%1").arg(double(value));
}

QString withUnit(int value, const char *unit)
{
    return QString::number(value) + QLatin1String(unit);
}

// "---" for a negative value (no data), else the number and unit.
QString countOrNone(int value, const char *unit)
{
    return value < 0 ? kNone : withUnit(value, unit);
}

IconPushButton *addArrow(QWidget *hub, const QString &image, const QString &objectName)
{
    auto *button = new IconPushButton(hub);
    button->setObjectName(objectName);
    button->clearText();
    button->setPressImage(kButtonDir + image + QStringLiteral("_Press.bmp"));
    button->setReleaseImage(kButtonDir + image + QStringLiteral("_Release.bmp"));
    button->setDisableImage(kButtonDir + image + QStringLiteral("_Disable.bmp"));
    button->showReleaseImage();
    return button;
}

// Each button right of the one before, at its top: the first 3 pixels
// after the left arrow, the others 2 pixels apart.
void placeAfterArrow(const IconPushButton *arrow, std::initializer_list<IconPushButton *> buttons)
{
    const QWidget *previous = arrow;
    int gap = 3;
    for (IconPushButton *button : buttons) {
        button->move(previous->x() + previous->width() + gap, previous->y());
        previous = button;
        gap = 2;
    }
}

void showButtons(std::initializer_list<IconPushButton *> buttons, bool visible)
{
    for (IconPushButton *button : buttons)
        button->setVisible(visible);
}

} // namespace

// One row of the cartridge table: the caption cell first, or the value cell
// first when the widget's layout runs right to left. The texts go in as
// given: the caller escapes what is not markup.
QString tagTableRow(const QWidget *widget, const QString &caption, const QString &value)
{
    const QString cell = QStringLiteral("  <td>%1</td>");
    const bool rightToLeft = widget->layoutDirection() == Qt::RightToLeft;
    return QStringLiteral(" <tr>") + cell.arg(rightToLeft ? value : caption) + cell.arg(rightToLeft ? caption : value)
        + QStringLiteral(" </tr>");
}

DevParamWidget::DevParamWidget(QWidget *parent)
    : MWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    QPalette pal = palette();
    pal.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(204, 204, 204), Qt::SolidPattern));
    setPalette(pal);
    setAutoFillBackground(true);
    setFixedSize(800, 422);
    setStyleSheet(QStringLiteral("QLabel {color:rgb(") + kBlack + QStringLiteral(")}"));

    const auto addView = [this](const QString &objectName) {
        auto *view = new QLabel(this);
        view->setObjectName(objectName);
        view->setFixedSize(780, 360);
        view->move(10, 0);
        PageFrame::fillBackground(view, QColor(240, 240, 240));
        view->show();
        return view;
    };
    tagTable_Label = addView(QStringLiteral("tagTable_Label"));
    tagBoxes_Label = addView(QStringLiteral("tagBoxes_Label"));

    for (int i = 0; i < Cartridges; ++i) {
        tag_GroupBox[i] = new QGroupBox(tr("墨盒") + QString::number(i + 1) + tr("信息"), this);
        tag_GroupBox[i]->setObjectName(QStringLiteral("tag_GroupBox_%1").arg(i));
        tag_GroupBox[i]->setStyleSheet(boxStyleSheet());
        auto *layout = new QGridLayout(tag_GroupBox[i]);
        // The rows top to bottom: caption in column 1, value in column 2.
        const struct
        {
            QLabel **caption;
            QLabel **value;
            const char *name;
            QString text;
        } rows[] = {
            {type_Label, type_Value, "type", tr("墨盒型号:")},
            {voltage_Label, voltage_Value, "voltage", tr("驱动电压:")},
            {pulseWidth_Label, pulseWidth_Value, "pulseWidth", tr("驱动脉宽:")},
            {batch_Label, batch_Value, "batch", tr("生产批次:")},
            {installed_Label, installed_Value, "installed", tr("安装日期:")},
            {capacity_Label, capacity_Value, "capacity", tr("墨盒容量:")},
            {margin_Label, margin_Value, "margin", tr("墨水余量:")},
        };
        int row = 0;
        for (const auto &r : rows) {
            QLabel *caption = new QLabel(r.text, tag_GroupBox[i]);
            caption->setObjectName(QStringLiteral("%1_Label_%2").arg(QLatin1String(r.name)).arg(i));
            QLabel *value = new QLabel(tag_GroupBox[i]);
            value->setObjectName(QStringLiteral("%1_Value_%2").arg(QLatin1String(r.name)).arg(i));
            // The chip's texts come from the printer: never markup.
            value->setTextFormat(Qt::PlainText);
            r.caption[i] = caption;
            r.value[i] = value;
            layout->addWidget(caption, row, 1);
            layout->addWidget(value, row, 2);
            ++row;
        }
        layout->setColumnStretch(0, 10);
        layout->setColumnStretch(3, 10);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setSpacing(10);
    }
    auto *boxes = new QGridLayout(tagBoxes_Label);
    boxes->addWidget(tag_GroupBox[0], 0, 0);
    boxes->addWidget(tag_GroupBox[1], 0, 1);
    boxes->setSpacing(20);

    leftShift_Button = addArrow(this, QStringLiteral("leftShiftButton"), QStringLiteral("leftShift_Button"));
    rightShift_Button = addArrow(this, QStringLiteral("rightShiftButton"), QStringLiteral("rightShift_Button"));
    leftShift_Button->move(2, 418 - leftShift_Button->height());
    rightShift_Button->move(798 - rightShift_Button->width(), 418 - rightShift_Button->height());
    conMsg_Button = PageFrame::addButton(this, tr("系统\n设置"), QStringLiteral("conMsg_Button"));
    dateFormat_Button = PageFrame::addButton(this, tr("日期\n格式"), QStringLiteral("dateFormat_Button"));
    timeFormat_Button = PageFrame::addButton(this, tr("时间\n格式"), QStringLiteral("timeFormat_Button"));
    customBase_Button = PageFrame::addButton(this, tr("进制\n格式"), QStringLiteral("customBase_Button"));
    monthCode_Button = PageFrame::addButton(this, tr("月份\n代码"), QStringLiteral("monthCode_Button"));
    weekCode_Button = PageFrame::addButton(this, tr("星期\n代码"), QStringLiteral("weekCode_Button"));
    hourCode_Button = PageFrame::addButton(this, tr("小时\n代码"), QStringLiteral("hourCode_Button"));
    minuteCode_Button = PageFrame::addButton(this, tr("分钟\n代码"), QStringLiteral("minuteCode_Button"));
    commonText_Button = PageFrame::addButton(this, tr("常用\n文本"), QStringLiteral("commonText_Button"));
    prodCount_Button = PageFrame::addButton(this, tr("产品\n计数"), QStringLiteral("prodCount_Button"));
    comSet_Button = PageFrame::addButton(this, tr("通讯\n设置"), QStringLiteral("comSet_Button"));
    placeAfterArrow(leftShift_Button,
                    {conMsg_Button, dateFormat_Button, timeFormat_Button, customBase_Button, monthCode_Button,
                     weekCode_Button});
    placeAfterArrow(leftShift_Button,
                    {hourCode_Button, minuteCode_Button, commonText_Button, prodCount_Button, comSet_Button});

    // Built last, so that a shown page lies over everything else.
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

    setParam();
    showPage(1);
}

void DevParamWidget::showPage(int page)
{
    const bool first = page == 1;
    showButtons({conMsg_Button, dateFormat_Button, timeFormat_Button, customBase_Button, monthCode_Button,
                weekCode_Button},
               first);
    showButtons({hourCode_Button, minuteCode_Button, commonText_Button, prodCount_Button, comSet_Button}, !first);
    buttonPage = first ? 1 : 2;
}

int DevParamWidget::currentPage() const
{
    return buttonPage;
}

void DevParamWidget::hubChanged()
{
    setParam();
}

void DevParamWidget::setParam()
{
    DevParam *hub = this->hub();
    if (!hub)
        return;
    const int count = hub->misc()->inkBoxCount();
    if (count == 1) {
        tagTable_Label->show();
        tagBoxes_Label->hide();
        const QList<DevTag *> &tags = hub->tags();
        const DevTag *tag = tags.isEmpty() ? nullptr : tags.first();
        if (!tag || tag->carValid() == 0) {
            typeText = inkText = capacityText = marginText = kNone;
            shelfLifeText = installedText = voltageText = pulseWidthText = kNone;
        } else {
            typeText = tag->carType();
            inkText = tag->carInkModel();
            capacityText = countOrNone(tag->carInkCap(), "ml");
            marginText = countOrNone(tag->carInkMargin(), "%");
            shelfLifeText = QString::number(tag->carShelfLifeDays()) + tr("天");
            installedText = tag->carInstalledDay();
            voltageText = tag->carPrintV() == 0.0f ? kNone : floatText(tag->carPrintV()) + QLatin1Char('v');
            pulseWidthText = tag->carPrintDW() == 0.0f ? kNone : floatText(tag->carPrintDW()) + QStringLiteral("us");
        }
        updateTagTable();
    } else if (count == Cartridges) {
        tagBoxes_Label->show();
        tagTable_Label->hide();
        for (int i = 0; i < Cartridges; ++i)
            setBoxValues(i);
        styleSecondBox(hub->printMap()->joinMode() != 0);
    }
}

void DevParamWidget::setBoxValues(int box)
{
    const QList<DevTag *> &tags = hub()->tags();
    const DevTag *tag = box < tags.size() ? tags.at(box) : nullptr;
    const bool valid = tag && tag->carValid() != 0;
    const auto show = [valid](QLabel *label, const auto &text) { label->setText(valid ? text() : kNone); };
    show(type_Value[box], [tag] { return tag->carType(); });
    show(voltage_Value[box], [tag] { return floatText(tag->carPrintV()) + QLatin1Char('v'); });
    show(pulseWidth_Value[box], [tag] { return floatText(tag->carPrintDW()) + QStringLiteral("us"); });
    show(batch_Value[box], [tag] { return tag->carInkBatch(); });
    show(installed_Value[box], [tag] { return tag->carInstalledDay(); });
    show(capacity_Value[box], [tag] { return withUnit(tag->carInkCap(), "ml"); });
    show(margin_Value[box], [tag] { return countOrNone(tag->carInkMargin(), "%"); });
}

void DevParamWidget::styleSecondBox(bool joined)
{
    // Heads that are not joined leave the second head unused: its box greys.
    const QString colour = joined ? kBlack : kGrey;
    tag_GroupBox[1]->setStyleSheet(secondBoxStyleSheet(joined));
    const QString labels = labelStyleSheet(colour);
    for (QLabel *label : {type_Label[1], type_Value[1], voltage_Label[1], voltage_Value[1], pulseWidth_Label[1],
                          pulseWidth_Value[1], batch_Label[1], batch_Value[1], installed_Label[1],
                          installed_Value[1], capacity_Label[1], capacity_Value[1], margin_Label[1],
                          margin_Value[1]})
        label->setStyleSheet(labels);
}

void DevParamWidget::updateTagTable()
{
    // The values come from the printer: escaped, so that they show as text.
    const auto row = [this](const char *caption, const QString &value) {
        return tagTableRow(this, tr(caption), value.toHtmlEscaped());
    };
    QString html = layoutDirection() == Qt::RightToLeft ? QStringLiteral("<html dir=rtl>") : QStringLiteral("<html>");
    html += QStringLiteral(" <table border=\"0\" align=\"center\" cellspacing=\"0\"cellpadding=\"5\" width=\"40%\">");
    html += QStringLiteral("<colgroup span=\"7\" align=\"center\"></colgroup> ");
    html += row(QT_TR_NOOP("墨盒型号"), typeText);
    html += row(QT_TR_NOOP("墨水类型"), inkText);
    html += row(QT_TR_NOOP("墨盒容量"), capacityText);
    html += row(QT_TR_NOOP("墨盒余量"), marginText);
    html += row(QT_TR_NOOP("保质期"), shelfLifeText);
    html += row(QT_TR_NOOP("安装日期"), installedText);
    html += row(QT_TR_NOOP("驱动电压"), voltageText);
    html += row(QT_TR_NOOP("打印脉宽"), pulseWidthText);
    html += QStringLiteral(" </table>");
    html += QStringLiteral("</html>");
    tagTable_Label->setText(html);
}
