#include "barcode_editors/SetBarCodeWidget.h"

#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeRdWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeDatabasePart.h"
#include "message/ComBarCodeFieldPart.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarCodeRandomPart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarCodeTimePart.h"
#include "model/DevParam.h"
#include "model/WorkPaths.h"
#include "app/ChildPage.h"
#include "app/ElidingComboBox.h"
#include "app/IconPushButton.h"
#include "app/MDoubleSpinBox.h"
#include "app/MSpinBox.h"
#include "app/MessageBox.h"
#include "app/TextSize.h"
#include "app/VirLineEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPalette>

#include <algorithm>

namespace {

// The part editors leave the panel's top row (the content list) in sight.
const QPoint kPartEditorPos(0, 40);
const QSize kControlSize(120, 30);

// The panel's own item codes for the two Data Matrix entries; the element
// stores both as symbology 71 and tells them apart by its dataMatrixFlag.
constexpr int kDataMatrixItem = 256;
constexpr int kGs1DataMatrixItem = 257;
constexpr int kDataMatrix = 71;
constexpr int kQrCode = 58;
constexpr int kGs1_128 = 16;
constexpr int kGs1InputMode = 2;
// The library's GS1 separator flag of output_options (GS instead of FNC1).
constexpr int kGsSeparatorFlag = 0x200;

// Limits of the entries; a value beyond them is written back limited.
constexpr int kMaxCodeHeight = 600;
constexpr int kMaxBorder = 16;
// The largest font pixel size above the sheet height that the program offers.
constexpr int kFontSizeAboveSheet = 100;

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

bool isEan13(int symbology)
{
    return symbology == 13 || symbology == 201;
}

template <class Box = QComboBox>
Box *newComboBox(QWidget *panel, const char *objectName, const QStringList &items)
{
    auto *box = new Box(panel);
    box->setObjectName(QLatin1String(objectName));
    box->setFixedSize(kControlSize);
    box->addItems(items);
    return box;
}

VirLineEdit *newNumberEdit(QWidget *panel, const char *objectName, const QString &text, int maxLength)
{
    auto *edit = new VirLineEdit(panel, 2);
    edit->setObjectName(QLatin1String(objectName));
    edit->setFixedSize(kControlSize);
    edit->setText(text);
    edit->setValidator(new QIntValidator(edit));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// The entry's number limited to lower..upper and written back; an empty
// entry counts as 0 and stays empty.
int limitedEntry(VirLineEdit *edit, int lower, int upper)
{
    if (edit->text().isEmpty())
        return 0;
    const int value = std::clamp(edit->text().toInt(), lower, upper);
    edit->setText(QString::number(value));
    return value;
}

} // namespace

SetBarCodeWidget::SetBarCodeWidget(QWidget *parent)
    : SetParentWidget(parent)
{
    // Without a parent until the layout adopts it.
    auto *container = new QWidget;
    container->setObjectName(QStringLiteral("content_Widget"));
    buildContentRow(container);
    buildSettings();

    other_Button = addButton(tr("其他\n属性"), QStringLiteral("other_Button"));
    createButtonRow({other_Button}, true);

    container->adjustSize();
    container->setFixedHeight(container->height());
    layOut(container);

    textPartWidget = addHiddenPage<SetBarCodeTeWidget>(this, kPartEditorPos);
    timePartWidget = addHiddenPage<SetBarCodeTiWidget>(this, kPartEditorPos);
    numPartWidget = addHiddenPage<SetBarCodeNuWidget>(this, kPartEditorPos);
    randomPartWidget = addHiddenPage<SetBarCodeRdWidget>(this, kPartEditorPos);
    fieldPartWidget = addHiddenPage<SetBarCodeFdWidget>(this, kPartEditorPos);
    dataPartWidget = addHiddenPage<SetBarCodeVaWidget>(this, kPartEditorPos);

    settingsPage = 0;
    showSettingsGroup(settingsPage);
    connectControls();

    addPartEditor<SetBarCodeTeWidget, ComBarCodeTextPart>(ComBarCodePart::TextType, textPartWidget,
                                                          Page_BarCodeText);
    addPartEditor<SetBarCodeFdWidget, ComBarCodeFieldPart>(ComBarCodePart::FieldType, fieldPartWidget,
                                                           Page_BarCodeField);
    addPartEditor<SetBarCodeTiWidget, ComBarCodeTimePart>(ComBarCodePart::TimeType, timePartWidget,
                                                          Page_BarCodeTime);
    addPartEditor<SetBarCodeNuWidget, ComBarCodeNumPart>(ComBarCodePart::NumType, numPartWidget, Page_BarCodeNum);
    // The data-file editor takes any part and holds one of its own kind only.
    addPartEditor<SetBarCodeVaWidget, ComBarCodePart>(ComBarCodePart::DatabaseType, dataPartWidget,
                                                      Page_BarCodeData);

    // A random part has no page: its editor holds nothing.
    PartEditor &random = m_partEditors[ComBarCodePart::RandomType];
    random.page = randomPartWidget;
    random.part = [] { return nullptr; };
    random.setPart = [this](ComBarCodePart *p) {
        randomPartWidget->setPart(static_cast<ComBarCodeRandomPart *>(p));
    };
    random.setAIVisible = [](bool) {};
    connectPartButtons(randomPartWidget->returnButton(), randomPartWidget->enterButton(),
                       randomPartWidget->deleteButton(), nullptr);
    connect(randomPartWidget, &SetBarCodeRdWidget::updateBarCode, this, &SetBarCodeWidget::updateBarCodeModule);
}

SetBarCodeWidget::~SetBarCodeWidget() = default;

template <typename Editor, typename Part>
void SetBarCodeWidget::addPartEditor(int type, Editor *editor, int pageCode)
{
    PartEditor &e = m_partEditors[type];
    e.page = editor;
    e.pageCode = pageCode;
    e.part = [editor]() -> ComBarCodePart * { return editor->part(); };
    // Only a part of the editor's own type, or null, is handed over.
    e.setPart = [editor](ComBarCodePart *p) { editor->setPart(static_cast<Part *>(p)); };
    e.setAIVisible = [editor](bool on) { editor->setAIVisible(on); };
    connectPartButtons(editor->returnButton(), editor->enterButton(), editor->deleteButton(),
                       editor->showTextButton());
    connect(editor, &Editor::updateBarCode, this, &SetBarCodeWidget::updateBarCodeModule);
}

void SetBarCodeWidget::connectPartButtons(IconPushButton *returnButton, IconPushButton *enterButton,
                                          IconPushButton *deleteButton, IconPushButton *showText)
{
    connect(returnButton, &IconPushButton::clicked, this, &SetBarCodeWidget::return_Button_Clicked);
    connect(enterButton, &IconPushButton::clicked, this, &SetBarCodeWidget::return_Button_Clicked);
    connect(deleteButton, &IconPushButton::clicked, this, &SetBarCodeWidget::delete_Button_Clicked);
    if (showText)
        connect(showText, &IconPushButton::clicked, this, &SetBarCodeWidget::ShowText_Button_Clicked);
}

const SetBarCodeWidget::PartEditor *SetBarCodeWidget::partEditor(int type) const
{
    if (type < 0 || type >= int(m_partEditors.size()))
        return nullptr;
    return &m_partEditors[size_t(type)];
}

void SetBarCodeWidget::buildContentRow(QWidget *container)
{
    content_Label = new QLabel(tr("条码内容:"), container);
    content_Label->setObjectName(QStringLiteral("content_Label"));
    content_Label->setGeometry(50, 5, content_Label->sizeHint().width(), 30);
    const int after = content_Label->x() + content_Label->width();

    // Made before the entries, so that they lie over it and it frames them.
    hint_Label = new QLabel(container);
    hint_Label->setObjectName(QStringLiteral("hint_Label"));
    hint_Label->setGeometry(after + 5, 2, 604, 36);
    hint_Label->setAlignment(Qt::AlignCenter);
    hint_Label->setStyleSheet(QStringLiteral("QLabel {background-color: rgb(225, 225, 225);border: 1px solid "
                                             "rgb(160, 160, 160);border-radius:2px;                    color: "
                                             "rgb(145, 145, 145);}"));
    hint_Label->setText(tr("当前条码内容为空,可点击\"插入内容\"下拉框选择新建内容"));

    int x = after + 9;
    for (int i = 0; i < ContentEntries; ++i) {
        auto *entry = new VirLineEdit(container, 0);
        entry->setObjectName(QStringLiteral("bCContent_LineEdit%1").arg(i));
        entry->setAlignment(Qt::AlignCenter);
        // A size smaller: the longest part name, "本地文件1", fits every entry.
        TextSize::setPixels(entry, 16);
        const int width = i == 0 ? 85 : 82;
        entry->setGeometry(x, 5, width, 30);
        entry->setText(i == 0 ? tr("本地文件1") : tr("文本1"));
        x += width + 3;
        bCContent_LineEdit[size_t(i)] = entry;
    }
}

void SetBarCodeWidget::buildSettings()
{
    error_Label = new QLabel(tr("当前文件不存在!"), this);
    error_Label->setObjectName(QStringLiteral("error_Label"));
    QPalette red = error_Label->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        red.setColor(group, QPalette::WindowText, QColor(255, 0, 0));
    error_Label->setPalette(red);
    error_Label->setStyleSheet(QStringLiteral("color:rgb(255,0,0)"));

    const auto label = [this](const QString &text, const char *objectName) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(objectName));
        return l;
    };

    symbol_Label = label(tr("条码类型"), "symbol_Label");
    symbol_ComboBox = newComboBox(this, "symbol_ComboBox", {});
    // Wide enough for the longest symbology, "GS1-DataMatrix".
    symbol_ComboBox->setFixedWidth(175);
    symbol_ComboBox->addItem(QStringLiteral("QRcode"), kQrCode);
    symbol_ComboBox->addItem(QStringLiteral("DataMatrix"), kDataMatrix);

    iContent_Label = label(tr("插入内容"), "iContent_Label");
    iContent_ComboBox = newComboBox(this, "iContent_ComboBox", {tr("无")});
    iContent_ComboBox->addItem(tr("文本"), int(ComBarCodePart::TextType));
    iContent_ComboBox->addItem(tr("时间"), int(ComBarCodePart::TimeType));
    iContent_ComboBox->addItem(tr("序号"), int(ComBarCodePart::NumType));
    iContent_ComboBox->addItem(tr("本地文件"), int(ComBarCodePart::DatabaseType));
    iContent_ComboBox->addItem(tr("字段"), int(ComBarCodePart::FieldType));

    pDotSize_Label = label(tr("线条宽度"), "pDotSize_Label");
    pDotSize_SpinBox = new MDoubleSpinBox(this);
    pDotSize_SpinBox->setObjectName(QStringLiteral("pDotSize_SpinBox"));
    pDotSize_SpinBox->setFixedSize(kControlSize);
    pDotSize_SpinBox->setDecimals(1);
    pDotSize_SpinBox->setRange(0.1, 800);
    pDotSize_SpinBox->setSingleStep(0.1);
    pDotSize_SpinBox->setValue(0.1);
    pDotSize_SpinBox->setFlag(false);

    height_Label = label(tr("条码高度"), "height_Label");
    height_LineEdit = newNumberEdit(this, "height_LineEdit", QStringLiteral("0"), 0);
    size_Label = label(tr("条码尺寸"), "size_Label");
    size_ComboBox = newComboBox(this, "size_ComboBox", {});

    direction_Label = label(tr("条码方向"), "direction_Label");
    direction_ComboBox = newComboBox(this, "direction_ComboBox", {"0", "90", "180", "270"});
    borderStyle_Label = label(tr("边框样式"), "borderStyle_Label");
    borderStyle_ComboBox = newComboBox(this, "borderStyle_ComboBox", {tr("空白"), tr("上下边界"), tr("四周边框")});
    inverse_Label = label(tr("反色选择"), "inverse_Label");
    inverse_ComboBox = newComboBox(this, "inverse_ComboBox", {tr("否"), tr("是")});
    stretchType_Label = label(tr("文本拉伸"), "stretchType_Label");
    stretchType_ComboBox = newComboBox(this, "stretchType_ComboBox", {tr("拉伸"), tr("固定")});

    letterSpacing_Label = label(tr("字符间距"), "letterSpacing_Label");
    letterSpacing_SpinBox = new MSpinBox(this);
    letterSpacing_SpinBox->setObjectName(QStringLiteral("letterSpacing_SpinBox"));
    letterSpacing_SpinBox->setFixedSize(kControlSize);
    letterSpacing_SpinBox->setRange(0, 800);
    letterSpacing_SpinBox->setSingleStep(1);
    letterSpacing_SpinBox->setValue(0);
    letterSpacing_SpinBox->setFlag(false);

    gs_separator_Label = label(tr("分隔符"), "gs_separator_Label");
    gs_separator_ComboBox = newComboBox(this, "gs_separator_ComboBox", {"FNC1", "GS"});
    logofile_Label = label(tr("选择文件"), "logofile_Label");
    logofile_ComboBox = newComboBox<ElidingComboBox>(this, "logofile_ComboBox", {tr("无"), tr("空白")});
    border_Label = label(tr("边框尺寸"), "border_Label");
    border_LineEdit = newNumberEdit(this, "border_LineEdit", QStringLiteral("0"), 2);
    fault_Label = label(tr("容错级别"), "fault_Label");
    fault_ComboBox = newComboBox(this, "fault_ComboBox", {"L", "M", "Q", "H"});

    letterAlignment_Label = label(tr("对齐方式"), "letterAlignment_Label");
    letterAlignment_ComboBox =
        newComboBox(this, "letterAlignment_ComboBox", {tr("居中"), tr("左对齐"), tr("右对齐"), tr("两端对齐")});
    whitespace_Label = label(tr("左右空白"), "whitespace_Label");
    whitespace_LineEdit = newNumberEdit(this, "whitespace_LineEdit", QStringLiteral("0"), 2);
    hideText_Label = label(tr("隐藏文本"), "hideText_Label");
    hideText_ComboBox = newComboBox(this, "hideText_ComboBox", {tr("否"), tr("是")});
    fontSize_Label = label(tr("字体大小"), "fontSize_Label");
    fontSize_LineEdit = newNumberEdit(this, "fontSize_LineEdit", QStringLiteral("10"), 4);
    family_Label = label(tr("选择字体"), "family_Label");
    // Font and picture names come from files: a long one is shortened,
    // whole in the tooltip.
    family_ComboBox = newComboBox<ElidingComboBox>(this, "family_ComboBox", {});
    family_ComboBox->addItem(tr("宋体"), QStringLiteral("songti"));
    family_ComboBox->addItem(tr("仿宋"), QStringLiteral("fangsong"));
    family_ComboBox->addItem(tr("楷体"), QStringLiteral("kaiti"));
    family_ComboBox->setCurrentIndex(2);

    m_settings = {
        {symbol_Label, symbol_ComboBox},
        {x_Label, x_LineEdit},
        {y_Label, y_LineEdit},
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

void SetBarCodeWidget::layOut(QWidget *container)
{
    auto *outer = new QGridLayout(this);
    outer->addWidget(container, 0, 1, 1, 8);

    auto *grid = new QGridLayout;
    grid->addWidget(error_Label, 0, 1, 1, 8, Qt::AlignHCenter);
    // Several controls share a cell; a group shows at most one of them.
    const auto cell = [grid](QLabel *label, QWidget *control, int row, int column) {
        grid->addWidget(label, row, column);
        grid->addWidget(control, row, column + 1);
    };
    cell(symbol_Label, symbol_ComboBox, 1, 1);
    cell(direction_Label, direction_ComboBox, 1, 1);
    cell(letterAlignment_Label, letterAlignment_ComboBox, 1, 1);
    cell(x_Label, x_LineEdit, 1, 4);
    cell(borderStyle_Label, borderStyle_ComboBox, 1, 4);
    cell(whitespace_Label, whitespace_LineEdit, 1, 4);
    cell(y_Label, y_LineEdit, 1, 7);
    cell(inverse_Label, inverse_ComboBox, 1, 7);
    cell(hideText_Label, hideText_ComboBox, 1, 7);
    cell(iContent_Label, iContent_ComboBox, 2, 1);
    cell(stretchType_Label, stretchType_ComboBox, 2, 1);
    cell(fault_Label, fault_ComboBox, 2, 1);
    cell(fontSize_Label, fontSize_LineEdit, 2, 1);
    cell(pDotSize_Label, pDotSize_SpinBox, 2, 4);
    cell(letterSpacing_Label, letterSpacing_SpinBox, 2, 4);
    cell(gs_separator_Label, gs_separator_ComboBox, 2, 4);
    cell(logofile_Label, logofile_ComboBox, 2, 4);
    cell(family_Label, family_ComboBox, 2, 4);
    cell(height_Label, height_LineEdit, 2, 7);
    cell(size_Label, size_ComboBox, 2, 7);
    cell(border_Label, border_LineEdit, 2, 7);
    grid->setRowStretch(0, 10);
    grid->setRowStretch(4, 10);
    grid->setColumnStretch(0, 10);
    for (int column : {3, 6, 9})
        grid->setColumnStretch(column, 20);
    grid->setContentsMargins(40, 10, 40, 0);
    grid->setSpacing(10);

    outer->addLayout(grid, 7, 1, 3, 8);
    outer->setContentsMargins(0, 0, 40, 80);
    outer->setSpacing(0);
}

void SetBarCodeWidget::connectControls()
{
    const auto activated = [this](QComboBox *box, void (SetBarCodeWidget::*slot)(int)) {
        connect(box, QOverload<int>::of(&QComboBox::activated), this, slot);
    };
    activated(gs_separator_ComboBox, &SetBarCodeWidget::gs_separator_ComboBox_Activated);
    activated(symbol_ComboBox, &SetBarCodeWidget::symbol_ComboBox_Activated);
    activated(iContent_ComboBox, &SetBarCodeWidget::iContent_ComboBox_Activated);
    activated(inverse_ComboBox, &SetBarCodeWidget::inverse_ComboBox_Activated);
    activated(direction_ComboBox, &SetBarCodeWidget::direction_ComboBox_Activated);
    activated(fault_ComboBox, &SetBarCodeWidget::fault_ComboBox_Activated);
    activated(size_ComboBox, &SetBarCodeWidget::size_ComboBox_Activated);
    activated(borderStyle_ComboBox, &SetBarCodeWidget::borderStyle_ComboBox_Activated);
    activated(hideText_ComboBox, &SetBarCodeWidget::hideText_ComboBox_Activated);
    activated(stretchType_ComboBox, &SetBarCodeWidget::stretchType_ComboBox_Activated);
    activated(letterAlignment_ComboBox, &SetBarCodeWidget::letterAlignment_ComboBox_Activated);
    activated(logofile_ComboBox, &SetBarCodeWidget::logofile_ComboBox_Activated);
    activated(family_ComboBox, &SetBarCodeWidget::family_ComboBox_Activated);
    connect(pDotSize_SpinBox, QOverload<double>::of(&MDoubleSpinBox::valueChanged), this,
            &SetBarCodeWidget::pDotSize_SpinBox_valueChanged);
    connect(letterSpacing_SpinBox, QOverload<int>::of(&MSpinBox::valueChanged), this,
            &SetBarCodeWidget::letterSpacing_SpinBox_valueChanged);

    const QPair<VirLineEdit *, void (SetBarCodeWidget::*)()> entries[] = {
        {border_LineEdit, &SetBarCodeWidget::border_LineEdit_VirEnter},
        {height_LineEdit, &SetBarCodeWidget::height_LineEdit_VirEnter},
        {whitespace_LineEdit, &SetBarCodeWidget::whitespace_LineEdit_VirEnter},
    };
    for (const auto &entry : entries)
        connectEntry(entry.first, entry.second);
    connect(fontSize_LineEdit, &VirLineEdit::valueChange, this, &SetBarCodeWidget::fontSize_LineEdit_VirEnter);
    connect(fontSize_LineEdit, &VirLineEdit::virEnter, this, &SetBarCodeWidget::fontSize_LineEdit_VirEnter);

    void (SetBarCodeWidget::*const released[ContentEntries])() = {
        &SetBarCodeWidget::bCContent_LineEdit0_MouseRelease, &SetBarCodeWidget::bCContent_LineEdit1_MouseRelease,
        &SetBarCodeWidget::bCContent_LineEdit2_MouseRelease, &SetBarCodeWidget::bCContent_LineEdit3_MouseRelease,
        &SetBarCodeWidget::bCContent_LineEdit4_MouseRelease, &SetBarCodeWidget::bCContent_LineEdit5_MouseRelease,
        &SetBarCodeWidget::bCContent_LineEdit6_MouseRelease,
    };
    for (int i = 0; i < ContentEntries; ++i)
        connect(bCContent_LineEdit[size_t(i)], &VirLineEdit::mouseRelease, this, released[i]);
    connect(other_Button, &IconPushButton::clicked, this, &SetBarCodeWidget::other_Button_Clicked);
}

int SetBarCodeWidget::panelType() const
{
    return ComParentModule::BarCodeType;
}

void SetBarCodeWidget::showError()
{
    if (ComBarCodeModule *model = heldModel<ComBarCodeModule>())
        error_Label->setText(model->encoder().errorText());
}

void SetBarCodeWidget::encode(ErrorLine line)
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    model->generate();
    editModule()->updatePixmap(false);
    if (line == ErrorLine::Refresh)
        showError();
}

bool SetBarCodeWidget::isGs1Symbology() const
{
    const int data = symbol_ComboBox->currentData().toInt();
    return data == kGs1DataMatrixItem || data == kGs1_128;
}

void SetBarCodeWidget::showSettingsGroup(int page)
{
    const ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    const int kind = model->symbolKind();
    const int group = kind == 1 ? page % 3 : page % 2;

    QList<QWidget *> shown;
    switch (group) {
    case 0:
        shown = {symbol_ComboBox, x_LineEdit, y_LineEdit, iContent_ComboBox, pDotSize_SpinBox};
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
            if (model->encoder().symbol() == kQrCode)
                shown << fault_ComboBox;
            if (symbol_ComboBox->currentData().toInt() == kGs1DataMatrixItem)
                shown << gs_separator_ComboBox;
        }
        break;
    default:
        shown = {letterAlignment_ComboBox, whitespace_LineEdit, hideText_ComboBox, fontSize_LineEdit,
                 family_ComboBox};
        break;
    }
    // Hide first, so that a shared cell never holds two controls at once.
    for (const auto &setting : qAsConst(m_settings)) {
        if (!shown.contains(setting.second)) {
            setting.first->hide();
            setting.second->hide();
        }
    }
    for (const auto &setting : qAsConst(m_settings)) {
        if (shown.contains(setting.second)) {
            setting.first->show();
            setting.second->show();
        }
    }
}

void SetBarCodeWidget::clearParam()
{
    for (int i = 0; i < ContentEntries; ++i) {
        bCContent_LineEdit[size_t(i)]->hide();
        contentParts[size_t(i)] = nullptr;
    }
    symbol_ComboBox->setCurrentIndex(0);
    iContent_ComboBox->setCurrentIndex(0);
    border_LineEdit->clear();
    x_LineEdit->clear();
    y_LineEdit->clear();
    // With no element held, a value change here runs the spin box's handler,
    // which answers with the no-selection warning of its own.
    pDotSize_SpinBox->setValue(1.0);
    for (QComboBox *box : {inverse_ComboBox, direction_ComboBox, fault_ComboBox, stretchType_ComboBox,
                           letterAlignment_ComboBox, logofile_ComboBox})
        box->setCurrentIndex(0);
    letterSpacing_SpinBox->setValue(0);
    family_ComboBox->setCurrentText(QFont().family());
}

void SetBarCodeWidget::setParam()
{
    if (!editModule()) {
        refuseWithoutSelection();
        return;
    }
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    const ComMZint &enc = model->encoder();

    updateContentList();
    resetPartEditors();

    iContent_ComboBox->clear();
    symbol_ComboBox->clear();
    fillSymbolList(*model);
    fillInsertList(*model);

    border_LineEdit->setText(QString::number(enc.borderWidth()));
    showPosition(model->x(), model->y());
    fault_ComboBox->setCurrentIndex(enc.option_1() - 1);
    height_LineEdit->setText(QString::number(enc.codeHeight()));
    whitespace_LineEdit->setText(QString::number(enc.whitespace()));
    // The spin boxes run their handlers, which store only a value the box
    // had to bring into its range.
    pDotSize_SpinBox->setValue(double(enc.dotsize()));
    inverse_ComboBox->setCurrentIndex(enc.inverseColorFlag() ? 1 : 0);
    const int angle = enc.rotate_angle();
    direction_ComboBox->setCurrentIndex(angle == 90 ? 1 : angle == 180 ? 2 : angle == 270 ? 3 : 0);
    hideText_ComboBox->setCurrentIndex(enc.hideText() ? 1 : 0);
    const int options = enc.outputOption();
    borderStyle_ComboBox->setCurrentIndex(options == 2 ? 1 : options == 4 ? 2 : 0);
    fontSize_LineEdit->setText(QString::number(enc.fontsize()));
    family_ComboBox->clear();
    family_ComboBox->addItems(EditWidget::fontFamilies(hub()));
    family_ComboBox->setCurrentText(enc.family());
    showError();
    stretchType_ComboBox->setCurrentIndex(enc.stretchType());
    letterSpacing_SpinBox->setValue(enc.letter_spacing());
    letterAlignment_ComboBox->setCurrentIndex(enc.letter_alignment());

    if (!fillLogoList(*model))
        return;
    fillSizeList(enc.symbol());
    size_ComboBox->setCurrentIndex(enc.option_2());
    settingsPage = 0;
    showSettingsGroup(settingsPage);
}

bool SetBarCodeWidget::setEditModule(ParentEditModule *module)
{
    const bool changed = SetParentWidget::setEditModule(module);
    if (changed)
        resetPartEditors();
    return changed;
}

void SetBarCodeWidget::fillSymbolList(const ComBarCodeModule &model)
{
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

void SetBarCodeWidget::fillInsertList(const ComBarCodeModule &model)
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

void SetBarCodeWidget::fillSizeList(int symbology)
{
    size_ComboBox->clear();
    size_ComboBox->addItem(tr("自动大小"));
    QStringList sizes;
    switch (symbology) {
    case 55:
    case 56:
        for (int columns = 1; columns <= 12; ++columns)
            sizes << QString::number(columns);
        break;
    case kQrCode:
        for (int side = 21; side <= 65; side += 4)
            sizes << QStringLiteral("%1x%1").arg(side);
        break;
    case kDataMatrix:
        for (const char *size : kDataMatrixSizes)
            sizes << QLatin1String(size);
        break;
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

QString SetBarCodeWidget::logoPath(const QString &name)
{
    const QString dir = WorkPaths::current().pictureDir;
    // Stored as "./config/picture/<name>", the form message files carry.
    const QString prefix = QDir::isRelativePath(dir) && !dir.startsWith(QLatin1Char('.')) ? QStringLiteral("./")
                                                                                          : QString();
    return prefix + dir + QLatin1Char('/') + name;
}

bool SetBarCodeWidget::fillLogoList(const ComBarCodeModule &model)
{
    logofile_ComboBox->clear();
    logofile_ComboBox->addItem(tr("无"));
    logofile_ComboBox->addItem(tr("空白"));
    const QString dirPath = WorkPaths::current().pictureDir;
    QDir dir(dirPath);
    if (!dir.exists() && !QDir().mkpath(dirPath))
        return false;
    QStringList files = dir.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.bmp")},
                                      QDir::Files, QDir::Name);
    files.removeAll(QString());

    const QString name = QFileInfo(model.encoder().qrlogo_file()).fileName();
    if (name.isEmpty()) {
        logofile_ComboBox->setCurrentIndex(0);
        logofile_ComboBox->addItems(files);
    } else if (files.contains(name)) {
        logofile_ComboBox->addItems(files);
        logofile_ComboBox->setCurrentText(name);
    } else {
        logofile_ComboBox->addItem(name);
        logofile_ComboBox->setCurrentIndex(2);
        logofile_ComboBox->addItems(files);
    }
    return true;
}

void SetBarCodeWidget::updateContentList()
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    const bool ean13 = isEan13(model->encoder().symbol());
    int texts = 1;
    int nums = 1;
    int times = 1;
    int randoms = 1;
    int fields = 1;
    const QList<ComBarCodePart *> &parts = model->parts();
    for (int i = 0; i < ContentEntries; ++i) {
        VirLineEdit *entry = bCContent_LineEdit[size_t(i)];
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
        default:
            break;
        }
        entry->setText(text);
        entry->show();
        entry->setSelected(false);
        contentParts[size_t(i)] = part;
    }
    hint_Label->show();
    hint_Label->setText(bCContent_LineEdit[0]->isHidden() ? tr("当前条码内容为空,可点击\"插入内容\"下拉框选择新建内容")
                                                          : QString());
    resetPartEditors();
}

void SetBarCodeWidget::highlightContentEdit(int index)
{
    for (int i = 0; i < ContentEntries; ++i)
        bCContent_LineEdit[size_t(i)]->setSelected(i == index);
}

void SetBarCodeWidget::resetPartEditors()
{
    highlightContentEdit(ContentEntries);
    for (int type : {ComBarCodePart::TextType, ComBarCodePart::TimeType, ComBarCodePart::NumType,
                     ComBarCodePart::RandomType, ComBarCodePart::FieldType, ComBarCodePart::DatabaseType})
        m_partEditors[size_t(type)].setPart(nullptr);
}

void SetBarCodeWidget::selectPart(ComBarCodePart *p)
{
    for (int i = 0; i < ContentEntries; ++i) {
        if (contentParts[size_t(i)] == p)
            highlightContentEdit(i);
    }
    const int type = p ? p->type() : -1;
    for (int t = 0; t < int(m_partEditors.size()); ++t)
        m_partEditors[size_t(t)].setPart(t == type ? p : nullptr);
}

void SetBarCodeWidget::openPartPage(int type)
{
    const PartEditor *editor = partEditor(type);
    if (!editor || editor->pageCode == 0)
        return;
    editor->setAIVisible(isGs1Symbology());
    emit interfasceSwitcher(Interface_enum(editor->pageCode));
}

void SetBarCodeWidget::removeCurrentPart()
{
    ComBarCodeModule *model = heldModel<ComBarCodeModule>();
    if (!model)
        return;
    for (int type : {ComBarCodePart::TextType, ComBarCodePart::TimeType, ComBarCodePart::NumType,
                     ComBarCodePart::FieldType, ComBarCodePart::DatabaseType}) {
        const PartEditor &editor = m_partEditors[size_t(type)];
        ComBarCodePart *part = editor.part();
        if (!part)
            continue;
        // Out of the list now and marked as a change of the message; the
        // part itself, and any text element bound to it, go when the event
        // loop next runs.
        model->removePart(part);
        editor.setPart(nullptr);
        return;
    }
}

void SetBarCodeWidget::contentEntryReleased(int i)
{
    ComBarCodePart *part = contentParts[size_t(i)];
    if (!editModule() || !part) {
        refuseWithoutSelection();
        return;
    }
    // The page of that part is open already.
    if (bCContent_LineEdit[size_t(i)]->isSelected())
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
    if (index == 0)
        return;
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    const int n = model->parts().size();
    if (n >= ComBarCodeModule::MaxParts) {
        iContent_ComboBox->setEnabled(false);
        iContent_ComboBox->setCurrentIndex(0);
        return;
    }
    const int type = iContent_ComboBox->currentData().toInt();
    if (!model->addPart(type)) {
        iContent_ComboBox->setCurrentIndex(0);
        return;
    }
    encode(ErrorLine::Refresh);
    updateContentList();
    selectPart(contentParts[size_t(n)]);
    openPartPage(type);
    iContent_ComboBox->setCurrentIndex(0);
}

void SetBarCodeWidget::symbol_ComboBox_Activated(int)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    ComMZint &enc = model->encoder();
    const int data = symbol_ComboBox->currentData().toInt();
    if (data == kGs1DataMatrixItem) {
        enc.setDataMatrixFlag(1);
        enc.setInput_mode(kGs1InputMode);
        enc.setSymbol(kDataMatrix);
        // The separator chosen before applies to the new symbol.
        gs_separator_ComboBox_Activated(gs_separator_ComboBox->currentIndex());
    } else if (data == kDataMatrixItem) {
        enc.setDataMatrixFlag(0);
        enc.setInput_mode(0);
        enc.setSymbol(kDataMatrix);
    } else {
        enc.setDataMatrixFlag(2);
        enc.setInput_mode(0);
        enc.setSymbol(data);
    }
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
    ComMZint &enc = model->encoder();
    int options = enc.outputOption();
    if (gs_separator_ComboBox->currentIndex() == 1)
        options |= kGsSeparatorFlag;
    else
        options &= ~kGsSeparatorFlag;
    enc.setOutputOption(options);
    encode(ErrorLine::Keep);
}

void SetBarCodeWidget::size_ComboBox_Activated(int index)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    model->encoder().setOption_2(index);
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::pDotSize_SpinBox_valueChanged(double value)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    ComMZint &enc = model->encoder();
    // Both hold one decimal; compare in tenths.
    if (qRound(value * 10) == qRound(double(enc.dotsize()) * 10))
        return;
    enc.setDotsize(float(value));
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::height_LineEdit_VirEnter()
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    model->encoder().setCodeHeight(limitedEntry(height_LineEdit, 0, kMaxCodeHeight));
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::direction_ComboBox_Activated(int index)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    const int angle = std::clamp(index, 0, 3) * 90;
    if (angle == model->encoder().rotate_angle())
        return;
    model->encoder().setRotate_angle(angle);
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::borderStyle_ComboBox_Activated(int index)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    // The whole value: none, bind (2) or box (4); the GS separator goes too.
    model->encoder().setOutputOption(2 * index);
    encode(ErrorLine::Keep);
}

void SetBarCodeWidget::inverse_ComboBox_Activated(int index)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    model->encoder().setInverseColorFlag(index != 0);
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::border_LineEdit_VirEnter()
{
    if (border_LineEdit->text().isEmpty())
        border_LineEdit->setText(QStringLiteral("0"));
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    const int width = limitedEntry(border_LineEdit, 0, kMaxBorder);
    if (width == model->encoder().borderWidth())
        return;
    model->encoder().setBorderWidth(width);
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::whitespace_LineEdit_VirEnter()
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    model->encoder().setWhitespace(limitedEntry(whitespace_LineEdit, 0, kMaxBorder));
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::stretchType_ComboBox_Activated(int index)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    model->encoder().setStretchType(index);
    encode(ErrorLine::Keep);
    // Stretched glyphs take no extra spacing; the box's handler stores it.
    if (index == 0)
        letterSpacing_SpinBox->setValue(0);
}

void SetBarCodeWidget::letterSpacing_SpinBox_valueChanged(int value)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    if (value == model->encoder().letter_spacing())
        return;
    model->encoder().setLetter_spacing(value);
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::letterAlignment_ComboBox_Activated(int index)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    model->encoder().setLetter_alignment(index);
    encode(ErrorLine::Keep);
}

void SetBarCodeWidget::hideText_ComboBox_Activated(int index)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    model->encoder().setHideText(index != 0);
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::fontSize_LineEdit_VirEnter()
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    if (fontSize_LineEdit->text().isEmpty())
        fontSize_LineEdit->setText(QStringLiteral("10"));
    // No larger font than the program offers anywhere: a glyph set of a
    // huge size would take seconds and gigabytes to draw.
    const int largest = hub()->sheetHeight() + kFontSizeAboveSheet;
    int size = fontSize_LineEdit->text().toInt();
    if (size > largest) {
        size = largest;
        fontSize_LineEdit->setText(QString::number(size));
    }
    model->encoder().setFontsize(size);
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::family_ComboBox_Activated(int)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    model->encoder().setFamily(family_ComboBox->currentText());
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::fault_ComboBox_Activated(int index)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    ComMZint &enc = model->encoder();
    enc.setOption_1(index + 1);
    logofile_Label->hide();
    logofile_ComboBox->hide();
    // Levels Q and H have the redundancy to carry a logo: the chosen one
    // goes in again ("无" takes it out).
    if (index + 1 >= 3) {
        if (logofile_ComboBox->currentIndex() == 0)
            enc.setQrlogo_file(QString());
        else
            enc.setQrlogo_file(logoPath(logofile_ComboBox->currentText()));
    }
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::logofile_ComboBox_Activated(int)
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    ComMZint &enc = model->encoder();
    const QString text = logofile_ComboBox->currentText();
    if (!text.isEmpty() && text == enc.qrlogo_file()) {
        const int answer = MessageBox::question(this, tr("信息编辑"), tr("是否重新加载当前数据文件？"),
                                                QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                                QDialogButtonBox::Cancel);
        if (answer != QDialogButtonBox::Ok)
            return;
    }
    if (logofile_ComboBox->currentIndex() == 0)
        enc.setQrlogo_file(QString());
    else
        enc.setQrlogo_file(logoPath(text));
    encode(ErrorLine::Refresh);
}

void SetBarCodeWidget::other_Button_Clicked()
{
    ++settingsPage;
    showSettingsGroup(settingsPage);
}

void SetBarCodeWidget::return_Button_Clicked()
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
    encode(ErrorLine::Keep);
    setParam();
    emit interfasceSwitcher(Page_BarCode);
}

void SetBarCodeWidget::delete_Button_Clicked()
{
    ComBarCodeModule *model = heldModelOrRefuse<ComBarCodeModule>();
    if (!model)
        return;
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
    const int n = std::min(int(parts.size()), int(ContentEntries));
    for (int i = 0; i < n; ++i) {
        if (bCContent_LineEdit[size_t(i)]->isSelected()) {
            emit showTextClicked(editModule(), parts.at(i));
            return;
        }
    }
}

void SetBarCodeWidget::formGS1TextBack_Clicked(ParentEditModule *module)
{
    Q_UNUSED(module)
}
