/*
 * Edits a barcode element. The panel holds a content list of part entries, the barcode settings in
 * paged groups, and the part editors owned by BarCodePartPages. Releasing a content entry selects
 * that part and switches the interface to its editor page; the editors report back through
 * BarCodePartPages signals, which re-encode, remove the part or return here. Settings changes go
 * through applySetting, which snapshots the encoder, applies the change, checks that the open
 * message still fits, and restores the snapshot if it does not. After encoding, the element's
 * pixmap is redrawn.
 */
#include "barcode_editors/SetBarCodeWidget.h"

#include "barcode_editors/BarCodeContentList.h"
#include "barcode_editors/BarCodePartPages.h"
#include "barcode_editors/BarCodeSettings.h"
#include "editor/EditorHost.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/FontRegistry.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/VirLineEdit.h"

#include <QGridLayout>
#include <QJsonObject>

#include <algorithm>

SetBarCodeWidget::SetBarCodeWidget(QWidget *parent)
    : SetParentWidget(parent)
    , m_fontFamilies(&FontRegistry::families)
{
    // Without a parent until the layout adopts it.
    m_contentList = new BarCodeContentList;
    // The x and y labels and entries are handed over, so BarCodeSettings places them with its own
    // controls.
    m_settings = new BarCodeSettings(this, {x_Label, x_LineEdit}, {y_Label, y_LineEdit});

    other_Button = addButton(tr("其他\n属性"), QStringLiteral("other_Button"));
    createButtonRow({other_Button}, true);
    // layOut uses m_contentList and m_settings, so both must exist before this call.
    layOut();

    m_partPages = new BarCodePartPages(this);
    textPartWidget = m_partPages->textEditor();
    timePartWidget = m_partPages->timeEditor();
    numPartWidget = m_partPages->numEditor();
    randomPartWidget = m_partPages->randomEditor();
    fieldPartWidget = m_partPages->fieldEditor();
    dataPartWidget = m_partPages->dataEditor();

    // showSettingsGroup needs a held model, so at construction it shows nothing until setParam.
    settingsPage = 0;
    showSettingsGroup(settingsPage);
    connectControls();
}

SetBarCodeWidget::~SetBarCodeWidget() = default;

void SetBarCodeWidget::setFontFamilies(std::function<QStringList()> families)
{
    m_fontFamilies = std::move(families);
}

void SetBarCodeWidget::layOut()
{
    auto *outer = new QGridLayout(this);
    // The content list spans row 0, columns 1 to 8; the settings take rows 7 to 9 of the same
    // columns.
    outer->addWidget(m_contentList, 0, 1, 1, 8);
    m_settings->addTo(outer, 7, 1, 3, 8);
    outer->setContentsMargins(0, 0, 40, 80);
    outer->setSpacing(0);
}

void SetBarCodeWidget::connectControls()
{
    m_settings->connectTo(this);
    // Entry i of the content list connects to released[i], so this order must match the entries'
    // indexes.
    void (SetBarCodeWidget::*const released[BarCodeContentList::Entries])() = {
        &SetBarCodeWidget::bCContent_LineEdit0_MouseRelease, &SetBarCodeWidget::bCContent_LineEdit1_MouseRelease,
        &SetBarCodeWidget::bCContent_LineEdit2_MouseRelease, &SetBarCodeWidget::bCContent_LineEdit3_MouseRelease,
        &SetBarCodeWidget::bCContent_LineEdit4_MouseRelease, &SetBarCodeWidget::bCContent_LineEdit5_MouseRelease,
        &SetBarCodeWidget::bCContent_LineEdit6_MouseRelease,
    };
    for (int i = 0; i < BarCodeContentList::Entries; ++i)
        connect(m_contentList->entry(i), &VirLineEdit::mouseRelease, this, released[i]);
    connect(other_Button, &IconPushButton::clicked, this, &SetBarCodeWidget::other_Button_Clicked);

    connect(m_partPages, &BarCodePartPages::returnClicked, this, &SetBarCodeWidget::return_Button_Clicked);
    connect(m_partPages, &BarCodePartPages::deleteClicked, this, &SetBarCodeWidget::delete_Button_Clicked);
    connect(m_partPages, &BarCodePartPages::showTextClicked, this, &SetBarCodeWidget::ShowText_Button_Clicked);
    // Any part editor's change re-encodes through updateBarCodeModule.
    connect(m_partPages, &BarCodePartPages::partChanged, this, &SetBarCodeWidget::updateBarCodeModule);
}

int SetBarCodeWidget::panelType() const
{
    return ComParentModule::BarCodeType;
}

void SetBarCodeWidget::showError()
{
    if (ComBarCodeModule *model = heldModel<ComBarCodeModule>())
        m_settings->showError(model->encoder().errorLine());
}

void SetBarCodeWidget::encode(ErrorLine line)
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    // generate re-encodes from the parts and updatePixmap redraws the element. With Keep, the
    // error line shown stays as it was.
    model->generate();
    editModule()->updatePixmap(false);
    if (line == ErrorLine::Refresh)
        showError();
}

template <typename Apply>
bool SetBarCodeWidget::applySetting(Apply apply)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return false;
    // Stored once (a setting may ask first), but neither encoded nor drawn
    // before the open message is known to take it: a symbol or glyph set it
    // could not draw puts the settings back as they were.
    ComMZint &enc = model->encoder();
    // The JSON snapshot and the changed flag are taken before apply, so a refusal restores both. A
    // module that was unchanged before stays unchanged.
    const QJsonObject before = enc.toJson(true);
    const bool changedBefore = enc.isChanged();
    // Entry size before the change, so tellIfPastSend can compare it afterwards.
    const qint64 entryBefore = heldEntryBytes();
    const BarCodeSettings::Change change = apply(*m_settings, enc);
    QString reason;
    // wouldFit gets a no-op because the setting is already in the encoder; the check tests the
    // module as it now stands.
    if (change != BarCodeSettings::Change::None && !wouldFit([](ComParentModule &) {}, &reason)) {
        // Put back before anything else runs (the box waits for the operator).
        enc.fromJson(before);
        if (!changedBefore)
            enc.clearChanged();
        // Reloads the controls from the restored encoder so they stop showing the refused value.
        showSettings(*model);
        refuseChange(reason);
        return false;
    }
    switch (change) {
    case BarCodeSettings::Change::None:
        break;
    case BarCodeSettings::Change::Encode:
        encode(ErrorLine::Refresh);
        break;
    case BarCodeSettings::Change::EncodeKeepError:
        encode(ErrorLine::Keep);
        break;
    }
    // A logo chosen is carried in the message.
    if (change != BarCodeSettings::Change::None)
        tellIfPastSend(entryBefore);
    return true;
}

bool SetBarCodeWidget::isGs1Symbology() const
{
    return m_settings->isGs1Symbology();
}

void SetBarCodeWidget::showSettingsGroup(int page)
{
    if (const ComBarCodeModule *model = heldModel<ComBarCodeModule>())
        m_settings->showGroup(page, *model);
}

void SetBarCodeWidget::clearParam()
{
    m_contentList->clear();
    m_settings->clear();
}

void SetBarCodeWidget::setParam()
{
    // No element is refused with a box; an element of another kind just returns.
    if (!editModule()) {
        refuseWithoutSelection();
        return;
    }
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;

    updateContentList();
    // Releases the part editors, so no page keeps a part from the previous load.
    resetPartEditors();

    showPosition(model->x(), model->y());
    // If the logo list cannot be filled, the settings group shown stays as it was.
    if (!showSettings(*model))
        return;
    // Each load returns to the first settings group.
    settingsPage = 0;
    showSettingsGroup(settingsPage);
}

bool SetBarCodeWidget::showSettings(const ComBarCodeModule &model)
{
    const ComMZint &enc = model.encoder();
    m_settings->fillLists(model);
    m_settings->load(enc, m_fontFamilies ? m_fontFamilies() : QStringList());
    if (!m_settings->fillLogoList(enc))
        return false;
    m_settings->loadSizes(enc);
    return true;
}

bool SetBarCodeWidget::setEditModule(ParentEditModule *module)
{
    // Only a different element resets the part editors.
    const bool changed = SetParentWidget::setEditModule(module);
    if (changed)
        resetPartEditors();
    return changed;
}

bool SetBarCodeWidget::confirmEdit()
{
    const ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    // An encoder that is not refused lets the edit close. A refused one keeps the editor open and
    // shows its error line both in the settings and in a box.
    if (!model || !model->encoder().isRefused())
        return true;
    showError();
    MessageBox::warning(this, tr("信息编辑"),
                        tr("条码无法生成，信息未保存：\n") + model->encoder().errorLine(), QDialogButtonBox::Ok,
                        QDialogButtonBox::Ok);
    return false;
}

void SetBarCodeWidget::updateContentList()
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    // Whether the symbology is EAN-13 is passed along with the parts.
    m_contentList->showParts(model->parts(), BarCodeSettings::isEan13(model->encoder().symbol()));
    resetPartEditors();
}

void SetBarCodeWidget::highlightContentEdit(int index)
{
    m_contentList->highlight(index);
}

void SetBarCodeWidget::resetPartEditors()
{
    // Index Entries lies past every entry (0 to Entries - 1). hand(nullptr) leaves the part pages
    // without a part.
    highlightContentEdit(BarCodeContentList::Entries);
    m_partPages->hand(nullptr);
}

void SetBarCodeWidget::selectPart(ComBarCodePart *p)
{
    m_contentList->highlightPart(p);
    m_partPages->hand(p);
}

void SetBarCodeWidget::openPartPage(int type)
{
    const int page = m_partPages->pageCode(type);
    // A type whose page code is 0 opens nothing.
    if (page == 0)
        return;
    // The identifier row shows only when the symbology is GS1.
    m_partPages->setAIVisible(type, isGs1Symbology());
    emit interfasceSwitcher(Interface_enum(page));
}

void SetBarCodeWidget::removeCurrentPart()
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    // A negative type means no editor holds a part.
    const int type = m_partPages->editingType();
    if (type < 0)
        return;
    // Out of the list now and marked as a change of the message; the part
    // itself, and any text element bound to it, go when the event loop next
    // runs.
    model->removePart(m_partPages->part(type));
    m_partPages->release(type);
}

void SetBarCodeWidget::contentEntryReleased(int i)
{
    ComBarCodePart *part = m_contentList->partAt(i);
    // Both an element without a barcode open and an entry without a part are refused.
    if (!editModule() || !part) {
        refuseWithoutSelection();
        return;
    }
    // The page of that part is open already.
    if (m_contentList->isSelected(i))
        return;
    selectPart(part);
    openPartPage(part->type());
}

void SetBarCodeWidget::bCContent_LineEdit0_MouseRelease()
{
    contentEntryReleased(0);
}

void SetBarCodeWidget::bCContent_LineEdit1_MouseRelease()
{
    contentEntryReleased(1);
}

void SetBarCodeWidget::bCContent_LineEdit2_MouseRelease()
{
    contentEntryReleased(2);
}

void SetBarCodeWidget::bCContent_LineEdit3_MouseRelease()
{
    contentEntryReleased(3);
}

void SetBarCodeWidget::bCContent_LineEdit4_MouseRelease()
{
    contentEntryReleased(4);
}

void SetBarCodeWidget::bCContent_LineEdit5_MouseRelease()
{
    contentEntryReleased(5);
}

void SetBarCodeWidget::bCContent_LineEdit6_MouseRelease()
{
    contentEntryReleased(6);
}

void SetBarCodeWidget::iContent_ComboBox_Activated(int index)
{
    // Item 0 inserts nothing.
    if (index == 0)
        return;
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    const int n = model->parts().size();
    // A full list adds nothing. This is the only path that passes true to resetInsert.
    if (n >= ComBarCodeModule::MaxParts) {
        m_settings->resetInsert(true);
        return;
    }
    const int type = m_settings->insertType();
    // The new part's data in the barcode, tried on a copy first.
    const bool fits = changeFits([type](ComParentModule &trial) {
        auto &copy = static_cast<ComBarCodeModule &>(trial);
        if (copy.addPart(type))
            copy.generate();
    });
    // The real model gets the part only when the trial fits and addPart succeeds.
    if (!fits || !model->addPart(type)) {
        m_settings->resetInsert(false);
        return;
    }
    encode(ErrorLine::Refresh);
    updateContentList();
    // The new part sits at index n, the old count. Example: with 2 parts it lands at entry 2.
    selectPart(m_contentList->partAt(n));
    openPartPage(type);
    m_settings->resetInsert(false);
}

void SetBarCodeWidget::symbol_ComboBox_Activated(int)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    // The separator chosen before applies to a GS1 Data Matrix.
    if (m_settings->applySymbol(model->encoder()))
        gs_separator_ComboBox_Activated(m_settings->separatorIndex());
    showSettingsGroup(settingsPage);
    // Another symbology starts with an empty content list, even the same one
    // chosen again.
    model->clearParts();
    // The reload shows the error of the encoding before the change; the new
    // one is seen at the next setting.
    setParam();
    encode(ErrorLine::Keep);
}

void SetBarCodeWidget::gs_separator_ComboBox_Activated(int)
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    // Also called from symbol_ComboBox_Activated after that handler has checked the model.
    m_settings->applySeparator(model->encoder());
    encode(ErrorLine::Keep);
}

void SetBarCodeWidget::size_ComboBox_Activated(int index)
{
    applySetting([index](BarCodeSettings &s, ComMZint &enc) { return s.applySize(enc, index); });
}

void SetBarCodeWidget::pDotSize_SpinBox_valueChanged(double value)
{
    applySetting([value](BarCodeSettings &s, ComMZint &enc) { return s.applyDotSize(enc, value); });
}

void SetBarCodeWidget::height_LineEdit_VirEnter()
{
    applySetting([](BarCodeSettings &s, ComMZint &enc) { return s.applyHeight(enc); });
}

void SetBarCodeWidget::direction_ComboBox_Activated(int index)
{
    applySetting([index](BarCodeSettings &s, ComMZint &enc) { return s.applyDirection(enc, index); });
}

void SetBarCodeWidget::borderStyle_ComboBox_Activated(int index)
{
    applySetting([index](BarCodeSettings &s, ComMZint &enc) { return s.applyBorderStyle(enc, index); });
}

void SetBarCodeWidget::inverse_ComboBox_Activated(int index)
{
    applySetting([index](BarCodeSettings &s, ComMZint &enc) { return s.applyInverse(enc, index); });
}

void SetBarCodeWidget::border_LineEdit_VirEnter()
{
    // fillEmptyBorder runs before applySetting, so the value it writes is the one applied.
    m_settings->fillEmptyBorder();
    applySetting([](BarCodeSettings &s, ComMZint &enc) { return s.applyBorder(enc); });
}

void SetBarCodeWidget::whitespace_LineEdit_VirEnter()
{
    applySetting([](BarCodeSettings &s, ComMZint &enc) { return s.applyWhitespace(enc); });
}

void SetBarCodeWidget::stretchType_ComboBox_Activated(int index)
{
    // A refused stretch returns before the letter spacing is touched.
    if (!applySetting([index](BarCodeSettings &s, ComMZint &enc) { return s.applyStretch(enc, index); }))
        return;
    // Stretched glyphs take no extra spacing; the box's handler stores it.
    if (index == 0)
        m_settings->clearLetterSpacing();
}

void SetBarCodeWidget::letterSpacing_SpinBox_valueChanged(int value)
{
    applySetting([value](BarCodeSettings &s, ComMZint &enc) { return s.applyLetterSpacing(enc, value); });
}

void SetBarCodeWidget::letterAlignment_ComboBox_Activated(int index)
{
    applySetting([index](BarCodeSettings &s, ComMZint &enc) { return s.applyLetterAlignment(enc, index); });
}

void SetBarCodeWidget::hideText_ComboBox_Activated(int index)
{
    applySetting([index](BarCodeSettings &s, ComMZint &enc) { return s.applyHideText(enc, index); });
}

void SetBarCodeWidget::fontSize_LineEdit_VirEnter()
{
    // Without a hub, EditorHost's sheet height is passed instead.
    const int sheetHeight = hub() ? hub()->sheetHeight() : EditorHost::sheetHeightDots();
    applySetting([sheetHeight](BarCodeSettings &s, ComMZint &enc) { return s.applyFontSize(enc, sheetHeight); });
}

void SetBarCodeWidget::family_ComboBox_Activated(int)
{
    applySetting([](BarCodeSettings &s, ComMZint &enc) { return s.applyFamily(enc); });
}

void SetBarCodeWidget::fault_ComboBox_Activated(int index)
{
    applySetting([index](BarCodeSettings &s, ComMZint &enc) { return s.applyFault(enc, index); });
}

void SetBarCodeWidget::logofile_ComboBox_Activated(int)
{
    applySetting([](BarCodeSettings &s, ComMZint &enc) { return s.applyLogo(enc); });
}

void SetBarCodeWidget::other_Button_Clicked()
{
    // The counter only grows here; setParam puts it back to 0.
    ++settingsPage;
    showSettingsGroup(settingsPage);
}

void SetBarCodeWidget::return_Button_Clicked()
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    // Encodes from the parts as they now stand before reloading and returning to the barcode page.
    encode(ErrorLine::Keep);
    setParam();
    emit interfasceSwitcher(Page_BarCode);
}

void SetBarCodeWidget::delete_Button_Clicked()
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    // The part leaves the list before encoding, so the barcode is generated without it.
    removeCurrentPart();
    encode(ErrorLine::Keep);
    setParam();
    emit interfasceSwitcher(Page_BarCode);
}

void SetBarCodeWidget::updateBarCodeModule()
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    model->updateCode();
    editModule()->updatePixmap(false);
}

void SetBarCodeWidget::ShowText_Button_Clicked()
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    const QList<ComBarCodePart *> &parts = model->parts();
    // Only indexes that exist in both the part list and the content list are searched, and only
    // the first selected part is sent.
    const int n = std::min(int(parts.size()), int(BarCodeContentList::Entries));
    for (int i = 0; i < n; ++i) {
        if (m_contentList->isSelected(i)) {
            emit showTextClicked(editModule(), parts.at(i));
            return;
        }
    }
}

void SetBarCodeWidget::formGS1TextBack_Clicked(ParentEditModule *module)
{
    Q_UNUSED(module)
}
