/*
 * Holds the part being edited for every part editor and carries the pieces they share: the page
 * frame, the identifier row, the button row and the trial of changes. holdPart() stores the part
 * under a QPointer and calls the subclass's setParam() for each newly held part. Changes go
 * through partChangeFits(), which asks the open message's EditMesg and counts refusals. The "确定"
 * handler compares that count before and after the unfinished typing is applied, and it calls
 * confirmEdit() and emits entered() only when nothing was refused.
 */
#include "barcode_editors/SetBarCodePartWidget.h"

#include "barcode_editors/PartEditorFrame.h"
#include "editor/EditMesg.h"
#include "message/ComBarCodePart.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QLabel>

SetBarCodePartWidget::SetBarCodePartWidget(QWidget *parent)
    : MWidget(parent)
{
    // The frame comes first, so controls the subclass creates afterwards lie above the band.
    background_Label = PartEditorFrame::buildPage(this);
}

SetBarCodePartWidget::~SetBarCodePartWidget() = default;

void SetBarCodePartWidget::setAIVisible(bool on)
{
    // The part is passed so that hiding the row can empty its marker.
    m_aiRow->setShown(on, m_part);
}

void SetBarCodePartWidget::creatAI_LineEdit_EditingFinished()
{
    if (!m_part) {
        refuseWithoutPart();
        return;
    }
    // The row sets the identifier itself; no signal is sent from here.
    m_aiRow->build();
}

void SetBarCodePartWidget::creatAI_ComboBox_Changed()
{
    // Without a part this slot stays silent, since it also fires when the choice is set by code.
    if (!m_part)
        return;
    bool set = false;
    // set records whether applyCurrent() changed the part; if the change is refused, the row is
    // loaded again from the unchanged part.
    if (!changePart<ComBarCodePart>([this, &set](ComBarCodePart &p) { set = m_aiRow->applyCurrent(&p); })) {
        m_aiRow->load(*m_part);
        return;
    }
    if (set)
        emit updateBarCode();
}

ComBarCodePart *SetBarCodePartWidget::heldPart() const
{
    return m_part;
}

void SetBarCodePartWidget::holdPart(ComBarCodePart *part)
{
    // Handing in the same part again does not reload the fields and so keeps anything typed.
    if (part == m_part)
        return;
    m_part = part;
    if (part)
        setParam();
}

AiIdentifierRow &SetBarCodePartWidget::createAiRow(AiIdentifierRow::EditSize editSize)
{
    m_aiRow = std::make_unique<AiIdentifierRow>(this, tr("标识符:"), tr("新增"), editSize);
    // Unlike activated, currentIndexChanged also fires when code sets the index.
    connect(m_aiRow->comboBox(), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SetBarCodePartWidget::creatAI_ComboBox_Changed);
    connect(m_aiRow->lineEdit(), &QLineEdit::editingFinished, this,
            &SetBarCodePartWidget::creatAI_LineEdit_EditingFinished);
    return *m_aiRow;
}

void SetBarCodePartWidget::loadAiRow()
{
    if (m_part)
        m_aiRow->load(*m_part);
}

void SetBarCodePartWidget::createButtonRow(const QList<IconPushButton *> &extra)
{
    return_Button = addButton(tr("返回"), QStringLiteral("return_Button"));
    enter_Button = addButton(tr("确定"), QStringLiteral("enter_Button"));
    delete_Button = addButton(tr("删除"), QStringLiteral("delete_Button"));
    ShowText_Button = addButton(tr("可见码"), QStringLiteral("ShowText_Button"));
    PartEditorFrame::placeButtonRow(QList<IconPushButton *> {return_Button, enter_Button, delete_Button}
                                    + extra + QList<IconPushButton *> {ShowText_Button});
    // The refusal count taken before finishTyping() shows whether applying the unfinished entry
    // was refused; any refusal keeps the editor open without calling confirmEdit().
    connect(enter_Button, &IconPushButton::clicked, this, [this] {
        // A number still being typed is applied first, as leaving its entry
        // would; refused, the editor stays open on it.
        const int refusals = m_refusals;
        NumberEntry::finishTyping(this);
        if (m_refusals == refusals && confirmEdit())
            emit entered();
    });
}

IconPushButton *SetBarCodePartWidget::addButton(const QString &text, const QString &objectName)
{
    return PartEditorFrame::addButton(this, text, objectName);
}

bool SetBarCodePartWidget::partChangeFits(const std::function<void(ComBarCodePart &)> &change)
{
    const DevParam *hub = this->hub();
    EditMesg *mesg = hub ? hub->editMesg() : nullptr;
    // With no hub, no open message or no part, nothing is tried and the change is allowed.
    if (!mesg || !m_part)
        return true;
    QString reason;
    if (mesg->partChangeFits(m_part, change, &reason))
        return true;
    // Counted so that the "确定" handler can tell that a refusal happened while typing was being
    // finished.
    ++m_refusals;
    MessageBox::warning(this, tr("信息编辑"), tr("无法修改") + QLatin1Char('\n') + reason, QDialogButtonBox::Ok,
                        QDialogButtonBox::Ok);
    return false;
}

void SetBarCodePartWidget::refuseWithoutPart(const QString &text)
{
    // An empty text stands for the general prompt; editors pass their own where they have one.
    PartEditorFrame::refuseWithoutPart(this, text.isEmpty() ? tr("请您选择需要编辑的模块。") : text);
}
