/*
 * Builds and serves the barcode panel's settings controls. build() makes every label and control
 * on the panel, addTo() places them in one grid where several controls share a cell, and
 * showGroup() shows one group at a time, chosen by the panel's page and the barcode's kind. The
 * fill and load methods copy an encoder's (ComMZint) state into the controls. Each apply method
 * writes one control's value back into the encoder and returns a Change that tells the caller
 * whether to encode again. m_settings pairs every label with its control, including the two
 * position pairs the caller gives, and is the list that showGroup() walks.
 */
#include "barcode_editors/BarCodeSettings.h"

#include "editor/EditorHost.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ElementLimits.h"
#include "model/WorkPaths.h"
#include "widgets/ElidingComboBox.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// Every combo box and number entry made here gets this size unless it is widened afterwards, as
// the symbol box is.
const QSize kControlSize(120, 30);

// The panel's own item codes for the two Data Matrix entries; the element
// stores both as symbology 71 and tells them apart by its dataMatrixFlag.
constexpr int kDataMatrixItem = 256;
// 257 is kDataMatrixItem + 1, so fillSymbolList() finds the GS1 entry by adding a dataMatrixFlag
// of 1 to 256; a flag of 0 finds the plain entry.
constexpr int kGs1DataMatrixItem = 257;
// The element's symbology for both Data Matrix entries; the list carries 256 or 257 instead, and
// applySymbol() maps either one back to 71.
constexpr int kDataMatrix = 71;
constexpr int kQrCode = 58;
// GS1-128 is stored under its own number, unlike GS1 Data Matrix, so isGs1Symbology() can test it
// directly.
constexpr int kGs1_128 = 16;
// Set by applySymbol() with the GS1 Data Matrix entry; every other entry sets input mode 0.
constexpr int kGs1InputMode = 2;
// The library's GS1 separator flag of output_options (GS instead of FNC1).
constexpr int kGsSeparatorFlag = 0x200;

// Limits of the entries; a value beyond them is written back limited.
constexpr int kMaxCodeHeight = 600;
// The shared limit of the border and side white-space entries.
constexpr int kMaxBorder = 16;
// The largest font pixel size above the sheet height that the program offers.
constexpr int kFontSizeAboveSheet = 100;
// What the four characters of the font size entry stood for below 0; above,
// the sheet's height + 100 holds it.
constexpr int kLowestFontSize = -999;

// A list entry: the name shown and the integer kept as the combo box's item data.
struct SymbolItem
{
    const char *text;
    int data;
};

// Two-dimensional symbologies, for elements of symbol kind 2.
const SymbolItem k2DSymbols[] = {
    {"QRcode", kQrCode},          {"DataMatrix", kDataMatrixItem}, {"MicroQRcode", 97},
    {"PDF417", 55},               {"PDF417TRUNC", 56},             {"MICROPDF417", 84},
    {"GS1-DataMatrix", kGs1DataMatrixItem},
};

// Linear and stacked symbologies, for kinds 1 and 3; 201 is the EAN-13
// variant and 202-204 Code 128 held to one code set.
const SymbolItem kLinearSymbols[] = {
    {"CODE11", 1},     {"C25INTER", 3},        {"CODE39", 8},  {"EXCODE39", 9}, {"EAN13", 13},  {"EAN13x", 201},
    {"CODE128", 20},   {"CODE128A", 202},      {"CODE128B", 203}, {"CODE128C", 204}, {"CODE16K", 23},
    {"CODE49", 24},    {"CODE93", 25},         {"Flattermarken", 28}, {"UPCA", 34}, {"UPCE", 37},
    {"EAN14", 72},     {"VIN", 73},            {"NVE18", 75},  {"ITF-14", 89},  {"GS1-128", kGs1_128},
};

// Data Matrix sizes in the library's order of option_2 (1-30).
const char *const kDataMatrixSizes[] = {
    "10x10",   "12x12", "14x14", "16x16", "18x18", "20x20", "22x22", "24x24", "26x26", "32x32",
    "36x36",   "40x40", "44x44", "48x48", "52x52", "64x64", "72x72", "80x80", "88x88", "96x96",
    "104x104", "120x120", "132x132", "144x144", "8x18", "8x32", "12x26", "12x36", "16x36", "16x48",
};

// A template, so the eliding box can be made the same way; each box gets the panel as its parent
// and the shared size.
template <class Box = QComboBox>
Box *newComboBox(QWidget *panel, const char *objectName, const QStringList &items)
{
    auto *box = new Box(panel);
    box->setObjectName(QLatin1String(objectName));
    box->setFixedSize(kControlSize);
    box->addItems(items);
    return box;
}

// An entry of whole numbers, every digit typed; a number past lowest..
// highest, or past range() where given, is held at the end it passed when
// the entry is finished.
VirLineEdit *newNumberEdit(QWidget *panel, const char *objectName, const QString &text, int lowest, int highest,
                           NumberEntry::Range range = nullptr)
{
    auto *edit = new VirLineEdit(panel, 2);
    edit->setObjectName(QLatin1String(objectName));
    edit->setFixedSize(kControlSize);
    edit->setText(text);
    // When range is given it supplies the bounds as a function, so they can follow the sheet
    // height, as the font size entry's bounds do.
    NumberEntry *number = NumberEntry::whole(edit, lowest, highest)
                              ->titled(QCoreApplication::translate("SetBarCodeWidget", "信息编辑"));
    if (range)
        number->following(std::move(range));
    return edit;
}

// The entry's number held to lower..upper and written back; an empty
// entry counts as 0 and stays empty, a lone "-" as 0.
int limitedEntry(VirLineEdit *edit, int lower, int upper)
{
    // Left empty, so a cleared entry stays blank on the panel while the caller stores 0.
    if (edit->text().isEmpty())
        return 0;
    // With no number in the entry, 0 brought into lower..upper is used; "25" with 0..16 gives 16,
    // which is then written back.
    const int value = NumberEntry::held(edit, lower, upper).value_or(std::clamp(0, lower, upper));
    edit->setText(QString::number(value));
    return value;
}

} // namespace

// x and y are the caller's position pairs: they join m_settings and the grid, and clear() empties
// them, so their controls must be VirLineEdit.
BarCodeSettings::BarCodeSettings(QWidget *panel, Setting x, Setting y)
    : QObject(panel)
    , m_panel(panel)
    , m_x(x)
    , m_y(y)
{
    build();
}

BarCodeSettings::~BarCodeSettings() = default;

// 201 is the EAN13x entry of the linear list.
bool BarCodeSettings::isEan13(int symbology)
{
    return symbology == 13 || symbology == 201;
}

void BarCodeSettings::build()
{
    QWidget *panel = m_panel;
    // Starts with the missing-file text; load() replaces it with the encoder's error line each
    // time.
    error_Label = new QLabel(tr("当前文件不存在!"), panel);
    error_Label->setObjectName(QStringLiteral("error_Label"));
    // Red through the palette in every colour group and through the style sheet, so the text stays
    // red when the panel is inactive or disabled.
    QPalette red = error_Label->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        red.setColor(group, QPalette::WindowText, QColor(255, 0, 0));
    error_Label->setPalette(red);
    error_Label->setStyleSheet(QStringLiteral("color:rgb(255,0,0)"));

    const auto label = [panel](const QString &text, const char *objectName) {
        auto *l = new QLabel(text, panel);
        l->setObjectName(QLatin1String(objectName));
        return l;
    };

    symbol_Label = label(tr("条码类型"), "symbol_Label");
    // Two starting entries only; fillLists() clears them and fills the list for the barcode's
    // kind.
    symbol_ComboBox = newComboBox(panel, "symbol_ComboBox", {});
    // Wide enough for the longest symbology, "GS1-DataMatrix".
    symbol_ComboBox->setFixedWidth(175);
    symbol_ComboBox->addItem(QStringLiteral("QRcode"), kQrCode);
    symbol_ComboBox->addItem(QStringLiteral("DataMatrix"), kDataMatrix);

    iContent_Label = label(tr("插入内容"), "iContent_Label");
    // Index 0 is "无" with no item data; the entries after it carry their part type.
    iContent_ComboBox = newComboBox(panel, "iContent_ComboBox", {tr("无")});
    iContent_ComboBox->addItem(tr("文本"), int(ComBarCodePart::TextType));
    iContent_ComboBox->addItem(tr("时间"), int(ComBarCodePart::TimeType));
    iContent_ComboBox->addItem(tr("序号"), int(ComBarCodePart::NumType));
    iContent_ComboBox->addItem(tr("本地文件"), int(ComBarCodePart::DatabaseType));
    iContent_ComboBox->addItem(tr("字段"), int(ComBarCodePart::FieldType));

    pDotSize_Label = label(tr("线条宽度"), "pDotSize_Label");
    pDotSize_SpinBox = new MDoubleSpinBox(panel);
    pDotSize_SpinBox->setObjectName(QStringLiteral("pDotSize_SpinBox"));
    pDotSize_SpinBox->setFixedSize(kControlSize);
    pDotSize_SpinBox->setDecimals(1);
    // One decimal with steps of 0.1, matching applyDotSize(), which compares in tenths.
    pDotSize_SpinBox->setRange(0.1, 800);
    pDotSize_SpinBox->setSingleStep(0.1);
    pDotSize_SpinBox->setValue(0.1);
    pDotSize_SpinBox->setFlag(false);
    // The barcode takes the value the operator ends with (Return, the focus
    // leaving, a step of the buttons), not each digit on the way, each of
    // which would be encoded and checked against the message's bounds: so
    // does every MDoubleSpinBox and MSpinBox.
    pDotSize_SpinBox->numberEntry()->titled(QCoreApplication::translate("SetBarCodeWidget", "信息编辑"));

    height_Label = label(tr("条码高度"), "height_Label");
    // Starts at "0"; the same 0 to 600 bounds hold here and in applyHeight().
    height_LineEdit = newNumberEdit(panel, "height_LineEdit", QStringLiteral("0"), 0, kMaxCodeHeight);
    size_Label = label(tr("条码尺寸"), "size_Label");
    size_ComboBox = newComboBox(panel, "size_ComboBox", {});

    direction_Label = label(tr("条码方向"), "direction_Label");
    // Index × 90 is the angle applyDirection() stores: index 2 gives 180.
    direction_ComboBox = newComboBox(panel, "direction_ComboBox", {"0", "90", "180", "270"});
    borderStyle_Label = label(tr("边框样式"), "borderStyle_Label");
    // Index × 2 is the output option applyBorderStyle() stores: 1 gives 2 and 2 gives 4.
    borderStyle_ComboBox = newComboBox(panel, "borderStyle_ComboBox", {tr("空白"), tr("上下边界"), tr("四周边框")});
    inverse_Label = label(tr("反色选择"), "inverse_Label");
    inverse_ComboBox = newComboBox(panel, "inverse_ComboBox", {tr("否"), tr("是")});
    stretchType_Label = label(tr("文本拉伸"), "stretchType_Label");
    stretchType_ComboBox = newComboBox(panel, "stretchType_ComboBox", {tr("拉伸"), tr("固定")});

    letterSpacing_Label = label(tr("字符间距"), "letterSpacing_Label");
    letterSpacing_SpinBox = new MSpinBox(panel);
    letterSpacing_SpinBox->setObjectName(QStringLiteral("letterSpacing_SpinBox"));
    letterSpacing_SpinBox->setFixedSize(kControlSize);
    letterSpacing_SpinBox->setRange(0, 800);
    letterSpacing_SpinBox->setSingleStep(1);
    letterSpacing_SpinBox->setValue(0);
    letterSpacing_SpinBox->setFlag(false);
    letterSpacing_SpinBox->numberEntry()->titled(QCoreApplication::translate("SetBarCodeWidget", "信息编辑"));

    gs_separator_Label = label(tr("分隔符"), "gs_separator_Label");
    // Index 1 sets the GS separator flag in applySeparator(); index 0 clears it.
    gs_separator_ComboBox = newComboBox(panel, "gs_separator_ComboBox", {"FNC1", "GS"});
    logofile_Label = label(tr("选择文件"), "logofile_Label");
    // Index 0, "无", clears the logo in takeChosenLogo(); fillLogoList() rebuilds the picture list
    // after these two entries.
    logofile_ComboBox = newComboBox<ElidingComboBox>(panel, "logofile_ComboBox", {tr("无"), tr("空白")});
    border_Label = label(tr("边框尺寸"), "border_Label");
    border_LineEdit = newNumberEdit(panel, "border_LineEdit", QStringLiteral("0"), 0, kMaxBorder);
    fault_Label = label(tr("容错级别"), "fault_Label");
    // Index + 1 is the level stored as option_1, so L is 1 and H is 4.
    fault_ComboBox = newComboBox(panel, "fault_ComboBox", {"L", "M", "Q", "H"});

    letterAlignment_Label = label(tr("对齐方式"), "letterAlignment_Label");
    letterAlignment_ComboBox =
        newComboBox(panel, "letterAlignment_ComboBox", {tr("居中"), tr("左对齐"), tr("右对齐"), tr("两端对齐")});
    whitespace_Label = label(tr("左右空白"), "whitespace_Label");
    whitespace_LineEdit = newNumberEdit(panel, "whitespace_LineEdit", QStringLiteral("0"), 0, kMaxBorder);
    hideText_Label = label(tr("隐藏文本"), "hideText_Label");
    hideText_ComboBox = newComboBox(panel, "hideText_ComboBox", {tr("否"), tr("是")});
    fontSize_Label = label(tr("字体大小"), "fontSize_Label");
    // ElementLimits::MaxPixelSize is only the fixed top; the function, asked when the entry is
    // finished, makes the top the sheet's height in dots plus 100.
    fontSize_LineEdit = newNumberEdit(panel, "fontSize_LineEdit", QStringLiteral("10"), kLowestFontSize,
                                      ElementLimits::MaxPixelSize, [] {
                                          return std::make_pair(kLowestFontSize,
                                                                EditorHost::sheetHeightDots() + kFontSizeAboveSheet);
                                      });
    family_Label = label(tr("选择字体"), "family_Label");
    // Font and picture names come from files: a long one is shortened,
    // whole in the tooltip.
    family_ComboBox = newComboBox<ElidingComboBox>(panel, "family_ComboBox", {});
    family_ComboBox->addItem(tr("宋体"), QStringLiteral("songti"));
    family_ComboBox->addItem(tr("仿宋"), QStringLiteral("fangsong"));
    family_ComboBox->addItem(tr("楷体"), QStringLiteral("kaiti"));
    // Index 2 is "楷体" until load() replaces the list with the editor's families.
    family_ComboBox->setCurrentIndex(2);

    // Every pair that showGroup() may hide or show; error_Label is left out, so it stays visible.
    // A control missing here would never be hidden and could share a cell with the control shown.
    m_settings = {
        {symbol_Label, symbol_ComboBox},
        m_x,
        m_y,
        {iContent_Label, iContent_ComboBox},
        {pDotSize_Label, pDotSize_SpinBox},
        {height_Label, height_LineEdit},
        {size_Label, size_ComboBox},
        {direction_Label, direction_ComboBox},
        {borderStyle_Label, borderStyle_ComboBox},
        {inverse_Label, inverse_ComboBox},
        {stretchType_Label, stretchType_ComboBox},
        {letterSpacing_Label, letterSpacing_SpinBox},
        {gs_separator_Label, gs_separator_ComboBox},
        {logofile_Label, logofile_ComboBox},
        {border_Label, border_LineEdit},
        {fault_Label, fault_ComboBox},
        {letterAlignment_Label, letterAlignment_ComboBox},
        {whitespace_Label, whitespace_LineEdit},
        {hideText_Label, hideText_ComboBox},
        {fontSize_Label, fontSize_LineEdit},
        {family_Label, family_ComboBox},
    };
}

void BarCodeSettings::addTo(QGridLayout *panelLayout, int row, int column, int rowSpan, int columnSpan)
{
    // A nested grid, so the panel's layout gives all the settings one block of rowSpan ×
    // columnSpan cells.
    auto *grid = new QGridLayout;
    grid->addWidget(error_Label, 0, 1, 1, 8, Qt::AlignHCenter);
    // Several controls share a cell; a group shows at most one of them.
    const auto cell = [grid](const Setting &setting, int row, int column) {
        grid->addWidget(setting.first, row, column);
        grid->addWidget(setting.second, row, column + 1);
    };
    cell({symbol_Label, symbol_ComboBox}, 1, 1);
    cell({direction_Label, direction_ComboBox}, 1, 1);
    cell({letterAlignment_Label, letterAlignment_ComboBox}, 1, 1);
    cell(m_x, 1, 4);
    cell({borderStyle_Label, borderStyle_ComboBox}, 1, 4);
    cell({whitespace_Label, whitespace_LineEdit}, 1, 4);
    cell(m_y, 1, 7);
    cell({inverse_Label, inverse_ComboBox}, 1, 7);
    cell({hideText_Label, hideText_ComboBox}, 1, 7);
    cell({iContent_Label, iContent_ComboBox}, 2, 1);
    cell({stretchType_Label, stretchType_ComboBox}, 2, 1);
    cell({fault_Label, fault_ComboBox}, 2, 1);
    cell({fontSize_Label, fontSize_LineEdit}, 2, 1);
    cell({pDotSize_Label, pDotSize_SpinBox}, 2, 4);
    cell({letterSpacing_Label, letterSpacing_SpinBox}, 2, 4);
    cell({gs_separator_Label, gs_separator_ComboBox}, 2, 4);
    cell({logofile_Label, logofile_ComboBox}, 2, 4);
    cell({family_Label, family_ComboBox}, 2, 4);
    cell({height_Label, height_LineEdit}, 2, 7);
    cell({size_Label, size_ComboBox}, 2, 7);
    cell({border_Label, border_LineEdit}, 2, 7);
    // Rows 0 and 4 and column 0 stretch around the controls to centre the block; columns 3, 6 and
    // 9 get twice that stretch and spread the pairs apart.
    grid->setRowStretch(0, 10);
    grid->setRowStretch(4, 10);
    grid->setColumnStretch(0, 10);
    for (int c : {3, 6, 9})
        grid->setColumnStretch(c, 20);
    grid->setContentsMargins(40, 10, 40, 0);
    grid->setSpacing(10);

    panelLayout->addLayout(grid, row, column, rowSpan, columnSpan);
}

void BarCodeSettings::showGroup(int page, const ComBarCodeModule &model)
{
    const int kind = model.symbolKind();
    // Kind 1 has three groups, the other kinds two: page 4 gives group 1 on kind 1 and group 0 on
    // kind 2.
    const int group = kind == 1 ? page % 3 : page % 2;

    QList<QWidget *> shown;
    switch (group) {
    case 0:
        shown = {symbol_ComboBox, m_x.second, m_y.second, iContent_ComboBox, pDotSize_SpinBox};
        // The height entry and the size list share one cell, so only one of them shows; a kind 3
        // barcode shows neither.
        if (kind == 1)
            shown << height_LineEdit;
        else if (kind == 2)
            shown << size_ComboBox;
        break;
    case 1:
        if (kind == 3) {
            shown = {direction_ComboBox, whitespace_LineEdit, inverse_ComboBox};
            break;
        }
        shown = {direction_ComboBox, borderStyle_ComboBox, inverse_ComboBox, border_LineEdit};
        if (kind == 1) {
            shown << stretchType_ComboBox << letterSpacing_SpinBox;
        } else {
            // QR is tested on the encoder, but GS1 Data Matrix on the list, since its encoder
            // symbol is 71, the same as plain Data Matrix.
            if (model.encoder().symbol() == kQrCode)
                shown << fault_ComboBox;
            if (symbol_ComboBox->currentData().toInt() == kGs1DataMatrixItem)
                shown << gs_separator_ComboBox;
        }
        break;
    // Reached only on kind 1, whose page % 3 can be 2: the text settings.
    default:
        shown = {letterAlignment_ComboBox, whitespace_LineEdit, hideText_ComboBox, fontSize_LineEdit,
                 family_ComboBox};
        break;
    }
    // Hide first, so that a shared cell never holds two controls at once.
    for (const Setting &setting : qAsConst(m_settings)) {
        if (!shown.contains(setting.second)) {
            setting.first->hide();
            setting.second->hide();
        }
    }
    for (const Setting &setting : qAsConst(m_settings)) {
        if (shown.contains(setting.second)) {
            setting.first->show();
            setting.second->show();
        }
    }
}

void BarCodeSettings::clear()
{
    // Resets controls without touching any encoder; the combo boxes still emit their change
    // signals, and only the two spin boxes are blocked.
    symbol_ComboBox->setCurrentIndex(0);
    iContent_ComboBox->setCurrentIndex(0);
    border_LineEdit->clear();
    static_cast<VirLineEdit *>(m_x.second)->clear();
    static_cast<VirLineEdit *>(m_y.second)->clear();
    // Cleared, not chosen: the spin boxes' handlers do not run (with no
    // element held, each answered with a no-selection warning of its own,
    // a second box for one event).
    {
        const QSignalBlocker dotSize(pDotSize_SpinBox);
        const QSignalBlocker spacing(letterSpacing_SpinBox);
        pDotSize_SpinBox->setValue(1.0);
        letterSpacing_SpinBox->setValue(0);
    }
    // Not blocked: each of these boxes whose index moves emits its change signal.
    for (QComboBox *box : {inverse_ComboBox, direction_ComboBox, fault_ComboBox, stretchType_ComboBox,
                           letterAlignment_ComboBox, logofile_ComboBox})
        box->setCurrentIndex(0);
    // Selects the application's default family when the list holds it; otherwise the selection
    // stays where it was.
    family_ComboBox->setCurrentText(QFont().family());
}

void BarCodeSettings::fillLists(const ComBarCodeModule &model)
{
    // Both lists are cleared first because the fill methods only append.
    iContent_ComboBox->clear();
    symbol_ComboBox->clear();
    fillSymbolList(model);
    fillInsertList(model);
}

// Leaves the symbol, insert, size and logo lists alone; fillLists(), loadSizes() and
// fillLogoList() fill those.
void BarCodeSettings::load(const ComMZint &enc, const QStringList &families)
{
    border_LineEdit->setText(QString::number(enc.borderWidth()));
    // option_1 counts from 1 and the index from 0: level 2 shows "M".
    fault_ComboBox->setCurrentIndex(enc.option_1() - 1);
    height_LineEdit->setText(QString::number(enc.codeHeight()));
    whitespace_LineEdit->setText(QString::number(enc.whitespace()));
    // The spin boxes run their handlers, which store only a value the box
    // had to bring into its range.
    pDotSize_SpinBox->setValue(double(enc.dotsize()));
    inverse_ComboBox->setCurrentIndex(enc.inverseColorFlag() ? 1 : 0);
    const int angle = enc.rotate_angle();
    // Any angle other than 90, 180 or 270 shows as 0.
    direction_ComboBox->setCurrentIndex(angle == 90 ? 1 : angle == 180 ? 2 : angle == 270 ? 3 : 0);
    hideText_ComboBox->setCurrentIndex(enc.hideText() ? 1 : 0);
    const int options = enc.outputOption();
    // An output option of 2 shows the second style, 4 the third, and any other value the first.
    borderStyle_ComboBox->setCurrentIndex(options == 2 ? 1 : options == 4 ? 2 : 0);
    fontSize_LineEdit->setText(QString::number(enc.fontsize()));
    // The caller's families replace the list that build() made; setCurrentText() selects the
    // encoder's family only when the list holds it.
    family_ComboBox->clear();
    family_ComboBox->addItems(families);
    family_ComboBox->setCurrentText(enc.family());
    // The encoder's error line, even an empty one, replaces the label's text.
    showError(enc.errorLine());
    stretchType_ComboBox->setCurrentIndex(enc.stretchType());
    letterSpacing_SpinBox->setValue(enc.letter_spacing());
    letterAlignment_ComboBox->setCurrentIndex(enc.letter_alignment());
}

void BarCodeSettings::showError(const QString &text)
{
    error_Label->setText(text);
}

bool BarCodeSettings::isGs1Symbology() const
{
    // Reads the list, not the encoder, so it answers for the symbology chosen even before
    // applySymbol() stores it.
    const int data = symbol_ComboBox->currentData().toInt();
    return data == kGs1DataMatrixItem || data == kGs1_128;
}

int BarCodeSettings::insertIndex() const
{
    return iContent_ComboBox->currentIndex();
}

int BarCodeSettings::insertType() const
{
    return iContent_ComboBox->currentData().toInt();
}

void BarCodeSettings::resetInsert(bool full)
{
    // With full the list is disabled as well; only fillInsertList() enables it again, based on the
    // part count.
    if (full)
        iContent_ComboBox->setEnabled(false);
    iContent_ComboBox->setCurrentIndex(0);
}

int BarCodeSettings::separatorIndex() const
{
    return gs_separator_ComboBox->currentIndex();
}

void BarCodeSettings::fillSymbolList(const ComBarCodeModule &model)
{
    // Kind 2 gets the two-dimensional list; any other kind gets the linear one.
    const bool twoD = model.symbolKind() == 2;
    if (twoD) {
        for (const SymbolItem &item : k2DSymbols)
            symbol_ComboBox->addItem(QLatin1String(item.text), item.data);
    } else {
        for (const SymbolItem &item : kLinearSymbols)
            symbol_ComboBox->addItem(QLatin1String(item.text), item.data);
    }
    pDotSize_Label->setText(twoD ? tr("点阵大小") : tr("线条宽度"));

    const ComMZint &enc = model.encoder();
    // Flag 0 gives 256 and flag 1 gives 257; the flag 2 that applySymbol() sets for other
    // symbologies gives 258, which no entry carries. The loop stops at the first item whose data
    // equals either the symbol or this value; when none does, the first entry stays current.
    const int dataMatrixItem = kDataMatrixItem + enc.dataMatrixFlag();
    for (int i = 0; i < symbol_ComboBox->count(); ++i) {
        const int data = symbol_ComboBox->itemData(i).toInt();
        if (data != enc.symbol() && data != dataMatrixItem)
            continue;
        // GS1 data ("[01]...") marks a GS1 Data Matrix whatever the flag says.
        if (enc.symbol() == kDataMatrix && enc.text().startsWith(QLatin1Char('[')))
            symbol_ComboBox->setCurrentText(QStringLiteral("GS1-DataMatrix"));
        else
            symbol_ComboBox->setCurrentIndex(i);
        return;
    }
}

void BarCodeSettings::fillInsertList(const ComBarCodeModule &model)
{
    iContent_ComboBox->addItem(tr("无"));
    if (isEan13(model.encoder().symbol())) {
        iContent_ComboBox->addItem(tr("商品编码"), int(ComBarCodePart::TextType));
        iContent_ComboBox->addItem(tr("字段"), int(ComBarCodePart::FieldType));
        iContent_ComboBox->addItem(tr("数据文件"), int(ComBarCodePart::DatabaseType));
    } else {
        iContent_ComboBox->addItem(tr("文本"), int(ComBarCodePart::TextType));
        iContent_ComboBox->addItem(tr("时间"), int(ComBarCodePart::TimeType));
        iContent_ComboBox->addItem(tr("序号"), int(ComBarCodePart::NumType));
        iContent_ComboBox->addItem(tr("数据文件"), int(ComBarCodePart::DatabaseType));
        iContent_ComboBox->addItem(tr("字段"), int(ComBarCodePart::FieldType));
    }
    iContent_ComboBox->setCurrentIndex(0);
    iContent_ComboBox->setEnabled(model.parts().size() < ComBarCodeModule::MaxParts);
}

// Index 0 is always "自动大小", so a list index equals the option_2 value, with 0 for automatic;
// loadSizes() and applySize() rely on this.
void BarCodeSettings::fillSizeList(int symbology)
{
    size_ComboBox->clear();
    size_ComboBox->addItem(tr("自动大小"));
    QStringList sizes;
    switch (symbology) {
    case 55:
    case 56:
        // PDF417 and PDF417TRUNC (55 and 56 in the two-dimensional list): twelve entries, 1 to 12.
        for (int columns = 1; columns <= 12; ++columns)
            sizes << QString::number(columns);
        break;
    case kQrCode:
        // Twelve sides, 21, 25, ... 65, in steps of 4.
        for (int side = 21; side <= 65; side += 4)
            sizes << QStringLiteral("%1x%1").arg(side);
        break;
    case kDataMatrix:
        for (const char *size : kDataMatrixSizes)
            sizes << QLatin1String(size);
        break;
    // MICROPDF417 (84): 1 to 4.
    case 84:
        sizes = QStringList {"1", "2", "3", "4"};
        break;
    case 97:
        // Version M4 is not offered.
        sizes = QStringList {"11x11", "13x13", "15x15"};
        break;
    default:
        break;
    }
    size_ComboBox->addItems(sizes);
}

QString BarCodeSettings::logoPath(const QString &name)
{
    // A relative directory that does not start with "." gets "./": "config/picture" becomes
    // "./config/picture/<name>"; an absolute directory or one starting with "." is used as it is.
    const QString dir = WorkPaths::current().pictureDir;
    // Stored as "./config/picture/<name>", the form message files carry.
    const QString prefix = QDir::isRelativePath(dir) && !dir.startsWith(QLatin1Char('.')) ? QStringLiteral("./")
                                                                                          : QString();
    return prefix + dir + QLatin1Char('/') + name;
}

bool BarCodeSettings::fillLogoList(const ComMZint &enc)
{
    logofile_ComboBox->clear();
    logofile_ComboBox->addItem(tr("无"));
    logofile_ComboBox->addItem(tr("空白"));
    const QString dirPath = WorkPaths::current().pictureDir;
    QDir dir(dirPath);
    // Makes the picture directory when it is missing; returns false only when that fails, which
    // leaves just the two fixed entries.
    if (!dir.exists() && !QDir().mkpath(dirPath))
        return false;
    QStringList files = dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp")},
                                      QDir::Files, QDir::Name);
    // Drops empty names before they are compared with the logo's name.
    files.removeAll(QString());

    // Compared by file name only, so a logo stored under another directory still matches a picture
    // of the same name here.
    const QString name = QFileInfo(enc.qrlogo_file()).fileName();
    if (name.isEmpty()) {
        logofile_ComboBox->setCurrentIndex(0);
        logofile_ComboBox->addItems(files);
    } else if (files.contains(name)) {
        logofile_ComboBox->addItems(files);
        logofile_ComboBox->setCurrentText(name);
    } else {
        // A logo that is not among the pictures is kept at index 2, right after the fixed entries,
        // so the list still shows it.
        logofile_ComboBox->addItem(name);
        logofile_ComboBox->setCurrentIndex(2);
        logofile_ComboBox->addItems(files);
    }
    return true;
}

void BarCodeSettings::loadSizes(const ComMZint &enc)
{
    fillSizeList(enc.symbol());
    // Relies on fillSizeList() putting automatic at index 0: for QR, an option_2 of 3 selects
    // "29x29".
    size_ComboBox->setCurrentIndex(enc.option_2());
}

bool BarCodeSettings::applySymbol(ComMZint &enc) const
{
    const int data = symbol_ComboBox->currentData().toInt();
    // Returns true only for the GS1 Data Matrix entry.
    if (data == kGs1DataMatrixItem) {
        enc.setDataMatrixFlag(1);
        enc.setInput_mode(kGs1InputMode);
        enc.setSymbol(kDataMatrix);
        return true;
    }
    if (data == kDataMatrixItem) {
        enc.setDataMatrixFlag(0);
        enc.setInput_mode(0);
        enc.setSymbol(kDataMatrix);
    } else {
        // Flag 2 for every other symbology: 256 + 2 matches no entry, so fillSymbolList() then
        // matches by symbol alone.
        enc.setDataMatrixFlag(2);
        enc.setInput_mode(0);
        enc.setSymbol(data);
    }
    return false;
}

void BarCodeSettings::applySeparator(ComMZint &enc) const
{
    // Only bit 0x200 changes; the other option bits, the border style among them, stay as they
    // are.
    int options = enc.outputOption();
    if (gs_separator_ComboBox->currentIndex() == 1)
        options |= kGsSeparatorFlag;
    else
        options &= ~kGsSeparatorFlag;
    enc.setOutputOption(options);
}

BarCodeSettings::Change BarCodeSettings::applySize(ComMZint &enc, int index) const
{
    // The list index is stored as option_2, 0 for automatic; the caller encodes again even when
    // the size has not changed.
    enc.setOption_2(index);
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyDotSize(ComMZint &enc, double value) const
{
    // Both hold one decimal; compare in tenths.
    if (qRound(value * 10) == qRound(double(enc.dotsize()) * 10))
        return Change::None;
    // Stored as a float, which is why both sides are rounded to tenths before they are compared.
    enc.setDotsize(float(value));
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyHeight(ComMZint &enc)
{
    // limitedEntry() writes the limited value back, so "700" becomes "600"; an empty entry stores
    // 0 but stays blank.
    enc.setCodeHeight(limitedEntry(height_LineEdit, 0, kMaxCodeHeight));
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyDirection(ComMZint &enc, int index) const
{
    // Clamped, so an index outside 0 to 3 still gives a valid angle; the same angle returns None.
    const int angle = std::clamp(index, 0, 3) * 90;
    if (angle == enc.rotate_angle())
        return Change::None;
    enc.setRotate_angle(angle);
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyBorderStyle(ComMZint &enc, int index) const
{
    // The whole value: none, bind (2) or box (4); the GS separator goes too.
    enc.setOutputOption(2 * index);
    return Change::EncodeKeepError;
}

BarCodeSettings::Change BarCodeSettings::applyInverse(ComMZint &enc, int index) const
{
    enc.setInverseColorFlag(index != 0);
    return Change::Encode;
}

// Shows "0" in place of a blank; applyBorder() counts a blank as 0 either way.
void BarCodeSettings::fillEmptyBorder()
{
    if (border_LineEdit->text().isEmpty())
        border_LineEdit->setText(QStringLiteral("0"));
}

BarCodeSettings::Change BarCodeSettings::applyBorder(ComMZint &enc)
{
    const int width = limitedEntry(border_LineEdit, 0, kMaxBorder);
    // An unchanged width returns None, so the caller does not encode again.
    if (width == enc.borderWidth())
        return Change::None;
    enc.setBorderWidth(width);
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyWhitespace(ComMZint &enc)
{
    enc.setWhitespace(limitedEntry(whitespace_LineEdit, 0, kMaxBorder));
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyStretch(ComMZint &enc, int index) const
{
    enc.setStretchType(index);
    return Change::EncodeKeepError;
}

void BarCodeSettings::clearLetterSpacing()
{
    // Emits the spin box's change signal when the value moves, unlike clear(), which blocks it.
    letterSpacing_SpinBox->setValue(0);
}

BarCodeSettings::Change BarCodeSettings::applyLetterSpacing(ComMZint &enc, int value) const
{
    if (value == enc.letter_spacing())
        return Change::None;
    enc.setLetter_spacing(value);
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyLetterAlignment(ComMZint &enc, int index) const
{
    enc.setLetter_alignment(index);
    return Change::EncodeKeepError;
}

BarCodeSettings::Change BarCodeSettings::applyHideText(ComMZint &enc, int index) const
{
    enc.setHideText(index != 0);
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyFontSize(ComMZint &enc, int sheetHeight)
{
    // An emptied entry goes back to the default 10 before it is read.
    if (fontSize_LineEdit->text().isEmpty())
        fontSize_LineEdit->setText(QStringLiteral("10"));
    // No larger font than the program offers anywhere: a glyph set of a
    // huge size would take seconds and gigabytes to draw.
    const int largest = sheetHeight + kFontSizeAboveSheet;
    // Held at the largest, which the entry then shows; no number: 0.
    const int size = NumberEntry::held(fontSize_LineEdit, kLowestFontSize, largest).value_or(0);
    enc.setFontsize(size);
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyFamily(ComMZint &enc) const
{
    enc.setFamily(family_ComboBox->currentText());
    return Change::Encode;
}

BarCodeSettings::Change BarCodeSettings::applyFault(ComMZint &enc, int index)
{
    // Index 2 (Q) stores 3 and takes the chosen logo again; index 1 (M) stores 2 and leaves the
    // logo as it is. The logo pair is hidden on every call.
    enc.setOption_1(index + 1);
    logofile_Label->hide();
    logofile_ComboBox->hide();
    // Levels Q and H have the redundancy to carry a logo: the chosen one
    // goes in again ("无" takes it out). The level holds even when the logo
    // file is refused; the error line then says why.
    if (index + 1 >= 3 && !takeChosenLogo(enc))
        return Change::EncodeKeepError;
    return Change::Encode;
}

bool BarCodeSettings::takeChosenLogo(ComMZint &enc)
{
    // Index 0, "无", clears the logo, and this always succeeds.
    if (logofile_ComboBox->currentIndex() == 0) {
        enc.setQrlogo_file(QString());
        return true;
    }
    QString refusal;
    if (enc.setQrlogo_file(logoPath(logofile_ComboBox->currentText()), &refusal))
        return true;
    // The barcode keeps its logo, and the list shows it again.
    fillLogoList(enc);
    showError(refusal);
    return false;
}

BarCodeSettings::Change BarCodeSettings::applyLogo(ComMZint &enc)
{
    const QString text = logofile_ComboBox->currentText();
    if (!text.isEmpty() && text == enc.qrlogo_file()) {
        const int answer = MessageBox::question(m_panel, tr("信息编辑"), tr("是否重新加载当前数据文件？"),
                                                QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                QDialogButtonBox::Cancel);
        // Any answer other than Ok leaves the encoder unchanged.
        if (answer != QDialogButtonBox::Ok)
            return Change::None;
    }
    // Encode only when the logo was taken; a refused file gives None, and its reason is already on
    // the error line.
    return takeChosenLogo(enc) ? Change::Encode : Change::None;
}
