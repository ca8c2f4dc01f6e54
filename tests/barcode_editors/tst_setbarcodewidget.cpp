// The barcode panel: its settings groups, the symbology list and what a
// change of symbology does, the size and logo lists, every setting's limits,
// the content row with its insert combo, and the way to the part pages and
// back.
#include "TestMain.h"

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "PageRequests.h"
#include "PictureBytes.h"
#include "QuietLink.h"
#include "UserInput.h"

#include "barcode_editors/AiIdentifierList.h"
#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeRdWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeVaWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeDatabasePart.h"
#include "message/ComBarCodeFieldPart.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarCodeRandomPart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarCodeTimePart.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QVector>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Symbology numbers as ComMZint::setSymbol takes them and symbol() returns them. kDataMatrix is
// shown as "DataMatrix" with Data Matrix flag 0 and as "GS1-DataMatrix" with flag 1, so rows that
// use it also pass a flag.
constexpr int kCode128 = 20;
constexpr int kQrCode = 58;
constexpr int kDataMatrix = 71;
constexpr int kEan13 = 13;
constexpr int kGs1_128 = 16;

// The exact hint text expected whenever the held barcode has no parts. Once there are parts,
// contentList and insertOpensPage expect this label still shown but with an empty text.
const QString kEmptyHint = QStringLiteral("当前条码内容为空,可点击\"插入内容\"下拉框选择新建内容");

// A fresh hub with a shown sheet, a barcode panel, an answerer for its boxes
// and a spy on its page requests.
class Fixture : public HubFixture
{
public:
    // Members are built in declaration order and pages is declared after panel, so &panel already
    // points at a constructed widget here. The spy then catches every interfasceSwitcher request
    // from setHub on.
    Fixture()
        : pages(&panel, &SetBarCodeWidget::interfasceSwitcher)
    {
        sheet.show();
        panel.setHub(hub);
        // The size construction checks: the buttons at y 177 with height 54 end at 231, inside the
        // 235 rows.
        panel.resize(800, 235);
    }

    // A barcode element of the symbology (with its Data Matrix flag), held
    // by the panel.
    ParentEditModule *select(int symbol, int dataMatrixFlag = 2)
    {
        // The symbology and flag are set on the encoder before hold, so the panel's load in
        // setEditModule already reads them. Every row passes flag 2 except the Data Matrix rows,
        // which pass 0 (plain) or 1 (GS1).
        ParentEditModule *e = addElement(ComParentModule::BarCodeType);
        auto *m = qobject_cast<BarCodeModule *>(e->module());
        m->encoder().setSymbol(symbol);
        m->encoder().setDataMatrixFlag(dataMatrixFlag);
        hold(e);
        return e;
    }
    // Making a new spy destroys the previous one through unique_ptr. The spy is made after
    // setEditModule, so redrawCount counts only the redraws after this load, never those the load
    // itself causes.
    void hold(ParentEditModule *e)
    {
        element = e;
        panel.setEditModule(e);
        redraws = std::make_unique<QSignalSpy>(e, &ParentEditModule::updatedPixmap);
    }
    // qobject_cast gives null for an element whose module is no BarCodeModule. element must
    // already be set by select or hold, or this dereferences null.
    BarCodeModule *model() const { return qobject_cast<BarCodeModule *>(element->module()); }
    ComMZint &encoder() const { return model()->encoder(); }
    // Appends a part of the type with the text (text parts only).
    ComBarCodePart *addPart(int type, const QString &text = QString())
    {
        // The new part is taken as the last one in parts(). The text is applied only when the part
        // casts to a text part; other types ignore it. Nothing is encoded or reloaded here, so
        // callers run generate() or setParam() themselves.
        model()->addPart(type);
        ComBarCodePart *p = model()->parts().constLast();
        if (auto *t = qobject_cast<ComBarCodeTextPart *>(p))
            t->setText(text);
        return p;
    }
    // Before any hold there is no spy, so the count is 0.
    int redrawCount() const { return redraws ? redraws->count() : 0; }

    QComboBox *box(const char *name) const { return panel.findChild<QComboBox *>(QLatin1String(name)); }
    VirLineEdit *edit(const char *name) const { return panel.findChild<VirLineEdit *>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return panel.findChild<QLabel *>(QLatin1String(name)); }
    // Builds the names "bCContent_LineEdit0" to "bCContent_LineEdit6"; findChild returns null for
    // a name outside that range.
    VirLineEdit *entry(int i) const { return edit(QStringLiteral("bCContent_LineEdit%1").arg(i).toLatin1().constData()); }
    MDoubleSpinBox *dotSize() const { return panel.findChild<MDoubleSpinBox *>(QStringLiteral("pDotSize_SpinBox")); }
    MSpinBox *spacing() const { return panel.findChild<MSpinBox *>(QStringLiteral("letterSpacing_SpinBox")); }

    // The user picks the item with the text.
    void choose(const char *boxName, const QString &text)
    {
        // findText matches the whole text exactly. On a miss QVERIFY2 records the failure with the
        // missing text and returns from this helper.
        QComboBox *b = box(boxName);
        const int i = b->findText(text);
        QVERIFY2(i >= 0, qPrintable(text));
        // The index is set before activated is emitted, so handlers that read currentIndex or
        // currentText see the chosen item. setCurrentIndex alone never emits activated, which
        // QComboBox emits only for a user pick; emitting it here runs the panel's handlers as a
        // user pick would.
        b->setCurrentIndex(i);
        emit b->activated(i);
    }
    // The user types into the entry and the panel confirms it, the text
    // handed to the slot unjudged: the slot's own reading (the entry's
    // rule: tst_numberentry, the number walks).
    static void confirm(VirLineEdit *e, const QString &text)
    {
        UserInput::type(e, text);
        // Emitted directly, so the panel's slot reads whatever text the entry now holds.
        emit e->virEnter();
    }
    // A click on content entry i.
    void clickEntry(int i) { QTest::mouseClick(entry(i), Qt::LeftButton, {}, entry(i)->rect().center()); }

    // Texts of the shown entries of the content row.
    QStringList entryTexts() const
    {
        QStringList out;
        // The row always has seven entries, and hidden ones are skipped. With no parts the list is
        // empty; with nine parts only seven show (elementWithNineParts).
        for (int i = 0; i < 7; ++i) {
            if (!entry(i)->isHidden())
                out << entry(i)->text();
        }
        return out;
    }
    int selectedEntry() const
    {
        // Gives the first selected entry, or -1 when none is selected, as after a reload or after
        // "确定" on a part editor.
        for (int i = 0; i < 7; ++i) {
            if (entry(i)->isSelected())
                return i;
        }
        return -1;
    }
    // Texts of the setting labels the shown group offers.
    QStringList shownLabels() const
    {
        QStringList out;
        // Only direct children are read, so labels inside the part editors, which are children of
        // those editors, never count.
        const auto labels = panel.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        for (QLabel *l : labels) {
            const QString name = l->objectName();
            // The error line stays shown in every group (settingsGroups checks it), so it and the
            // background label are left out to keep each group's list to its setting labels.
            if (l->isHidden() || name == QLatin1String("error_Label") || name == QLatin1String("background_Label"))
                continue;
            out << l->text();
        }
        // Sorted so a row's expected labels can be written in any order; settingsGroups sorts them
        // the same way.
        out.sort();
        return out;
    }
    // Returns the page numbers requested since the last take and empties the list. Tests call it
    // once to drop earlier requests, then again to see only the new ones.
    QList<int> takePages() { return pages.take(); }
    void pressOther(int times)
    {
        // Each press moves to the next settings group, and the last group wraps to group 0.
        // CODE128 has three groups, so three presses return to group 0; QR Code and the stacked
        // symbologies have two.
        for (int i = 0; i < times; ++i)
            panel.otherButton()->click();
    }

    // answers intercepts the panel's message boxes. A test queues the button with press() before
    // the action that raises the box, and reads them back with boxes().
    MessageBoxAnswerer answers;
    SetBarCodeWidget panel;
    PageRequests pages;
    // The element held by the last select or hold; the panel and the helpers above read it.
    ParentEditModule *element = nullptr;
    std::unique_ptr<QSignalSpy> redraws;
};

// The part each editor holds, by part type.
QVector<ComBarCodePart *> heldParts(const SetBarCodeWidget &panel)
{
    // insertOpensPage indexes this vector by part type, so the order must match the part type
    // numbers, with text at 0, as the "type": 0 parts in elementWithNineParts show.
    return {panel.textPartWidget->part(),  panel.numPartWidget->part(),   panel.timePartWidget->part(),
            panel.randomPartWidget->part(), panel.dataPartWidget->part(), panel.fieldPartWidget->part()};
}

// Takes the list by value and sorts that copy, leaving the caller's list as it was.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// A small picture "logo.png" in the picture folder.
bool saveLogo(Fixture &f)
{
    // An 8 x 8 picture. logoRefused later checks that the barcode still carries a logo image of
    // exactly this size.
    QImage logo(8, 8, QImage::Format_RGB32);
    logo.fill(Qt::black);
    // The && stops at the first failure, so no save is tried when the folder cannot be made, and
    // the result is false either way.
    return f.wd.mkpath(QStringLiteral("config/picture")) && logo.save(QStringLiteral("config/picture/logo.png"));
}

// The QR Code's data: one text part of the text, encoded and drawn.
void qrWithData(Fixture &f, const QString &text)
{
    // generate() runs before setParam(), so the panel loads the error line and image of the
    // finished encode.
    f.select(kQrCode);
    f.addPart(ComBarCodePart::TextType, text);
    f.model()->generate();
    f.panel.setParam();
}

} // namespace

class TestSetBarCodeWidget : public QObject
{
    Q_OBJECT
private slots:
    void construction();
    void settingsGroups_data();
    void settingsGroups();
    void clearParamAndWarnings();
    void loads();
    void entrySelection_data();
    void entrySelection();
    void gs1DataMatrixTakesSeparator();
    void symbologyChangeEmptiesParts_data();
    void symbologyChangeEmptiesParts();
    void sizeLists_data();
    void sizeLists();
    void entryLimits_data();
    void entryLimits();
    void unchangedBorderDoesNotEncode();
    void borderStyleDropsSeparator();
    void stretchZeroesSpacing();
    void faultLevelAndLogo_data();
    void faultLevelAndLogo();
    void logoQuestionCancelled();
    void logoRefused_data();
    void logoRefused();
    void logoList();
    void errorLine();
    void oversizedSymbols_data();
    void oversizedSymbols();
    void confirmRefusedWhileEncoderRefuses();
    void contentList_data();
    void contentList();
    void emptyContentList();
    void insertOpensPage_data();
    void insertOpensPage();
    void numberPageEnterWritesFirst();
    void numberPageRefusalKeepsTheEditor_data();
    void numberPageRefusalKeepsTheEditor();
    void insertIntoGs1();
    void insertRefusedAtSeven();
    void elementWithNineParts();
    void randomPartOpensNothing();
    void deletePart();
    void showText();
    void noSelection();
};

// Checks the fixed layout: the panel size, the error line's red colour, the button row, the combo
// and entry sizes, the hidden part editors and the geometry of the content row.
void TestSetBarCodeWidget::construction()
{
    Fixture f;
    QCOMPARE(f.panel.size(), QSize(800, 235));
    QLabel *error = f.label("error_Label");
    QCOMPARE(error->text(), QStringLiteral("当前文件不存在!"));
    QCOMPARE(error->styleSheet(), QStringLiteral("color:rgb(255,0,0)"));
    // The colour must hold in the inactive palette as well, not only in the style sheet text.
    QCOMPARE(error->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(255, 0, 0));

    // The first four buttons, each 114 wide, touch: 53 + 114 = 167, 167 + 114 = 281 and 281 + 114
    // = 395. The copy button stands apart at 633.
    const QList<QPair<const char *, int>> buttons {
        {"return_Button", 53}, {"enter_Button", 167}, {"delete_Button", 281}, {"other_Button", 395}, {"copy_Button", 633}};
    for (const auto &b : buttons) {
        auto *button = f.panel.findChild<IconPushButton *>(QLatin1String(b.first));
        QVERIFY2(button, b.first);
        QCOMPARE(button->geometry(), QRect(b.second, 177, 114, 54));
    }
    QCOMPARE(f.panel.otherButton()->text(), QStringLiteral("其他\n属性"));

    for (const char *name : {"size_ComboBox", "family_ComboBox", "fault_ComboBox"})
        QCOMPARE(f.box(name)->size(), QSize(120, 30));
    // Wide enough for "GS1-DataMatrix".
    QCOMPARE(f.box("symbol_ComboBox")->size(), QSize(175, 30));
    for (const char *name : {"height_LineEdit", "border_LineEdit", "whitespace_LineEdit", "fontSize_LineEdit"})
        QCOMPARE(f.edit(name)->size(), QSize(120, 30));
    // Every digit typed stays.
    QCOMPARE(f.edit("border_LineEdit")->maxLength(), 32767);
    QCOMPARE(f.edit("fontSize_LineEdit")->maxLength(), 32767);
    QCOMPARE(f.box("family_ComboBox")->currentText(), QStringLiteral("楷体"));
    // The spin box allows 800 even though the encoder refuses dot sizes above 100 (see
    // oversizedSymbols).
    QCOMPARE(f.dotSize()->maximum(), 800.0);

    // The part editors lie over the settings and buttons, hidden.
    const QList<QWidget *> editors {f.panel.textPartWidget, f.panel.timePartWidget, f.panel.numPartWidget,
                                    f.panel.randomPartWidget, f.panel.fieldPartWidget, f.panel.dataPartWidget};
    for (QWidget *e : editors) {
        QCOMPARE(e->parentWidget(), &f.panel);
        QCOMPARE(e->pos(), QPoint(0, 40));
        QVERIFY(e->isHidden());
    }

    // The content row: the label at (50, 5), the grey hint behind the entries.
    QLabel *content = f.label("content_Label");
    QCOMPARE(content->text(), QStringLiteral("条码内容:"));
    QCOMPARE(content->pos(), QPoint(50, 5));
    const int after = content->x() + content->width();
    QCOMPARE(f.label("hint_Label")->geometry(), QRect(after + 5, 2, 604, 36));
    // The entry starts 4 to the right of the hint label's left edge.
    QCOMPARE(f.entry(0)->geometry(), QRect(after + 9, 5, 85, 30));
    QCOMPARE(f.entry(1)->geometry(), QRect(after + 9 + 85 + 3, 5, 82, 30));
    // Entries 1 to 6 are each 82 wide with a 3 gap, a step of 85, so entry 6 = entry 1 + 5 * 85.
    // It ends at after + 9 + 88 + 425 + 82 = after + 604, inside the hint, which ends at after + 5
    // + 604 = after + 609.
    QCOMPARE(f.entry(6)->geometry(), QRect(after + 9 + 88 + 5 * 85, 5, 82, 30));
}

// Each row holds a symbology, its Data Matrix flag, the number of "其他属性" presses from group 0, and
// the setting labels that group must show.
void TestSetBarCodeWidget::settingsGroups_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("dataMatrixFlag");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("labels");

    const QStringList linear0 {"条码类型", "X轴位置", "Y轴位置", "插入内容", "线条宽度", "条码高度"};
    const QStringList linear1 {"条码方向", "边框样式", "反色选择", "文本拉伸", "字符间距", "边框尺寸"};
    const QStringList linear2 {"对齐方式", "左右空白", "隐藏文本", "字体大小", "选择字体"};
    QTest::newRow("CODE128 group 0") << kCode128 << 2 << 0 << linear0;
    QTest::newRow("CODE128 group 1") << kCode128 << 2 << 1 << linear1;
    QTest::newRow("CODE128 group 2") << kCode128 << 2 << 2 << linear2;
    QTest::newRow("CODE128 back to 0") << kCode128 << 2 << 3 << linear0;

    const QStringList qr0 {"条码类型", "X轴位置", "Y轴位置", "插入内容", "点阵大小", "条码尺寸"};
    QTest::newRow("QRcode group 0") << kQrCode << 2 << 0 << qr0;
    QTest::newRow("QRcode group 1") << kQrCode << 2 << 1
                                    << QStringList {"条码方向", "边框样式", "反色选择", "容错级别", "边框尺寸"};
    QTest::newRow("QRcode back to 0") << kQrCode << 2 << 2 << qr0;
    QTest::newRow("DataMatrix group 1") << kDataMatrix << 0 << 1
                                        << QStringList {"条码方向", "边框样式", "反色选择", "边框尺寸"};
    // Only the GS1 flag adds "分隔符" to group 1; plain Data Matrix (the row above) lacks it.
    QTest::newRow("GS1-DataMatrix group 1") << kDataMatrix << 1 << 1
                                            << QStringList {"条码方向", "边框样式", "反色选择", "分隔符", "边框尺寸"};

    const QStringList stacked0 {"条码类型", "X轴位置", "Y轴位置", "插入内容", "线条宽度"};
    const QStringList stacked1 {"条码方向", "左右空白", "反色选择"};
    // Stacked symbologies keep "线条宽度" but have no height, font or text settings in either group.
    // Their group 1 has "左右空白" where the linear codes show border settings.
    QTest::newRow("CODE16K group 0") << 23 << 2 << 0 << stacked0;
    QTest::newRow("CODE16K group 1") << 23 << 2 << 1 << stacked1;
    QTest::newRow("CODE49 group 1") << 24 << 2 << 1 << stacked1;
    QTest::newRow("CODE49 back to 0") << 24 << 2 << 2 << stacked0;
}

void TestSetBarCodeWidget::settingsGroups()
{
    QFETCH(int, symbol);
    QFETCH(int, dataMatrixFlag);
    QFETCH(int, presses);
    QFETCH(QStringList, labels);

    Fixture f;
    // The panel loads on hold into group 0, and the presses then walk the groups.
    f.select(symbol, dataMatrixFlag);
    f.pressOther(presses);
    QCOMPARE(f.shownLabels(), sorted(labels));
    // In every listed group the logo row stays hidden and the error line stays shown.
    QVERIFY(f.label("logofile_Label")->isHidden());
    QVERIFY(f.box("logofile_ComboBox")->isHidden());
    QVERIFY(!f.label("error_Label")->isHidden());
}

// clearParam empties the position and border entries, resets the dot size and the inverse choice,
// and hides the content row. The height entry keeps what was typed. Actions without an element
// then warn.
void TestSetBarCodeWidget::clearParamAndWarnings()
{
    Fixture f;
    ParentEditModule *e = f.select(kCode128);
    f.model()->setX(120);
    // setX alone leaves the entry as loaded; setParam reloads it from the model.
    f.panel.setParam();
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("120"));
    f.choose("inverse_ComboBox", QStringLiteral("是"));
    f.edit("height_LineEdit")->setText(QStringLiteral("77"));

    f.panel.setEditModule(nullptr);
    // Handing the panel null deselects the element it held.
    QVERIFY(!e->isSelected());
    // Clearing the spin boxes (dot size 5.0, letter spacing 8) runs none
    // of their handlers: with no element each warned.
    f.panel.clearParam();
    QCOMPARE(f.answers.boxes().size(), 0);
    QCOMPARE(f.edit("x_LineEdit")->text(), QString());
    QCOMPARE(f.edit("y_LineEdit")->text(), QString());
    QCOMPARE(f.edit("border_LineEdit")->text(), QString());
    QCOMPARE(f.dotSize()->value(), 1.0);
    QCOMPARE(f.box("inverse_ComboBox")->currentIndex(), 0);
    QCOMPARE(f.edit("height_LineEdit")->text(), QStringLiteral("77"));
    for (int i = 0; i < 7; ++i)
        QVERIFY(f.entry(i)->isHidden());

    // Both spin boxes away from their cleared values: one action without an
    // element warns once (the clearing's resets of the boxes warned twice
    // more).
    {
        // The blockers stop valueChanged while both boxes are moved away from their cleared
        // values, so no handler runs and no box appears. They unblock at the end of this scope.
        const QSignalBlocker dot(f.dotSize());
        const QSignalBlocker spacing(f.spacing());
        f.dotSize()->setValue(5.0);
        f.spacing()->setValue(4);
    }
    // The answer is queued before the handler, which is called directly with index 1.
    f.answers.press(QDialogButtonBox::Ok);
    f.panel.inverse_ComboBox_Activated(1);
    QCOMPARE(f.answers.boxes().size(), 1);
    // After the warning the dot size reads 1.0 again and the spacing 0, the values clearParam
    // gives them.
    QCOMPARE(f.dotSize()->value(), 1.0);
    // Every box raised, here one, has the editing title and asks the operator to choose a module.
    for (const MessageBox::Request &r : f.answers.boxes()) {
        QCOMPARE(r.title, QStringLiteral("信息编辑"));
        QCOMPARE(r.text, QStringLiteral("请您选择需要编辑的模块。"));
    }
    QCOMPARE(f.spacing()->value(), 0);
}

// Every setting is set on the encoder before the panel holds the element, then each widget is
// checked for the loaded value.
void TestSetBarCodeWidget::loads()
{
    Fixture f;
    ParentEditModule *e = f.addElement(ComParentModule::BarCodeType);
    auto *m = qobject_cast<BarCodeModule *>(e->module());
    ComMZint &enc = m->encoder();
    enc.setSymbol(kQrCode);
    enc.setBorderWidth(3);
    enc.setOption_1(3);
    enc.setCodeHeight(45);
    enc.setWhitespace(2);
    enc.setDotsize(2.5f);
    enc.setInverseColorFlag(true);
    enc.setRotate_angle(180);
    enc.setHideText(true);
    // 4 is shown as "四周边框" (checked below). 180 is the angle the direction box shows as "180".
    enc.setOutputOption(4);
    enc.setFontsize(22);
    enc.setStretchType(1);
    enc.setLetter_spacing(6);
    enc.setLetter_alignment(2);
    // QR sizes are listed from index 1. A version-n QR symbol has a side of 17 + 4n modules, so
    // index 5 shows 17 + 20 = 37, "37x37".
    enc.setOption_2(5);
    m->setX(31);
    m->setY(17);
    // Changes are cleared before hold, so isChanged below reflects the load alone.
    m->clearChanged();
    f.hold(e);

    QCOMPARE(f.edit("border_LineEdit")->text(), QStringLiteral("3"));
    QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("31"));
    QCOMPARE(f.edit("y_LineEdit")->text(), QStringLiteral("17"));
    QCOMPARE(f.box("fault_ComboBox")->currentText(), QStringLiteral("Q"));
    QCOMPARE(f.edit("height_LineEdit")->text(), QStringLiteral("45"));
    QCOMPARE(f.edit("whitespace_LineEdit")->text(), QStringLiteral("2"));
    QCOMPARE(f.dotSize()->value(), 2.5);
    QCOMPARE(f.box("inverse_ComboBox")->currentIndex(), 1);
    QCOMPARE(f.box("direction_ComboBox")->currentText(), QStringLiteral("180"));
    QCOMPARE(f.box("hideText_ComboBox")->currentIndex(), 1);
    QCOMPARE(f.box("borderStyle_ComboBox")->currentText(), QStringLiteral("四周边框"));
    QCOMPARE(f.edit("fontSize_LineEdit")->text(), QStringLiteral("22"));
    QCOMPARE(f.box("stretchType_ComboBox")->currentText(), QStringLiteral("固定"));
    QCOMPARE(f.spacing()->value(), 6);
    QCOMPARE(f.box("letterAlignment_ComboBox")->currentText(), QStringLiteral("右对齐"));
    QCOMPARE(f.box("size_ComboBox")->currentText(), QStringLiteral("37x37"));
    QCOMPARE(f.label("pDotSize_Label")->text(), QStringLiteral("点阵大小"));
    // Loading stores nothing.
    QVERIFY(!m->isChanged());

    // The separator flag with the bind flag is neither "上下边界" nor "四周边框".
    enc.setOutputOption(514);
    // 514 = 0x200 | 2, the "GS" separator bit (gs1DataMatrixTakesSeparator) plus the 2 that alone
    // shows "上下边界" (borderStyleDropsSeparator). Neither entry's value matches, so the box falls
    // back to "空白".
    f.panel.setParam();
    QCOMPARE(f.box("borderStyle_ComboBox")->currentText(), QStringLiteral("空白"));
}

void TestSetBarCodeWidget::entrySelection_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("dataMatrixFlag");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("shown");

    // GS1-style bracketed data shows the GS1 entry even with Data Matrix flag 0.
    QTest::newRow("GS1 data with flag 0") << kDataMatrix << 0 << "[01]09501101530003" << "GS1-DataMatrix";
    QTest::newRow("Data Matrix") << kDataMatrix << 0 << "ABC" << "DataMatrix";
    QTest::newRow("GS1 flag") << kDataMatrix << 1 << "ABC" << "GS1-DataMatrix";
    QTest::newRow("QR Code") << kQrCode << 2 << "ABC" << "QRcode";
    QTest::newRow("Micro QR Code") << 97 << 2 << "ABC" << "MicroQRcode";
    QTest::newRow("CODE128C") << 204 << 2 << "12" << "CODE128C";
    QTest::newRow("EAN13x") << 201 << 2 << "12" << "EAN13x";
    QTest::newRow("GS1-128") << kGs1_128 << 2 << "[01]09501101530003" << "GS1-128";
    // MaxiCode counts as 2-D but neither list offers it: the first entry.
    QTest::newRow("MaxiCode") << 57 << 2 << "ABC" << "QRcode";
}

void TestSetBarCodeWidget::entrySelection()
{
    QFETCH(int, symbol);
    QFETCH(int, dataMatrixFlag);
    QFETCH(QString, data);
    QFETCH(QString, shown);

    Fixture f;
    ParentEditModule *e = f.addElement(ComParentModule::BarCodeType);
    auto *m = qobject_cast<BarCodeModule *>(e->module());
    m->encoder().setSymbol(symbol);
    m->encoder().setDataMatrixFlag(dataMatrixFlag);
    m->encoder().setText(data);
    // The encoder's symbology, flag and data are set before the load, so the entry is chosen from
    // them.
    f.hold(e);
    QCOMPARE(f.box("symbol_ComboBox")->currentText(), shown);
    // One list only: a 2-D element is offered no linear symbology.
    QCOMPARE(f.box("symbol_ComboBox")->count(), m->symbolKind() == 2 ? 7 : 21);
}

void TestSetBarCodeWidget::gs1DataMatrixTakesSeparator()
{
    Fixture f;
    f.select(kQrCode);
    // The separator is picked while the barcode is still a QR Code, and is applied when the
    // symbology turns into GS1-DataMatrix.
    f.choose("gs_separator_ComboBox", QStringLiteral("GS"));
    f.choose("symbol_ComboBox", QStringLiteral("GS1-DataMatrix"));
    QCOMPARE(f.encoder().symbol(), kDataMatrix);
    QCOMPARE(f.encoder().dataMatrixFlag(), 1);
    // The test ties input_mode 2 to GS1 Data Matrix and 0 to plain Data Matrix below.
    QCOMPARE(f.encoder().input_mode(), 2);
    // Only the separator bit is checked; other output bits may be set.
    QCOMPARE(f.encoder().outputOption() & 0x200, 0x200);
    QCOMPARE(f.box("symbol_ComboBox")->currentText(), QStringLiteral("GS1-DataMatrix"));
    QVERIFY(f.panel.isGs1Symbology());

    // Plain Data Matrix leaves the GS1 input mode.
    f.choose("symbol_ComboBox", QStringLiteral("DataMatrix"));
    QCOMPARE(f.encoder().dataMatrixFlag(), 0);
    QCOMPARE(f.encoder().input_mode(), 0);
    QVERIFY(!f.panel.isGs1Symbology());
}

void TestSetBarCodeWidget::symbologyChangeEmptiesParts_data()
{
    QTest::addColumn<QString>("chosen");
    // Choosing the entry already shown still empties the parts, the same as another entry.
    QTest::newRow("the current entry again") << "CODE128";
    QTest::newRow("another entry") << "CODE39";
}

void TestSetBarCodeWidget::symbologyChangeEmptiesParts()
{
    QFETCH(QString, chosen);

    Fixture f;
    f.select(kCode128);
    QPointer<ComBarCodePart> first = f.addPart(ComBarCodePart::TextType, QStringLiteral("AB"));
    f.addPart(ComBarCodePart::TextType, QStringLiteral("CD"));
    f.panel.setParam();
    // The panel is left in group 1, so seeing the symbology label shown again below proves the
    // change reloaded the panel into group 0.
    f.pressOther(1);
    // Both change flags are cleared, so the checks below show that the symbology choice itself
    // marks the model and the message changed.
    f.model()->clearChanged();
    f.mesg()->clearChanged();

    f.choose("symbol_ComboBox", chosen);
    QVERIFY(f.model()->parts().isEmpty());
    QVERIFY(f.model()->isChanged());
    QVERIFY(f.mesg()->isChanged());
    QCOMPARE(f.entryTexts(), QStringList());
    QCOMPARE(f.label("hint_Label")->text(), kEmptyHint);
    QCOMPARE(f.box("symbol_ComboBox")->currentText(), chosen);
    // The reload returned to group 0.
    QVERIFY(!f.label("symbol_Label")->isHidden());
    // The removed part still exists until flushDeletes runs; QPointer reads null only once it is
    // destroyed.
    HubFixture::flushDeletes();
    QVERIFY(first.isNull());
}

// Each row gives a symbology, the length of its size list, one index and the item text at that
// index. Item 0 is always "自动大小".
void TestSetBarCodeWidget::sizeLists_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    QTest::newRow("PDF417") << 55 << 13 << 12 << "12";
    QTest::newRow("PDF417TRUNC") << 56 << 13 << 12 << "12";
    // QR index 12 is version 12: 17 + 4 * 12 = 65 modules, so "65x65"; index 1 is 17 + 4 = 21.
    QTest::newRow("QR Code") << kQrCode << 13 << 12 << "65x65";
    QTest::newRow("QR Code first size") << kQrCode << 13 << 1 << "21x21";
    // The Data Matrix list holds 30 sizes after "自动大小", with rectangular ones such as "8x18" near
    // its end.
    QTest::newRow("Data Matrix") << kDataMatrix << 31 << 25 << "8x18";
    QTest::newRow("Data Matrix last") << kDataMatrix << 31 << 30 << "16x48";
    QTest::newRow("MicroPDF417") << 84 << 5 << 4 << "4";
    QTest::newRow("Micro QR Code") << 97 << 4 << 3 << "15x15";
    // A linear code offers only "自动大小", so its list has one item.
    QTest::newRow("CODE128") << kCode128 << 1 << 0 << "自动大小";
}

void TestSetBarCodeWidget::sizeLists()
{
    QFETCH(int, symbol);
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(QString, text);

    Fixture f;
    // Only Data Matrix gets flag 0, so its plain list is shown; the other rows use flag 2.
    f.select(symbol, symbol == kDataMatrix ? 0 : 2);
    QComboBox *sizes = f.box("size_ComboBox");
    QCOMPARE(sizes->count(), count);
    QCOMPARE(sizes->itemText(0), QStringLiteral("自动大小"));
    QCOMPARE(sizes->itemText(index), text);

    // The index is the size option; chosen, it is stored.
    f.encoder().setOption_2(index);
    f.panel.setParam();
    QCOMPARE(sizes->currentIndex(), index);
    f.choose("size_ComboBox", sizes->itemText(0));
    QCOMPARE(f.encoder().option_2(), 0);
}

// Limits: height 0 to 600, border and quiet zone 0 to 16, font at most sheet height + 100. An
// empty entry stays empty for height and quiet zone but shows 0 for the border and 10 for the
// font.
void TestSetBarCodeWidget::entryLimits_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("stored");

    QTest::newRow("height over 600") << "height" << "700" << "600" << 600;
    QTest::newRow("height 600") << "height" << "600" << "600" << 600;
    QTest::newRow("height 601") << "height" << "601" << "600" << 600;
    QTest::newRow("height below 0") << "height" << "-1" << "0" << 0;
    // Stored 0 while the entry stays empty.
    QTest::newRow("height empty stays empty") << "height" << "" << "" << 0;
    QTest::newRow("height in range") << "height" << "250" << "250" << 250;
    QTest::newRow("border over 16") << "border" << "20" << "16" << 16;
    QTest::newRow("border 16") << "border" << "16" << "16" << 16;
    QTest::newRow("border empty becomes 0") << "border" << "" << "0" << 0;
    QTest::newRow("border in range") << "border" << "5" << "5" << 5;
    QTest::newRow("quiet zone over 16") << "whitespace" << "20" << "16" << 16;
    QTest::newRow("quiet zone below 0") << "whitespace" << "-3" << "0" << 0;
    QTest::newRow("quiet zone empty stays empty") << "whitespace" << "" << "" << 0;
    // No larger font than the sheet height + 100 (a 300-dot sheet here).
    QTest::newRow("font far over") << "fontSize" << "9999" << "400" << 400;
    QTest::newRow("font sheet + 100") << "fontSize" << "400" << "400" << 400;
    QTest::newRow("font one over") << "fontSize" << "401" << "400" << 400;
    // An empty font entry is filled with 10, and 10 is stored.
    QTest::newRow("font empty becomes 10") << "fontSize" << "" << "10" << 10;
    QTest::newRow("font in range") << "fontSize" << "24" << "24" << 24;
}

void TestSetBarCodeWidget::entryLimits()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, stored);

    Fixture f;
    // The font limit depends on the sheet height, so the rows' 400 assumes exactly 300.
    QCOMPARE(f.hub->sheetHeight(), 300);
    f.select(kCode128);
    // Stored values unlike every row's result.
    ComMZint &enc = f.encoder();
    // 33, 2, 3 and 12 differ from every stored value the rows expect, so a match proves the slot
    // wrote the value.
    enc.setCodeHeight(33);
    enc.setBorderWidth(2);
    enc.setWhitespace(3);
    enc.setFontsize(12);
    // Each lambda captures enc by reference; the encoder lives as long as the fixture, which
    // outlives the lookup.
    const QHash<QString, std::function<int()>> read {
        {"height", [&enc] { return enc.codeHeight(); }},
        {"border", [&enc] { return enc.borderWidth(); }},
        {"whitespace", [&enc] { return enc.whitespace(); }},
        {"fontSize", [&enc] { return enc.fontsize(); }},
    };
    VirLineEdit *edit = f.edit(qPrintable(entry + QStringLiteral("_LineEdit")));
    Fixture::confirm(edit, typed);
    QCOMPARE(edit->text(), shown);
    QCOMPARE(read.value(entry)(), stored);
    // Each row changes the stored value, so at least one redraw follows its confirmation.
    QVERIFY(f.redrawCount() >= 1);
}

void TestSetBarCodeWidget::unchangedBorderDoesNotEncode()
{
    Fixture f;
    f.select(kCode128);
    f.addPart(ComBarCodePart::TextType, QStringLiteral("AB12"));
    f.encoder().setBorderWidth(16);
    f.model()->generate();
    // The spy is cleared after generate(), so only redraws caused by the entries count.
    f.redraws->clear();

    // 16 equals the stored width: nothing is encoded.
    Fixture::confirm(f.edit("border_LineEdit"), QStringLiteral("16"));
    QCOMPARE(f.redrawCount(), 0);
    // 20 is limited to 16, the stored width again, so still nothing is encoded.
    Fixture::confirm(f.edit("border_LineEdit"), QStringLiteral("20"));
    QCOMPARE(f.redrawCount(), 0);
    // 3 differs from 16, so the width is stored and the barcode is drawn once.
    Fixture::confirm(f.edit("border_LineEdit"), QStringLiteral("3"));
    QCOMPARE(f.redrawCount(), 1);
    QCOMPARE(f.encoder().borderWidth(), 3);
}

void TestSetBarCodeWidget::borderStyleDropsSeparator()
{
    Fixture f;
    f.select(kDataMatrix, 1);
    f.choose("gs_separator_ComboBox", QStringLiteral("GS"));
    // Exactly 0x200, so no other output bit is set at this point.
    QCOMPARE(f.encoder().outputOption(), 0x200);
    f.choose("borderStyle_ComboBox", QStringLiteral("上下边界"));
    // "上下边界" sets 2 and drops the separator bit, yet the separator box still shows "GS".
    QCOMPARE(f.encoder().outputOption(), 2);
    QCOMPARE(f.box("gs_separator_ComboBox")->currentText(), QStringLiteral("GS"));
    // The reload keeps the separator choice.
    f.panel.setParam();
    QCOMPARE(f.box("gs_separator_ComboBox")->currentText(), QStringLiteral("GS"));
    // With a border style set, picking a separator leaves the stored 2 without the separator bit.
    f.choose("gs_separator_ComboBox", QStringLiteral("FNC1"));
    QCOMPARE(f.encoder().outputOption(), 2);
}

void TestSetBarCodeWidget::stretchZeroesSpacing()
{
    Fixture f;
    f.select(kCode128);
    // "固定" stores stretch type 1; letter spacing is written through the spin box's own handler.
    f.choose("stretchType_ComboBox", QStringLiteral("固定"));
    f.spacing()->setValue(7);
    QCOMPARE(f.encoder().letter_spacing(), 7);
    QCOMPARE(f.encoder().stretchType(), 1);

    // "拉伸" stores 0 and resets the spacing to 0, both in the spin box and in the encoder.
    f.choose("stretchType_ComboBox", QStringLiteral("拉伸"));
    QCOMPARE(f.encoder().stretchType(), 0);
    QCOMPARE(f.spacing()->value(), 0);
    QCOMPARE(f.encoder().letter_spacing(), 0);
}

// Each row gives a level, the option_1 it stores (L 1, M 2, Q 3, H 4) and whether the logo file
// survives.
void TestSetBarCodeWidget::faultLevelAndLogo_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("option1");
    QTest::addColumn<bool>("logoKept");

    QTest::newRow("H takes the logo out") << "H" << 4 << false;
    QTest::newRow("Q takes the logo out") << "Q" << 3 << false;
    QTest::newRow("L keeps it") << "L" << 1 << true;
    QTest::newRow("M keeps it") << "M" << 2 << true;
}

void TestSetBarCodeWidget::faultLevelAndLogo()
{
    QFETCH(QString, level);
    QFETCH(int, option1);
    QFETCH(bool, logoKept);

    Fixture f;
    QVERIFY(saveLogo(f));
    f.select(kQrCode);
    const QString path = QStringLiteral("./config/picture/logo.png");
    // The stored path carries the "./config/picture/" prefix, while the list shows the file name
    // alone.
    f.encoder().setQrlogo_file(path);
    f.panel.setParam();
    QCOMPARE(f.box("logofile_ComboBox")->currentText(), QStringLiteral("logo.png"));
    // "无" in the hidden list.
    f.box("logofile_ComboBox")->setCurrentIndex(0);

    // For L and M the stored path survives even though the list shows "无", so the level choice
    // does not take its logo from the list.
    f.choose("fault_ComboBox", level);
    QCOMPARE(f.encoder().option_1(), option1);
    QCOMPARE(f.encoder().qrlogo_file(), logoKept ? path : QString());
    // The logo row stays hidden in group 0, whatever the level.
    QVERIFY(f.box("logofile_ComboBox")->isHidden());
}

void TestSetBarCodeWidget::logoQuestionCancelled()
{
    Fixture f;
    QVERIFY(saveLogo(f));
    f.select(kQrCode);
    // A message file may hold the bare name.
    f.encoder().setQrlogo_file(QStringLiteral("logo.png"));
    f.panel.setParam();
    f.model()->clearChanged();
    f.redraws->clear();

    // The reload question is answered Cancel: the choice is dropped with nothing stored, nothing
    // marked changed and nothing drawn.
    f.answers.press(QDialogButtonBox::Cancel);
    f.choose("logofile_ComboBox", QStringLiteral("logo.png"));
    QCOMPARE(f.answers.boxes().size(), 1);
    const MessageBox::Request asked = f.answers.boxes().constFirst();
    QCOMPARE(asked.text, QStringLiteral("是否重新加载当前数据文件？"));
    QCOMPARE(asked.defaultButton, QDialogButtonBox::Cancel);
    QCOMPARE(f.encoder().qrlogo_file(), QStringLiteral("logo.png"));
    QVERIFY(!f.model()->isChanged());
    QCOMPARE(f.redrawCount(), 0);

    // Answered Ok, the same item is stored in the "./config/picture/" form.
    f.answers.press(QDialogButtonBox::Ok);
    f.choose("logofile_ComboBox", QStringLiteral("logo.png"));
    QCOMPARE(f.encoder().qrlogo_file(), QStringLiteral("./config/picture/logo.png"));
}

// Each row names the picture file, its bytes and the refusal expected in the error line, and says
// whether the logo is reached through the level or the list.
void TestSetBarCodeWidget::logoRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("refusal");
    // Chosen again by the error level "H", as a message file names it;
    // else chosen in the logo list.
    QTest::addColumn<bool>("byLevel");

    // A photo the picture element takes.
    const QByteArray photo = PictureBytes::encoded(PictureBytes::halfBlack(640, 427), "JPG");
    // 640 is over the 600-pixel limit in width, though 427 is within it.
    const QString tooLarge = QStringLiteral("logo图片过大，未采用：photo.jpg（640×427像素，至多600×600像素）");
    const QByteArray gif = PictureBytes::onePixelGif();
    // The bytes do decode as a picture; the refusal comes from the format, since only PNG, BMP or
    // JPEG are accepted.
    QVERIFY(!QImage::fromData(gif).isNull());
    const QString notAPicture = QStringLiteral("logo不是可用的图片，未采用：anim.png（PNG、BMP或JPEG）");
    QTest::newRow("photo of 640 x 427 chosen") << "photo.jpg" << photo << tooLarge << false;
    QTest::newRow("GIF named .png chosen") << "anim.png" << gif << notAPicture << false;
    QTest::newRow("photo of 640 x 427 at level H") << "photo.jpg" << photo << tooLarge << true;
    QTest::newRow("GIF named .png at level H") << "anim.png" << gif << notAPicture << true;
}

// A picture that can be no logo is refused where it is chosen, with its
// reason in the error line, and not drawn as a blank square: the barcode
// keeps the logo it has (the one a message file carries, too) and the
// message has no edit to keep; the list shows that logo again.
void TestSetBarCodeWidget::logoRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QString, refusal);
    QFETCH(bool, byLevel);

    Fixture f;
    QVERIFY(saveLogo(f));
    QVERIFY(f.wd.writeFile(QStringLiteral("config/picture/") + name, file));
    f.select(kQrCode);
    ComMZint &enc = f.encoder();
    // A readable logo is stored first; it is the logo that must survive the refusal.
    QVERIFY(enc.setQrlogo_file(QStringLiteral("./config/picture/logo.png")));
    QString shown = QStringLiteral("logo.png");
    if (byLevel) {
        // Made elsewhere from an earlier picture of that name, at level Q.
        QJsonObject carried = enc.toJson(true);
        carried.insert(QStringLiteral("qrlogo_file"), QStringLiteral("./config/picture/") + name);
        carried.insert(QStringLiteral("option_1"), 3);
        enc.fromJson(carried);
        shown = name;
    }
    f.panel.setParam();
    f.model()->clearChanged();
    f.redraws->clear();
    // The snapshot is taken after the load, so only the choice below can make it differ.
    const QJsonObject before = enc.toJson(true);

    if (byLevel)
        f.choose("fault_ComboBox", QStringLiteral("H"));
    else
        f.choose("logofile_ComboBox", name);

    QCOMPARE(f.label("error_Label")->text(), refusal);
    QCOMPARE(f.answers.boxes().size(), 0);
    // The list goes back to the logo the barcode already has: logo.png when chosen in the list, or
    // the carried name at level H.
    QCOMPARE(f.box("logofile_ComboBox")->currentText(), shown);
    const QJsonObject after = enc.toJson(true);
    if (!byLevel) {
        // Chosen in the list, nothing at all changes, not even the change flag or a redraw.
        QCOMPARE(after, before);
        QVERIFY(!f.model()->isChanged());
        QCOMPARE(f.redrawCount(), 0);
        return;
    }
    // The level holds; the logo stays as it was.
    QCOMPARE(enc.option_1(), 4);
    for (const char *key : {"qrlogo", "qrlogo_file", "qrlogo_draw_background", "logo_image"})
        QCOMPARE(after.value(QLatin1String(key)), before.value(QLatin1String(key)));
    // 8 x 8 is saveLogo's picture, the image carried in the JSON, not the refused file.
    QCOMPARE(enc.logoImage().size(), QSize(8, 8));
    // The level change encodes once, with the old logo.
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetBarCodeWidget::logoList()
{
    Fixture f;
    // A folder named like a picture, which must not be listed.
    QVERIFY(f.wd.mkpath(QStringLiteral("config/picture/sub.png")));
    // Listed by name only: the contents do not matter.
    for (const char *name : {"b.png", "a.bmp", "c.jpg", "d.gif", "e.PNG.txt"})
        QVERIFY(f.wd.writeFile(QStringLiteral("config/picture/") + QLatin1String(name), "x"));
    f.select(kQrCode);
    QComboBox *logos = f.box("logofile_ComboBox");
    const QStringList folder {"a.bmp", "b.png", "c.jpg"};
    // 5 items: two fixed items, then the three files with a picture suffix, sorted. "d.gif" and
    // "e.PNG.txt" are left out.
    QCOMPARE(logos->count(), 5);
    QCOMPARE(logos->currentIndex(), 0);
    for (int i = 0; i < folder.size(); ++i)
        QCOMPARE(logos->itemText(i + 2), folder.at(i));

    // A logo not in the folder is listed on its own, after "空白".
    f.encoder().setQrlogo_file(QStringLiteral("elsewhere/x.png"));
    f.panel.setParam();
    // The outside logo is inserted at index 2 by file name, so the folder files move to indices 3
    // to 5.
    QCOMPARE(logos->count(), 6);
    QCOMPARE(logos->currentIndex(), 2);
    QCOMPARE(logos->currentText(), QStringLiteral("x.png"));
}

void TestSetBarCodeWidget::errorLine()
{
    Fixture f;
    f.select(kEan13);
    auto *part = qobject_cast<ComBarCodeTextPart *>(f.addPart(ComBarCodePart::TextType, QStringLiteral("12345A")));
    // Choosing an item runs an encode, which writes the error line.
    f.choose("hideText_ComboBox", QStringLiteral("否"));
    // In the operator's words, with the library's result code and message number.
    const QString error = f.label("error_Label")->text();
    // EAN-13 takes digits only, so the "A" fails.
    QCOMPARE(error, QStringLiteral("错误 6: 数据含有此条码类型不能编码的字符或格式 (284)"));

    // A clean encode empties the line.
    part->setText(QStringLiteral("123456789012"));
    f.choose("hideText_ComboBox", QStringLiteral("否"));
    QCOMPARE(f.label("error_Label")->text(), QString());

    // A change of symbology reloads the line before it encodes: it shows the
    // error of the encoding before the change.
    part->setText(QStringLiteral("12345A"));
    f.choose("hideText_ComboBox", QStringLiteral("否"));
    // The CODE128 data would encode, yet the line still shows the EAN-13 error from before the
    // change.
    f.choose("symbol_ComboBox", QStringLiteral("CODE128"));
    QCOMPARE(f.label("error_Label")->text(), error);
}

void TestSetBarCodeWidget::oversizedSymbols_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("dotSize");
    QTest::addColumn<QString>("error");

    // 800 is inside the spin box range but outside the encoder's range, so the encoder refuses it.
    QTest::newRow("dot size 800") << QString(50, QLatin1Char('7')) << 800.0
                                  << "错误 8: 点阵大小超出范围 (0.01 至 100) (227)";
    // Level H byte mode: 57 x 57 modules, 5704 x 5704 pixels, more than the
    // largest sheet.
    QTest::newRow("dot size 100") << QString(100, QLatin1Char('a')) << 100.0
                                  << "错误 8: 条码大于最大的版面 (1021)";
}

void TestSetBarCodeWidget::oversizedSymbols()
{
    QFETCH(QString, data);
    QFETCH(double, dotSize);
    QFETCH(QString, error);

    Fixture f;
    qrWithData(f, data);
    // Level H is set first, so the second row's 100 'a' give the 57 x 57 symbol its comment
    // counts; the image is still drawn before the dot size changes.
    f.choose("fault_ComboBox", QStringLiteral("H"));
    QVERIFY(!f.model()->image().isNull());
    f.dotSize()->setValue(dotSize);
    // The refused dot size is stored all the same; only the image is dropped.
    QCOMPARE(f.encoder().dotsize(), float(dotSize));
    QCOMPARE(f.label("error_Label")->text(), error);
    QVERIFY(f.model()->image().isNull());
    // The element shows its placeholder.
    QVERIFY(!f.element->pixmap(Qt::ReturnByValue).isNull());
}

// "确定" saves the message; a barcode the encoder refuses would be saved as
// 0 x 0 dots, so the panel refuses it and says why.
void TestSetBarCodeWidget::confirmRefusedWhileEncoderRefuses()
{
    Fixture f;
    // 3000 'a' is more than a QR Code holds, so the encode ends with error 5.
    qrWithData(f, QString(3000, QLatin1Char('a')));
    const QString line = QStringLiteral("错误 5: 数据长度不符合此条码类型或所选尺寸 (561)");
    // The line is emptied first, so its text below proves confirmEdit rewrote it.
    f.label("error_Label")->clear();
    f.answers.press(QDialogButtonBox::Ok);
    QVERIFY(!f.panel.confirmEdit());
    QCOMPARE(f.answers.boxes().size(), 1);
    const MessageBox::Request box = f.answers.boxes().at(0);
    QCOMPARE(box.kind, MessageBox::Kind::Warning);
    QCOMPARE(box.title, QStringLiteral("信息编辑"));
    // The box text is the fixed sentence, a line break and the same line shown in the error label.
    QCOMPARE(box.text, QStringLiteral("条码无法生成，信息未保存：\n") + line);
    QCOMPARE(f.label("error_Label")->text(), line);

    // Encoded again: confirmed without a word.
    qobject_cast<ComBarCodeTextPart *>(f.model()->parts().at(0))->setText(QStringLiteral("LOT 42"));
    f.model()->generate();
    // A clean encode: no box, and the box count stays 1.
    QVERIFY(f.panel.confirmEdit());
    // A warning still draws the symbol: confirmed (PDF417 at security level 9).
    f.encoder().setSymbol(55);
    f.encoder().setOption_1(9);
    f.model()->generate();
    // Result 2 is a warning, not a refusal: confirmEdit accepts it and raises no box.
    QCOMPARE(f.encoder().result(), 2);
    QVERIFY(f.panel.confirmEdit());
    QCOMPARE(f.answers.boxes().size(), 1);

    // No barcode held: nothing to refuse.
    f.panel.setEditModule(nullptr);
    QVERIFY(f.panel.confirmEdit());
    QCOMPARE(f.answers.boxes().size(), 1);
}

// Each row gives the symbology, the part types added in order, and the entry texts expected for
// them.
void TestSetBarCodeWidget::contentList_data()
{
    QTest::addColumn<int>("symbol");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<QStringList>("texts");

    const QList<int> mixed {ComBarCodePart::TextType, ComBarCodePart::TextType, ComBarCodePart::NumType,
                            ComBarCodePart::DatabaseType};
    QTest::newRow("CODE128") << kCode128 << mixed << QStringList {"文本1", "文本2", "序号1", "数据文件"};
    // EAN-13 text parts are all named "商品编码", without a number.
    QTest::newRow("EAN-13") << kEan13 << mixed << QStringList {"商品编码", "商品编码", "序号1", "数据文件"};
    // Each kind keeps its own count: the second field is "字段2" although four parts come before it.
    QTest::newRow("each kind counted apart")
        << kCode128
        << QList<int> {ComBarCodePart::FieldType, ComBarCodePart::TimeType, ComBarCodePart::RandomType,
                       ComBarCodePart::FieldType, ComBarCodePart::TimeType, ComBarCodePart::NumType}
        << QStringList {"字段1", "时间1", "随机数1", "字段2", "时间2", "序号1"};
}

void TestSetBarCodeWidget::contentList()
{
    QFETCH(int, symbol);
    QFETCH(QList<int>, types);
    QFETCH(QStringList, texts);

    Fixture f;
    f.select(symbol);
    for (int type : types)
        f.addPart(type);
    // Parts added through the model show only after this reload.
    f.panel.setParam();
    QCOMPARE(f.entryTexts(), texts);
    QCOMPARE(f.label("hint_Label")->text(), QString());
    QVERIFY(!f.label("hint_Label")->isHidden());
    // A reload selects no entry.
    QCOMPARE(f.selectedEntry(), -1);
    // EAN-13 offers a shorter insert list: "商品编码" in place of "文本", and no time or serial number.
    const QStringList insertItems = symbol == kEan13 ? QStringList {"无", "商品编码", "字段", "数据文件"}
                                                     : QStringList {"无", "文本", "时间", "序号", "数据文件", "字段"};
    QComboBox *insert = f.box("iContent_ComboBox");
    QStringList items;
    for (int i = 0; i < insert->count(); ++i)
        items << insert->itemText(i);
    QCOMPARE(items, insertItems);
    QVERIFY(insert->isEnabled());
}

void TestSetBarCodeWidget::emptyContentList()
{
    Fixture f;
    f.select(kCode128);
    QCOMPARE(f.entryTexts(), QStringList());
    QCOMPARE(f.label("hint_Label")->text(), kEmptyHint);
}

void TestSetBarCodeWidget::insertOpensPage_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("page");

    QTest::newRow("text") << "文本" << int(ComBarCodePart::TextType) << 129;
    QTest::newRow("date/time") << "时间" << int(ComBarCodePart::TimeType) << 120;
    QTest::newRow("serial number") << "序号" << int(ComBarCodePart::NumType) << 121;
    QTest::newRow("data file") << "数据文件" << int(ComBarCodePart::DatabaseType) << 123;
    QTest::newRow("field") << "字段" << int(ComBarCodePart::FieldType) << 124;
}

void TestSetBarCodeWidget::insertOpensPage()
{
    QFETCH(QString, item);
    QFETCH(int, type);
    QFETCH(int, page);

    Fixture f;
    f.select(kCode128);
    // A random part goes first, so the inserted part lands at index 1.
    f.addPart(ComBarCodePart::RandomType);
    f.panel.setParam();
    // Requests from the setup are dropped.
    f.takePages();

    f.choose("iContent_ComboBox", item);
    QCOMPARE(f.model()->parts().size(), 2);
    ComBarCodePart *added = f.model()->parts().at(1);
    QCOMPARE(added->type(), type);
    QCOMPARE(f.entryTexts().size(), 2);
    QCOMPARE(f.selectedEntry(), 1);
    // Only the editor of the part's kind holds it.
    QVector<ComBarCodePart *> expected(6, nullptr);
    expected[type] = added;
    QCOMPARE(heldParts(f.panel), expected);
    // Each kind opens its own page number, taken from the row.
    QCOMPARE(f.takePages(), QList<int> {page});
    // The insert box returns to "无" after each insertion.
    QCOMPARE(f.box("iContent_ComboBox")->currentIndex(), 0);
    QVERIFY(f.redrawCount() >= 1);
    // The grey label stays behind the entries, without its text.
    QCOMPARE(f.label("hint_Label")->text(), QString());
    QVERIFY(!f.label("hint_Label")->isHidden());

    // Back on the panel, no editor holds a part.
    f.panel.return_Button_Clicked();
    QCOMPARE(heldParts(f.panel), QVector<ComBarCodePart *>(6, nullptr));
    QCOMPARE(f.takePages(), QList<int> {114});
}

void TestSetBarCodeWidget::numberPageEnterWritesFirst()
{
    Fixture f;
    // The counter can be written only with the link up (see the "未连接设备" row below).
    QuietLink link(f.hub);
    QVERIFY(link.connect());
    f.select(kCode128);
    f.choose("iContent_ComboBox", QStringLiteral("序号"));
    QCOMPARE(f.takePages(), QList<int> {121});
    // The page switch loads the editor; the user edits the upper limit on
    // its counter page.
    f.panel.numPartWidget->setParam();
    f.panel.numPartWidget->findChild<IconPushButton *>(QStringLiteral("other_Button"))->click();
    // Pending changes are dropped, so the counter written below can come only from the enter
    // button.
    f.hub->clearPendingChanges();
    f.panel.numPartWidget->findChild<VirLineEdit *>(QStringLiteral("max_LineEdit"))->setText(QStringLiteral("777"));

    // The editor writes the counter while it still holds the part (no
    // warning), then the panel returns.
    f.panel.numPartWidget->enterButton()->click();
    // One counter entry in the hub's JSON, with the edited upper limit.
    const QJsonArray counters = f.hub->toJson(false).value("NumCtrl").toObject().value("NumIndex").toArray();
    QCOMPARE(counters.size(), 1);
    QCOMPARE(counters.at(0).toObject().value("max").toInt(), 777);
    QCOMPARE(f.takePages(), QList<int> {114});
    QCOMPARE(f.panel.numPartWidget->part(), nullptr);
}

void TestSetBarCodeWidget::numberPageRefusalKeepsTheEditor_data()
{
    // Each row says whether the press comes on the counter page, whether the link is up, the
    // refusal expected, and the entries shown after it.
    QTest::addColumn<bool>("counterPage"); // "更新" on the counter page, else "确定" on the part page
    QTest::addColumn<bool>("linkUp");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("shown"); // the six entries after the refusal
    // min, max, current value, step, repetition, repeat count, as typed.
    const QStringList typed {"5", "abc", "7", "2", "1", "0"};
    QTest::newRow("更新, an entry that is no number") << true << true << "限定值2必须是整数" << typed;
    QTest::newRow("确定, an entry that is no number") << false << true << "限定值2必须是整数" << typed;
    // The entries show the counter as it is, while the editor stays.
    QTest::newRow("更新 without the link")
        << true << false << "未连接设备" << QStringList {"0", "99", "0", "1", "1", "0"};
}

// A refused "更新" or "确定" of the serial-number part editor leaves the
// editor open where it was pressed, with the other entries as typed: the
// operator puts right the one named and presses again, which writes and goes
// back to the barcode.
void TestSetBarCodeWidget::numberPageRefusalKeepsTheEditor()
{
    QFETCH(bool, counterPage);
    QFETCH(bool, linkUp);
    QFETCH(QString, refusal);
    QFETCH(QStringList, shown);
    Fixture f;
    QuietLink link(f.hub);
    if (linkUp)
        QVERIFY(link.connect());
    f.select(kCode128);
    f.choose("iContent_ComboBox", QStringLiteral("序号"));
    QCOMPARE(f.takePages(), QList<int> {121});
    SetBarCodeNuWidget *editor = f.panel.numPartWidget;
    // The new serial number is the only part, so it is the first.
    auto *numPart = qobject_cast<ComBarCodeNumPart *>(f.model()->parts().constFirst());
    QCOMPARE(editor->part(), numPart);
    editor->setParam();
    // The first press of "其他属性" shows the counter page.
    editor->findChild<IconPushButton *>(QStringLiteral("other_Button"))->click();
    f.hub->clearPendingChanges();
    const char *const names[] = {"min_LineEdit", "max_LineEdit", "curNum_LineEdit",
                                 "step_LineEdit", "repetition_LineEdit", "reCount_LineEdit"};
    const auto entries = [editor, &names] {
        QStringList texts;
        for (const char *name : names)
            texts << editor->findChild<VirLineEdit *>(QLatin1String(name))->text();
        return texts;
    };
    const QStringList typed {"5", "abc", "7", "2", "1", "0"};
    for (int i = 0; i < 6; ++i)
        editor->findChild<VirLineEdit *>(QLatin1String(names[i]))->setText(typed.at(i));
    // A second press goes back to the part page for the "确定" rows.
    if (!counterPage)
        editor->findChild<IconPushButton *>(QStringLiteral("other_Button"))->click();
    QCOMPARE(editor->isCounterPageShown(), counterPage);

    // The Ok is queued for the one warning the press raises.
    f.answers.press(QDialogButtonBox::Ok);
    editor->enterButton()->click();
    QCOMPARE(f.answers.boxes().size(), 1);
    QCOMPARE(f.answers.boxes().at(0).kind, MessageBox::Kind::Warning);
    QCOMPARE(f.answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(f.answers.boxes().at(0).text, refusal);
    // Still open on the same page, holding the part, the entries kept.
    QCOMPARE(f.takePages(), QList<int>());
    QCOMPARE(editor->part(), numPart);
    QCOMPARE(editor->isCounterPageShown(), counterPage);
    QCOMPARE(entries(), shown);
    // The refused press wrote no counter to the hub.
    QVERIFY(!f.hub->toJson(false).contains(QStringLiteral("NumCtrl")));

    if (!linkUp)
        QVERIFY(link.connect());
    // Only the upper limit is corrected. In the no-link row the other entries show the counter's
    // own values, which are numbers.
    editor->findChild<VirLineEdit *>(QStringLiteral("max_LineEdit"))->setText(QStringLiteral("700"));
    editor->enterButton()->click();
    // The second press raises no further box, writes the counter with 700, requests page 114 and
    // releases the part.
    QCOMPARE(f.answers.boxes().size(), 1);
    const QJsonObject counter =
        f.hub->toJson(false).value("NumCtrl").toObject().value("NumIndex").toArray().at(0).toObject();
    QCOMPARE(counter.value("max").toInt(), 700);
    QCOMPARE(f.takePages(), QList<int> {114});
    QCOMPARE(editor->part(), nullptr);
}

void TestSetBarCodeWidget::insertIntoGs1()
{
    Fixture f;
    f.select(kGs1_128);
    f.choose("iContent_ComboBox", QStringLiteral("文本"));
    ComBarCodePart *added = f.model()->parts().constFirst();
    // Inserted into GS1-128, a text part gets the marker "01", which the AI box shows as "GTIN".
    QCOMPARE(added->marker(), QStringLiteral("01"));
    QCOMPARE(f.takePages(), QList<int> {129});
    // The page switch loads the editor.
    f.panel.textPartWidget->setParam();
    auto *aiBox = f.panel.textPartWidget->findChild<QComboBox *>(QStringLiteral("creatAI_ComboBox"));
    QVERIFY(!aiBox->isHidden());
    QCOMPARE(aiBox->currentText(), QStringLiteral("GTIN"));

    // Outside GS1 the row is hidden.
    f.select(kCode128);
    f.choose("iContent_ComboBox", QStringLiteral("文本"));
    QCOMPARE(f.takePages(), QList<int> {129});
    f.panel.textPartWidget->setParam();
    QVERIFY(aiBox->isHidden());
    QCOMPARE(f.model()->parts().constFirst()->marker(), QString());
}

void TestSetBarCodeWidget::insertRefusedAtSeven()
{
    Fixture f;
    f.select(kCode128);
    // Six parts, one short of the seven the content row shows.
    for (int i = 0; i < 6; ++i)
        f.addPart(ComBarCodePart::TextType, QStringLiteral("x"));
    f.panel.setParam();
    QVERIFY(f.box("iContent_ComboBox")->isEnabled());
    // The seventh insertion is allowed and shows a seventh entry.
    f.choose("iContent_ComboBox", QStringLiteral("文本"));
    QCOMPARE(f.model()->parts().size(), 7);
    QCOMPARE(f.entryTexts().size(), 7);
    f.takePages();

    // An eighth is refused: no part, no page, the box is reset to "无" and disabled.
    f.choose("iContent_ComboBox", QStringLiteral("字段"));
    QCOMPARE(f.model()->parts().size(), 7);
    QVERIFY(!f.box("iContent_ComboBox")->isEnabled());
    QCOMPARE(f.box("iContent_ComboBox")->currentIndex(), 0);
    QCOMPARE(f.takePages(), QList<int>());
}

void TestSetBarCodeWidget::elementWithNineParts()
{
    Fixture f;
    ParentEditModule *e = f.addElement(ComParentModule::BarCodeType);
    // Nine parts are loaded through JSON, bypassing the insert box.
    QJsonObject obj = e->module()->toJson(true);
    QJsonArray parts;
    for (int i = 0; i < 9; ++i)
        parts.append(QJsonObject {{"type", 0}, {"text", QString::number(i)}, {"index", i}});
    obj.insert(QStringLiteral("part"), parts);
    e->module()->fromJson(obj);
    f.hold(e);
    // All nine are kept; only the first seven get entries, and inserting more is disabled.
    QCOMPARE(f.model()->parts().size(), 9);
    QCOMPARE(f.entryTexts(), (QStringList {"文本1", "文本2", "文本3", "文本4", "文本5", "文本6", "文本7"}));
    QVERIFY(!f.box("iContent_ComboBox")->isEnabled());
}

void TestSetBarCodeWidget::randomPartOpensNothing()
{
    Fixture f;
    f.select(kCode128);
    f.addPart(ComBarCodePart::TextType, QStringLiteral("x"));
    f.addPart(ComBarCodePart::RandomType);
    f.panel.setParam();
    f.clickEntry(0);
    // A text entry opens the text page and its editor holds the part.
    QCOMPARE(f.takePages(), QList<int> {129});
    QVERIFY(f.panel.textPartWidget->part());

    // A random entry is selected but opens no page and releases every editor, including the text
    // editor.
    f.clickEntry(1);
    QCOMPARE(f.selectedEntry(), 1);
    QCOMPARE(heldParts(f.panel), QVector<ComBarCodePart *>(6, nullptr));
    QCOMPARE(f.takePages(), QList<int>());

    // "删除" on the random editor removes nothing.
    f.panel.randomPartWidget->deleteButton()->click();
    QCOMPARE(f.model()->parts().size(), 2);
    QCOMPARE(f.takePages(), QList<int> {114});
}

void TestSetBarCodeWidget::deletePart()
{
    Fixture f;
    f.select(kCode128);
    f.addPart(ComBarCodePart::TextType, QStringLiteral("AB"));
    QPointer<ComBarCodePart> second = f.addPart(ComBarCodePart::TextType, QStringLiteral("CD"));
    ComBarCodePart *third = f.addPart(ComBarCodePart::TextType, QStringLiteral("EF"));
    // The encoder's text is the parts' texts joined in order.
    f.model()->generate();
    f.panel.setParam();
    f.model()->clearChanged();
    f.mesg()->clearChanged();
    QCOMPARE(f.encoder().text(), QStringLiteral("ABCDEF"));

    // Entry 1 opens the text editor on the second part.
    f.clickEntry(1);
    QCOMPARE(f.panel.textPartWidget->part(), second.data());
    QCOMPARE(f.takePages(), QList<int> {129});
    // A second click on the open part's entry changes nothing.
    f.clickEntry(1);
    QCOMPARE(f.takePages(), QList<int>());

    // Deleting removes only the held part: the third moves up to index 1, the barcode is encoded
    // again without "CD", and the entries are numbered afresh.
    f.panel.textPartWidget->deleteButton()->click();
    QCOMPARE(f.model()->parts().size(), 2);
    QCOMPARE(f.model()->parts().at(1), third);
    QCOMPARE(f.encoder().text(), QStringLiteral("ABEF"));
    QCOMPARE(f.entryTexts(), (QStringList {"文本1", "文本2"}));
    QCOMPARE(f.panel.textPartWidget->part(), nullptr);
    QCOMPARE(f.takePages(), QList<int> {114});
    // The deletion is a change of the message, for the save question.
    QVERIFY(f.mesg()->isChanged());
    // As in symbologyChangeEmptiesParts, the removed part is destroyed only after flushDeletes.
    HubFixture::flushDeletes();
    QVERIFY(second.isNull());

    // "确定" re-encodes and goes back without removing anything.
    f.clickEntry(0);
    f.takePages();
    // "确定" encodes again and clears the entry selection.
    f.panel.textPartWidget->enterButton()->click();
    QCOMPARE(f.model()->parts().size(), 2);
    QCOMPARE(f.takePages(), QList<int> {114});
    QCOMPARE(f.selectedEntry(), -1);
}

void TestSetBarCodeWidget::showText()
{
    Fixture f;
    f.select(kCode128);
    for (const char *text : {"A", "B", "C"})
        f.addPart(ComBarCodePart::TextType, QLatin1String(text));
    f.panel.setParam();
    QList<QPair<ParentEditModule *, ComBarCodePart *>> shown;
    // showTextClicked carries the held element and the part of the selected entry.
    QObject::connect(&f.panel, &SetBarCodeWidget::showTextClicked,
                     [&shown](ParentEditModule *e, ComBarCodePart *p) { shown.append({e, p}); });

    // Nothing selected: nothing asked.
    f.panel.textPartWidget->showTextButton()->click();
    QCOMPARE(shown.size(), 0);

    // Entry 2 is the third part, "C".
    f.clickEntry(2);
    f.panel.textPartWidget->showTextButton()->click();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.at(0).first, f.element);
    QCOMPARE(shown.at(0).second, f.model()->parts().at(2));
}

void TestSetBarCodeWidget::noSelection()
{
    Fixture f;
    // One Ok is queued for the warning "返回" raises.
    f.answers.press(QDialogButtonBox::Ok);
    // The editor buttons with no element: the slot's warning, once (the
    // dot size cleared from 0.1 to 1.0 warned a second time), no page.
    f.panel.return_Button_Clicked();
    QCOMPARE(f.answers.boxes().size(), 1);
    QCOMPARE(f.takePages(), QList<int>());

    // These three stay silent without an element.
    f.panel.gs_separator_ComboBox_Activated(1);
    f.panel.updateBarCodeModule();
    f.panel.ShowText_Button_Clicked();
    f.pressOther(1);
    QCOMPARE(f.answers.boxes().size(), 1);

    // A content entry with no part behind it.
    f.answers.press(QDialogButtonBox::Ok);
    f.panel.bCContent_LineEdit3_MouseRelease();
    QCOMPARE(f.answers.boxes().size(), 2);
}

// The class declares Q_OBJECT inside this .cpp, so the .moc file generated for it is included
// after it.
MARKHOST_TEST_MAIN(TestSetBarCodeWidget)
#include "tst_setbarcodewidget.moc"
