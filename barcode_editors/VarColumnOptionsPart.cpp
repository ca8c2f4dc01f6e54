/*
 * Builds a 40-pixel strip: a caption, a grey notice label that holds the "<<" and ">>" paging
 * buttons, and 30 read-only column options laid over the notice in five slots, so that one group
 * of five shows at a time. setColumns clamps the count, makes every option unavailable and returns
 * to group 0. setPage alone decides which options are visible and which paging button is enabled.
 * setState keeps each option's stored state and its style sheet in step. Option clicks are traced
 * back to an index through the sender and reported as a select or create signal.
 */
#include "barcode_editors/VarColumnOptionsPart.h"

#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

const QSize kOptionSize(90, 30);
const QSize kPagingSize(60, 30);
const QSize kNoticeSize(604, 36);
// The first option of a group lies this far right of the caption, each
// further one 5 pixels right of the one before.
constexpr int kFirstOptionOffset = 72;
constexpr int kOptionGap = 5;

// Current falls through to the style after the switch (purple 2-pixel border), which any value not
// listed also gets.
QString styleFor(VarColumnOptionsPart::State state)
{
    switch (state) {
    case VarColumnOptionsPart::State::Unavailable:
        return QStringLiteral("background-color:rgb(200,200,200);border:1px solid rgb(160,160,160);"
                              "border-radius:2px;color:rgb(160,160,160);");
    case VarColumnOptionsPart::State::Available:
        return QStringLiteral("background-color:rgb(255,255,255);border:1px solid rgb(160,160,160);"
                              "border-radius:2px;color:rgb(0,0,0);");
    case VarColumnOptionsPart::State::Current:
        break;
    }
    return QStringLiteral("background-color:rgb(255,255,255);border:2px solid rgb(145,80,255);"
                          "border-radius:4px;color:rgb(0,0,0);");
}

} // namespace

VarColumnOptionsPart::VarColumnOptionsPart(QWidget *parent)
    : QWidget(parent)
{
    PageFrame::fillBackground(this, QColor(240, 240, 240));
    setFocusPolicy(Qt::ClickFocus);
    setFixedHeight(40);

    caption_Label = new QLabel(tr("编辑列项:"), this);
    caption_Label->setObjectName(QStringLiteral("caption_Label"));
    caption_Label->resize(caption_Label->sizeHint().width(), 30);
    caption_Label->move(0, 5);
    const int captionRight = caption_Label->x() + caption_Label->width();

    notice_Label = new QLabel(tr("未装载数据文件，请先装载数据文件"), this);
    notice_Label->setObjectName(QStringLiteral("notice_Label"));
    notice_Label->setFixedSize(kNoticeSize);
    notice_Label->move(captionRight + 5, caption_Label->y() - 3);
    notice_Label->setAlignment(Qt::AlignCenter);
    notice_Label->setStyleSheet(QStringLiteral("background-color:rgb(225,225,225);border:1px solid rgb(160,160,160);"
                                               "border-radius:2px;color:rgb(145,145,145);"));

    left_Button = new QPushButton(QStringLiteral("<<"), notice_Label);
    left_Button->setObjectName(QStringLiteral("left_Button"));
    left_Button->setFixedSize(kPagingSize);
    left_Button->move(2, 2);
    right_Button = new QPushButton(QStringLiteral(">>"), notice_Label);
    right_Button->setObjectName(QStringLiteral("right_Button"));
    right_Button->setFixedSize(kPagingSize);
    // 604 - 2 - 60 = 542, so the button sits 2 pixels inside the notice's right edge, as the left
    // one sits 2 pixels inside its left edge.
    right_Button->move(kNoticeSize.width() - 2 - kPagingSize.width(), 2);

    for (int i = 0; i < OptionCount; ++i) {
        auto *option = new VirLineEdit(this, 0);
        option->setObjectName(QStringLiteral("option_%1").arg(i));
        option->setText(tr("第") + QString::number(i + 1) + tr("列"));
        option->setFixedSize(kOptionSize);
        option->setAlignment(Qt::AlignCenter);
        option->setReadOnly(true);
        // Options 0, 5, 10 … share a slot and so overlap; setPage never shows two of one slot
        // together. Option 7 is slot 2, at captionRight + 72 + 2 × 95 = captionRight + 262; slot 4
        // ends at captionRight + 542, just left of the ">>" button at captionRight + 547.
        const int slot = i % GroupSize;
        option->move(captionRight + kFirstOptionOffset + slot * (kOptionSize.width() + kOptionGap),
                     caption_Label->y());
        option->setStyleSheet(styleFor(State::Unavailable));
        option->hide();
        m_options.at(i) = option;
        m_states.at(i) = State::Unavailable;
        connect(option, &VirLineEdit::mouseRelease, this, &VarColumnOptionsPart::options_mouseRelease);
    }

    connect(left_Button, &QPushButton::clicked, this, &VarColumnOptionsPart::left_Button_Clicked);
    connect(right_Button, &QPushButton::clicked, this, &VarColumnOptionsPart::right_Button_Clicked);

    // Grows to cover every child while keeping at least the fixed 40-pixel height.
    resize(childrenRect().united(QRect(0, 0, 0, height())).size());
}

void VarColumnOptionsPart::setColumns(int count, const QString &notice)
{
    // 42 becomes 30 and -3 becomes 0.
    m_columnCount = qBound(0, count, OptionCount);
    // The notice stays in place with an empty text while there are columns, and the visible
    // options cover its middle.
    notice_Label->setText(m_columnCount != 0 ? QString() : notice);
    for (int i = 0; i < OptionCount; ++i)
        setState(i, State::Unavailable);
    // Runs after the reset so that visibility and the paging buttons follow the new count.
    setPage(0);
}

void VarColumnOptionsPart::setPage(int group)
{
    // The group is not bounded: a negative or too large one shows no options. With 12 columns and
    // group 2, first is 10, options 10 and 11 show, and ">>" is disabled since 15 is not below 12.
    m_group = group;
    const int first = GroupSize * group;
    for (int i = 0; i < OptionCount; ++i)
        m_options.at(i)->setVisible(i >= first && i < first + GroupSize && i < m_columnCount);
    left_Button->setEnabled(group != 0);
    right_Button->setEnabled(first + GroupSize < m_columnCount);
}

void VarColumnOptionsPart::setOptionEnabled(int index, bool enabled)
{
    if (isOption(index))
        setState(index, enabled ? State::Available : State::Unavailable);
}

void VarColumnOptionsPart::setCurrentOption(int index)
{
    if (!isOption(index))
        return;
    // Demoting every other current option keeps at most one current.
    for (int i = 0; i < OptionCount; ++i) {
        if (i != index && m_states.at(i) == State::Current)
            setState(i, State::Available);
    }
    setState(index, State::Current);
    // Index 13 shows group 2.
    setPage(index / GroupSize);
}

VarColumnOptionsPart::State VarColumnOptionsPart::state(int index) const
{
    return isOption(index) ? m_states.at(index) : State::Unavailable;
}

void VarColumnOptionsPart::options_mouseRelease()
{
    // A sender that is not one of the options is ignored.
    const auto found = std::find(m_options.cbegin(), m_options.cend(), sender());
    if (found == m_options.cend())
        return;
    const int index = int(found - m_options.cbegin());
    // A current option is reported as a select, like an available one.
    if (m_states.at(index) == State::Unavailable)
        emit clickedOpteions_create(index);
    else
        emit clickedOpteions_select(index);
}

void VarColumnOptionsPart::left_Button_Clicked()
{
    if (m_group > 0)
        setPage(m_group - 1);
}

void VarColumnOptionsPart::right_Button_Clicked()
{
    // Same test that enables ">>" in setPage.
    if (GroupSize * (m_group + 1) < m_columnCount)
        setPage(m_group + 1);
}

void VarColumnOptionsPart::setState(int index, State state)
{
    // Indices are not checked here beyond at(), which throws for one outside 0..29, so callers
    // test isOption first.
    m_states.at(index) = state;
    m_options.at(index)->setStyleSheet(styleFor(state));
}
