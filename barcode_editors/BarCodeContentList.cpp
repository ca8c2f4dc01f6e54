/*
 * Lays out the content row at fixed pixel positions: a caption, a grey hint frame, and seven
 * entries placed left to right over the frame. showParts() names the entries after the parts it is
 * given and keeps the part pointers in contentParts at the same index. partAt(), highlightPart()
 * and the panel therefore share one index for entry and part. clear() and highlight() act on the
 * same two arrays. The row only holds the part pointers; it does not own them.
 */
#include "barcode_editors/BarCodeContentList.h"

#include "message/ComBarCodePart.h"
#include "app/TextSize.h"
#include "app/VirLineEdit.h"

#include <QLabel>

namespace {

QString emptyHint()
{
    return BarCodeContentList::tr("当前条码内容为空,可点击\"插入内容\"下拉框选择新建内容");
}

} // namespace

BarCodeContentList::BarCodeContentList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("content_Widget"));

    content_Label = new QLabel(tr("条码内容:"), this);
    content_Label->setObjectName(QStringLiteral("content_Label"));
    content_Label->setGeometry(50, 5, content_Label->sizeHint().width(), 30);
    // The caption's right edge: the frame and the entries start from it, so a longer translated
    // caption moves them right.
    const int after = content_Label->x() + content_Label->width();

    // Made before the entries, so that they lie over it and it frames them.
    hint_Label = new QLabel(this);
    hint_Label->setObjectName(QStringLiteral("hint_Label"));
    // The entries span 85 + 6 × 82 + 6 × 3 = 595 pixels and start 4 pixels in from the frame's
    // left edge, which leaves 5 pixels on the right of 604.
    hint_Label->setGeometry(after + 5, 2, 604, 36);
    hint_Label->setAlignment(Qt::AlignCenter);
    hint_Label->setStyleSheet(QStringLiteral("QLabel {background-color: rgb(225, 225, 225);border: 1px solid "
                                             "rgb(160, 160, 160);border-radius:2px;                    color: "
                                             "rgb(145, 145, 145);}"));
    hint_Label->setText(emptyHint());

    int x = after + 9;
    for (int i = 0; i < Entries; ++i) {
        auto *entry = new VirLineEdit(this, 0);
        entry->setObjectName(QStringLiteral("bCContent_LineEdit%1").arg(i));
        entry->setAlignment(Qt::AlignCenter);
        // A size smaller: the longest part name, "本地文件1", fits every entry.
        TextSize::setPixels(entry, 16);
        const int width = i == 0 ? 85 : 82;
        entry->setGeometry(x, 5, width, 30);
        entry->setText(i == 0 ? tr("本地文件1") : tr("文本1"));
        // Each next entry starts 3 pixels after the end of the previous one.
        x += width + 3;
        bCContent_LineEdit[size_t(i)] = entry;
    }
    // The height comes from the children's geometry and is then fixed, so a layout can widen the
    // row but not make it taller.
    adjustSize();
    setFixedHeight(height());
}

void BarCodeContentList::showParts(const QList<ComBarCodePart *> &parts, bool ean13)
{
    // One counter per kind, each starting at 1, so the second text part is "文本2" however many
    // parts of other kinds lie between; data-file parts get no number.
    int texts = 1;
    int nums = 1;
    int times = 1;
    int randoms = 1;
    int fields = 1;
    for (int i = 0; i < Entries; ++i) {
        VirLineEdit *entry = bCContent_LineEdit[size_t(i)];
        // Entries past the last part are hidden, deselected and unlinked, so highlightPart()
        // cannot match a part the row no longer shows.
        if (i >= parts.size()) {
            entry->hide();
            if (entry->isSelected())
                entry->setSelected(false);
            contentParts[size_t(i)] = nullptr;
            continue;
        }
        ComBarCodePart *part = parts.at(i);
        QString text;
        switch (part->type()) {
        case ComBarCodePart::TextType:
            // With ean13 the text part is "商品编码" with no number, and the text counter does not
            // move.
            text = ean13 ? tr("商品编码") : tr("文本") + QString::number(texts++);
            break;
        case ComBarCodePart::NumType:
            text = tr("序号") + QString::number(nums++);
            break;
        case ComBarCodePart::TimeType:
            text = tr("时间") + QString::number(times++);
            break;
        case ComBarCodePart::RandomType:
            text = tr("随机数") + QString::number(randoms++);
            break;
        case ComBarCodePart::DatabaseType:
            text = tr("数据文件");
            break;
        case ComBarCodePart::FieldType:
            text = tr("字段") + QString::number(fields++);
            break;
        // Any other type leaves the entry's text empty, but the entry is still shown and linked to
        // its part.
        default:
            break;
        }
        entry->setText(text);
        entry->show();
        entry->setSelected(false);
        contentParts[size_t(i)] = part;
    }
    hint_Label->show();
    // The hint text shows only while the first entry is hidden, which is the case only when parts
    // is empty; otherwise the frame stays as a plain background behind the entries.
    hint_Label->setText(bCContent_LineEdit[0]->isHidden() ? emptyHint() : QString());
}

void BarCodeContentList::clear()
{
    for (int i = 0; i < Entries; ++i) {
        bCContent_LineEdit[size_t(i)]->hide();
        contentParts[size_t(i)] = nullptr;
    }
}

// Any index outside 0 to 6 deselects every entry.
void BarCodeContentList::highlight(int index)
{
    for (int i = 0; i < Entries; ++i)
        bCContent_LineEdit[size_t(i)]->setSelected(i == index);
}

void BarCodeContentList::highlightPart(const ComBarCodePart *p)
{
    // Compares pointers only; each match runs highlight() again, so exactly one entry ends up
    // selected after any match.
    for (int i = 0; i < Entries; ++i) {
        if (contentParts[size_t(i)] == p)
            highlight(i);
    }
}

// No range check: i must lie in 0 to Entries - 1.
bool BarCodeContentList::isSelected(int i) const
{
    return bCContent_LineEdit[size_t(i)]->isSelected();
}
