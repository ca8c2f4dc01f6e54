#include "devparam/DevParamTagSummary.h"

#include "widgets/PageFrame.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "model/DevTag.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

const QString kNone = QStringLiteral("---");

const QString kBlack = QStringLiteral("0,0,0");
const QString kFrame = QStringLiteral("128,128,128");
const QString kGrey = QStringLiteral("100,100,100");

// The summary is part of the hub's face: its words are translated with the hub's.
QString hubText(const char *text)
{
    return QCoreApplication::translate("DevParamWidget", text);
}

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

} // namespace

DevParamTagSummary::DevParamTagSummary(QWidget *hub)
    : QWidget(hub)
{
    setObjectName(QStringLiteral("tagSummary"));
    setFixedSize(780, 360);
    move(10, 0);
    const auto addView = [this](const QString &objectName) {
        auto *view = new QLabel(this);
        view->setObjectName(objectName);
        view->setFixedSize(780, 360);
        PageFrame::fillBackground(view, QColor(240, 240, 240));
        view->show();
        return view;
    };
    m_table = addView(QStringLiteral("tagTable_Label"));
    m_boxes = addView(QStringLiteral("tagBoxes_Label"));
    buildBoxes();
}

void DevParamTagSummary::buildBoxes()
{
    // Caption texts and object names of the rows, top to bottom.
    static const char *const names[BoxRows]
        = {"type", "voltage", "pulseWidth", "batch", "installed", "capacity", "margin"};
    static const char *const captions[BoxRows] = {
        QT_TRANSLATE_NOOP("DevParamWidget", "墨盒型号:"), QT_TRANSLATE_NOOP("DevParamWidget", "驱动电压:"),
        QT_TRANSLATE_NOOP("DevParamWidget", "驱动脉宽:"), QT_TRANSLATE_NOOP("DevParamWidget", "生产批次:"),
        QT_TRANSLATE_NOOP("DevParamWidget", "安装日期:"), QT_TRANSLATE_NOOP("DevParamWidget", "墨盒容量:"),
        QT_TRANSLATE_NOOP("DevParamWidget", "墨水余量:"),
    };
    for (int i = 0; i < Cartridges; ++i) {
        Box &box = m_box.at(i);
        box.group = new QGroupBox(hubText("墨盒") + QString::number(i + 1) + hubText("信息"), this);
        box.group->setObjectName(QStringLiteral("tag_GroupBox_%1").arg(i));
        box.group->setStyleSheet(boxStyleSheet());
        QGridLayout *layout = PageFrame::addLabelGrid(box.group);
        for (int row = 0; row < BoxRows; ++row) {
            auto *caption = new QLabel(hubText(captions[row]), box.group);
            caption->setObjectName(QStringLiteral("%1_Label_%2").arg(QLatin1String(names[row])).arg(i));
            auto *value = new QLabel(box.group);
            value->setObjectName(QStringLiteral("%1_Value_%2").arg(QLatin1String(names[row])).arg(i));
            // The chip's texts come from the printer: never markup.
            value->setTextFormat(Qt::PlainText);
            box.captions.at(row) = caption;
            box.values.at(row) = value;
            layout->addWidget(caption, row, 1);
            layout->addWidget(value, row, 2);
        }
    }
    PageFrame::placeSideBySide(m_boxes, m_box.at(0).group, m_box.at(1).group);
}

void DevParamTagSummary::load(const DevParam &records)
{
    const int count = records.misc()->inkBoxCount();
    if (count == 1) {
        m_table->show();
        m_boxes->hide();
        const QList<DevTag *> &tags = records.tags();
        const DevTag *tag = tags.isEmpty() ? nullptr : tags.first();
        std::array<QString, TableRows> values;
        if (!tag || tag->carValid() == 0) {
            values.fill(kNone);
        } else {
            values = {tag->carType(),
                      tag->carInkModel(),
                      countOrNone(tag->carInkCap(), "ml"),
                      countOrNone(tag->carInkMargin(), "%"),
                      QString::number(tag->carShelfLifeDays()) + hubText("天"),
                      tag->carInstalledDay(),
                      tag->carPrintV() == 0.0f ? kNone : floatText(tag->carPrintV()) + QLatin1Char('v'),
                      tag->carPrintDW() == 0.0f ? kNone : floatText(tag->carPrintDW()) + QStringLiteral("us")};
        }
        loadTable(values);
    } else if (count == Cartridges) {
        m_boxes->show();
        m_table->hide();
        for (int i = 0; i < Cartridges; ++i)
            loadBox(records, i);
        styleSecondBox(records.printMap()->joinMode() != 0);
    }
}

void DevParamTagSummary::loadBox(const DevParam &records, int box)
{
    const QList<DevTag *> &tags = records.tags();
    const DevTag *tag = box < tags.size() ? tags.at(box) : nullptr;
    const bool valid = tag && tag->carValid() != 0;
    const auto show = [this, box, valid](BoxRow row, const auto &text) {
        m_box.at(box).values.at(row)->setText(valid ? text() : kNone);
    };
    show(TypeRow, [tag] { return tag->carType(); });
    show(VoltageRow, [tag] { return floatText(tag->carPrintV()) + QLatin1Char('v'); });
    show(PulseWidthRow, [tag] { return floatText(tag->carPrintDW()) + QStringLiteral("us"); });
    show(BatchRow, [tag] { return tag->carInkBatch(); });
    show(InstalledRow, [tag] { return tag->carInstalledDay(); });
    show(CapacityRow, [tag] { return withUnit(tag->carInkCap(), "ml"); });
    show(MarginRow, [tag] { return countOrNone(tag->carInkMargin(), "%"); });
}

void DevParamTagSummary::styleSecondBox(bool joined)
{
    // Heads that are not joined leave the second head unused: its box greys.
    const Box &box = m_box.at(1);
    box.group->setStyleSheet(secondBoxStyleSheet(joined));
    const QString labels = QStringLiteral("QLabel {color:rgb(") + (joined ? kBlack : kGrey) + QStringLiteral(");}");
    for (int row = 0; row < BoxRows; ++row) {
        box.captions.at(row)->setStyleSheet(labels);
        box.values.at(row)->setStyleSheet(labels);
    }
}

void DevParamTagSummary::loadTable(const std::array<QString, TableRows> &values)
{
    static const char *const captions[TableRows] = {
        QT_TRANSLATE_NOOP("DevParamWidget", "墨盒型号"), QT_TRANSLATE_NOOP("DevParamWidget", "墨水类型"),
        QT_TRANSLATE_NOOP("DevParamWidget", "墨盒容量"), QT_TRANSLATE_NOOP("DevParamWidget", "墨盒余量"),
        QT_TRANSLATE_NOOP("DevParamWidget", "保质期"),   QT_TRANSLATE_NOOP("DevParamWidget", "安装日期"),
        QT_TRANSLATE_NOOP("DevParamWidget", "驱动电压"), QT_TRANSLATE_NOOP("DevParamWidget", "打印脉宽"),
    };
    // The values come from the printer: escaped, so that they show as text.
    QString html = layoutDirection() == Qt::RightToLeft ? QStringLiteral("<html dir=rtl>") : QStringLiteral("<html>");
    html += QStringLiteral(" <table border=\"0\" align=\"center\" cellspacing=\"0\"cellpadding=\"5\" width=\"40%\">");
    html += QStringLiteral("<colgroup span=\"7\" align=\"center\"></colgroup> ");
    for (int row = 0; row < TableRows; ++row)
        html += tagTableRow(this, hubText(captions[row]), values.at(row).toHtmlEscaped());
    html += QStringLiteral(" </table>");
    html += QStringLiteral("</html>");
    m_table->setText(html);
}
