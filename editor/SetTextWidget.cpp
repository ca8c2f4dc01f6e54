/*
 * A property panel for a fixed-text element, built on the base text panel. Each edit of the entry
 * goes straight into the held ComTextModule, cut to MaxTextUnits. A common-text choice instead
 * appends its item to the element's text. Both paths run the text through refuseMarks and then
 * takeText, and redraw only when both accept it. On refusal, both reset the entry to the element's
 * current text.
 */
#include "editor/SetTextWidget.h"

#include "editor/ParentEditModule.h"
#include "message/ComTextModule.h"
#include "model/TextMarks.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

SetTextWidget::SetTextWidget(QWidget *parent)
    : SetParentTextWidget(parent)
{
    content_Label = newLabel(tr("文本内容:"), "content_Label");
    content_LineEdit = new VirLineEdit(this, 1);
    content_LineEdit->setObjectName(QStringLiteral("content_LineEdit"));
    content_LineEdit->setPlaceholderText(tr("请输入文本内容"));
    content_LineEdit->setFixedSize(604, 30);
    common_Label = newLabel(tr("常用文本"), "common_Label");
    common_ComboBox = new QComboBox(this);
    common_ComboBox->setObjectName(QStringLiteral("common_ComboBox"));
    common_ComboBox->setFixedHeight(30);

    auto *grid = new QGridLayout(this);
    grid->addWidget(content_Label, 0, 1);
    grid->addWidget(content_LineEdit, 0, 2, 1, 8);
    grid->addWidget(common_Label, 1, 1);
    grid->addWidget(common_ComboBox, 1, 2, 1, 4);
    placeTextControls(grid, 2, 3, 1);
    for (int column : {0, 3, 6, 9})
        grid->setColumnStretch(column, 20);
    grid->setContentsMargins(40, 10, 40, 80);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(10);

    // The button that would show the direction and position controls is
    // never shown: they are always visible.
    other_Button = addButton(tr("其他\n属性"), QStringLiteral("other_Button"));
    createButtonRow({other_Button}, true);
    other_Button->hide();

    // Run before the signals are connected, so the starting state triggers no slot.
    clearParam();

    // textEdited is emitted only for user edits, not for setText, so the setText calls in this
    // file do not feed back into this slot.
    connect(content_LineEdit, &VirLineEdit::textEdited, this, &SetTextWidget::content_LineEdit_textEdited);
    connect(content_LineEdit, &VirLineEdit::extern_keyboard_edited, this,
            &SetTextWidget::content_LineEdit_textEdited);
    connect(common_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetTextWidget::common_ComboBox_Activated);
    connect(other_Button, &IconPushButton::clicked, this, &SetTextWidget::other_Button_Clicked);
}

int SetTextWidget::panelType() const
{
    return ComParentModule::TextType;
}

void SetTextWidget::clearParam()
{
    SetParentTextWidget::clearParam();
    content_LineEdit->setText(QString());
}

void SetTextWidget::setParam()
{
    auto *m = heldModel<ComTextModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    SetParentTextWidget::setParam();
    content_LineEdit->setText(m->text());
}

void SetTextWidget::fillCommonTexts(const QStringList &texts)
{
    common_ComboBox->clear();
    // The empty item is the resting choice; the slot ignores index 0.
    common_ComboBox->addItem(QString());
    common_ComboBox->addItems(texts);
}

QString SetTextWidget::cutText(const QString &text, int units)
{
    if (text.size() <= units)
        return text;
    int n = units;
    // Example: units 64 and a text whose 64th unit starts a surrogate pair gives 63 units. The n >
    // 0 test keeps at(-1) from being read when units is 0.
    if (n > 0 && text.at(n - 1).isHighSurrogate())
        --n;
    return text.left(n);
}

void SetTextWidget::content_LineEdit_textEdited(const QString &textStr)
{
    auto *m = heldModel<ComTextModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    QString text = textStr;
    // Counts UTF-16 units, so a character outside the Basic Multilingual Plane counts as two.
    if (text.size() > MaxTextUnits) {
        text = cutText(text, MaxTextUnits);
        emit showSMS(tr("内容太长请分成两段"));
    }
    // Per keystroke, so both checks report on the status line rather than in a box.
    if (refuseMarks(*m, text) || !takeText(*m, text, Refusal::StatusLine))
        return;
    // Typed text is in the entry already; text from the external keyboard
    // and cut text are put there.
    if (content_LineEdit->text() != text)
        content_LineEdit->setText(text);
    redraw();
}

void SetTextWidget::common_ComboBox_Activated(int index)
{
    auto *m = heldModel<ComTextModule>();
    if (!m) {
        refuseWithoutSelection();
        return;
    }
    if (index == 0)
        return;
    // Appended to the element's text, not to the entry's, and not cut to MaxTextUnits.
    const QString text = m->text() + common_ComboBox->currentText();
    // Reset before the checks, so the box is back on the empty item whether the text is taken or
    // refused.
    common_ComboBox->setCurrentIndex(0);
    if (refuseMarks(*m, text) || !takeText(*m, text, Refusal::Box))
        return;
    content_LineEdit->setText(text);
    redraw();
}

bool SetTextWidget::refuseMarks(const ComTextModule &m, const QString &text)
{
    const QString reason = TextMarks::refusal(text, tr("文本内容"));
    if (reason.isEmpty())
        return false;
    // The refused keystroke disappears from the entry.
    content_LineEdit->setText(m.text());
    emit showSMS(reason);
    return true;
}

bool SetTextWidget::takeText(const ComTextModule &m, const QString &text, Refusal refusal)
{
    if (changeHeld<ComTextModule>([&text](ComTextModule &t) { t.setText(text); }, refusal))
        return true;
    // Same reset as refuseMarks, so a refused text never stays visible in the entry.
    content_LineEdit->setText(m.text());
    return false;
}

void SetTextWidget::other_Button_Clicked()
{
    toggleOtherProperties(other_Button, m_otherShown);
}
