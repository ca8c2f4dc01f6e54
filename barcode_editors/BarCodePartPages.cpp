/*
 * Builds one editor widget per barcode part type and a table, m_editors, indexed by
 * ComBarCodePart::Type. Each entry holds the editor's page code and three callables that read the
 * editor's part, hand it a part, and show or hide its identifier row. hand(), pageCode(),
 * setAIVisible(), part(), release() and editingType() all go through this table, so the panel
 * never needs an editor's concrete class. The buttons and change signal of every editor are
 * forwarded as this object's signals. The random type has a table entry, but with no page code and
 * a part getter that always answers null.
 */
#include "barcode_editors/BarCodePartPages.h"

#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeRdWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "message/ComBarCodeDatabasePart.h"
#include "message/ComBarCodeFieldPart.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarCodeRandomPart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarCodeTimePart.h"
#include "widgets/ChildPage.h"
#include "widgets/IconPushButton.h"
#include "widgets/Interface_enum.h"

namespace {

// The part editors leave the panel's top row (the content list) in sight.
const QPoint kPartEditorPos(0, 40);

} // namespace

BarCodePartPages::BarCodePartPages(QWidget *panel)
    : QObject(panel)
{
    // Each editor is made as a hidden page of the panel at the same position; only the one the
    // main window shows is seen.
    m_text = addHiddenPage<SetBarCodeTeWidget>(panel, kPartEditorPos);
    m_time = addHiddenPage<SetBarCodeTiWidget>(panel, kPartEditorPos);
    m_num = addHiddenPage<SetBarCodeNuWidget>(panel, kPartEditorPos);
    m_random = addHiddenPage<SetBarCodeRdWidget>(panel, kPartEditorPos);
    m_field = addHiddenPage<SetBarCodeFdWidget>(panel, kPartEditorPos);
    m_data = addHiddenPage<SetBarCodeVaWidget>(panel, kPartEditorPos);

    // Each call fills the table slot of its own type, so the order of these calls does not matter;
    // the Part argument fixes the cast that setPart() applies.
    addPartEditor<SetBarCodeTeWidget, ComBarCodeTextPart>(ComBarCodePart::TextType, m_text, Page_BarCodeText);
    addPartEditor<SetBarCodeFdWidget, ComBarCodeFieldPart>(ComBarCodePart::FieldType, m_field, Page_BarCodeField);
    addPartEditor<SetBarCodeTiWidget, ComBarCodeTimePart>(ComBarCodePart::TimeType, m_time, Page_BarCodeTime);
    addPartEditor<SetBarCodeNuWidget, ComBarCodeNumPart>(ComBarCodePart::NumType, m_num, Page_BarCodeNum);
    // The data-file editor takes any part and holds one of its own kind only.
    addPartEditor<SetBarCodeVaWidget, ComBarCodePart>(ComBarCodePart::DatabaseType, m_data, Page_BarCodeData);

    // A random part has no page: its editor holds nothing.
    PartEditor &random = m_editors[ComBarCodePart::RandomType];
    // Answers null, so editingType() never reports random and part() on the random type is always
    // null; setPart() still reaches the editor.
    random.part = [] { return nullptr; };
    random.setPart = [this](ComBarCodePart *p) { m_random->setPart(static_cast<ComBarCodeRandomPart *>(p)); };
    random.setAIVisible = [](bool) {};
    // No "可见码" button to forward; the random editor's "确定" goes straight from the button's
    // clicked() to returnClicked().
    connectButtons(m_random->returnButton(), m_random->deleteButton(), nullptr);
    connect(m_random->enterButton(), &IconPushButton::clicked, this, &BarCodePartPages::returnClicked);
    connect(m_random, &SetBarCodeRdWidget::updateBarCode, this, &BarCodePartPages::partChanged);
}

BarCodePartPages::~BarCodePartPages() = default;

// Fills the table slot of type; each callable captures the concrete editor, so all slots can be
// stored under one signature.
template <typename Editor, typename Part>
void BarCodePartPages::addPartEditor(int type, Editor *editor, int pageCode)
{
    // Not range-checked here: type must be below 6, the table's size.
    PartEditor &e = m_editors[size_t(type)];
    e.pageCode = pageCode;
    e.part = [editor]() -> ComBarCodePart * { return editor->part(); };
    // Only a part of the editor's own type, or null, is handed over.
    e.setPart = [editor](ComBarCodePart *p) { editor->setPart(static_cast<Part *>(p)); };
    e.setAIVisible = [editor](bool on) { editor->setAIVisible(on); };
    connectButtons(editor->returnButton(), editor->deleteButton(), editor->showTextButton());
    // A refused "确定" keeps the editor, and what was typed into it, open.
    connect(editor, &Editor::entered, this, &BarCodePartPages::returnClicked);
    connect(editor, &Editor::updateBarCode, this, &BarCodePartPages::partChanged);
}

void BarCodePartPages::connectButtons(IconPushButton *returnButton, IconPushButton *deleteButton,
                                      IconPushButton *showText)
{
    connect(returnButton, &IconPushButton::clicked, this, &BarCodePartPages::returnClicked);
    connect(deleteButton, &IconPushButton::clicked, this, &BarCodePartPages::deleteClicked);
    if (showText)
        connect(showText, &IconPushButton::clicked, this, &BarCodePartPages::showTextClicked);
}

// The range check behind every public lookup: a negative or too large type gives null, which
// pageCode(), setAIVisible(), part() and release() turn into 0, nothing, null and nothing.
const BarCodePartPages::PartEditor *BarCodePartPages::editor(int type) const
{
    if (type < 0 || type >= int(m_editors.size()))
        return nullptr;
    return &m_editors[size_t(type)];
}

// A null p gives type -1, which matches no slot, so every editor is handed null. Example: a time
// part reaches only the time editor; the other five are handed null.
void BarCodePartPages::hand(ComBarCodePart *p)
{
    const int type = p ? p->type() : -1;
    for (int t = 0; t < int(m_editors.size()); ++t)
        m_editors[size_t(t)].setPart(t == type ? p : nullptr);
}

int BarCodePartPages::pageCode(int type) const
{
    const PartEditor *e = editor(type);
    return e ? e->pageCode : 0;
}

void BarCodePartPages::setAIVisible(int type, bool on)
{
    if (const PartEditor *e = editor(type))
        e->setAIVisible(on);
}

// Checked in the fixed order text, time, number, field, data file, with random left out: when two
// editors hold parts, the earlier one in this list wins.
int BarCodePartPages::editingType() const
{
    for (int type : {ComBarCodePart::TextType, ComBarCodePart::TimeType, ComBarCodePart::NumType,
                     ComBarCodePart::FieldType, ComBarCodePart::DatabaseType}) {
        if (m_editors[size_t(type)].part())
            return type;
    }
    return -1;
}

ComBarCodePart *BarCodePartPages::part(int type) const
{
    const PartEditor *e = editor(type);
    return e ? e->part() : nullptr;
}

void BarCodePartPages::release(int type)
{
    if (const PartEditor *e = editor(type))
        e->setPart(nullptr);
}
