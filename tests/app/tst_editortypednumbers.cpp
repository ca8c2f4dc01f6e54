// Numbers typed past their range into the editor's panels, key by key, in
// the main window as the operator reaches them: every digit stays while it
// is typed, and once the entry is finished (Return, the focus leaving, the
// panel's "确定" while the typing is still there) the number is held at the
// end of the range it passed, the entry shows that end, the element takes it
// and "确定" writes it into the message file. Before, a length limit or the
// validator cut the number to its first digits (1200 cells gave 120, a field
// number of 300 gave 30, a seventh digit of a clock offset could not be
// typed), or a number beyond an int was read as 0 or refused.
#include "MessageBoxAnswerer.h"
#include "Patience.h"
#include "TestMain.h"
#include "TypedKeys.h"

#include "EditorWindow.h"
#include "PictureBytes.h"

#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodePartWidget.h"
#include "barcode_editors/SetBarCodeTiWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetParentWidget.h"
#include "editor/SetPictureWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComFieldModule.h"
#include "message/ComPictureModule.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

using Finish = TypedKeys::Finish;

constexpr qint64 kIntMax = std::numeric_limits<int>::max();

// The window on the editor, active (the entries take the focus), with the
// picture folder.
struct Window : EditorWindow
{
    Window()
        : EditorWindow({QStringLiteral("config/picture")})
    {
        QApplication::setActiveWindow(window.get());
    }
    bool isActive() const { return QTest::qWaitForWindowActive(window.get(), kPatienceMs); }

    // The panel of the editor that holds element.
    SetParentWidget *panelOf(const ParentEditModule *element) const
    {
        for (SetParentWidget *panel : editor()->findChildren<SetParentWidget *>()) {
            if (panel->editModule() == element)
                return panel;
        }
        return nullptr;
    }
    // The element's object in the message file as "确定" wrote it.
    QJsonObject saved(const ParentEditModule *element) const
    {
        const QByteArray text = wd.readFile(QStringLiteral("config/mesg/") + mesg()->fileName());
        const QJsonArray modules =
            QJsonDocument::fromJson(text).object().value("Mesg").toObject().value("modules").toArray();
        const int i = mesg()->modules().indexOf(const_cast<ParentEditModule *>(element));
        return i >= 0 ? modules.at(i).toObject() : QJsonObject();
    }
};

// The value at path ("x", "BarCode/codeHeight", "part/1/length") of an
// element's object.
QJsonValue at(const QJsonObject &element, const char *path)
{
    QJsonValue value = element;
    for (const QString &step : QString::fromLatin1(path).split(QLatin1Char('/'))) {
        bool index = false;
        const int i = step.toInt(&index);
        value = index ? value.toArray().at(i) : value.toObject().value(step);
    }
    return value;
}

// A number typed into an entry, finished, and the panel's "确定" pressed (by
// a click that leaves the focus where it is).
struct Typed
{
    const char *where; // the main window's slot that inserts the element, or
                       // what the row makes its own way
    const char *entry;
    const char *typed;
    Finish finish;
    const char *shown; // once finished
    const char *path;  // in the element's object
    double taken;
};

QByteArray nameOf(const Typed &row)
{
    return QByteArray(row.where) + ' ' + row.entry + ' ' + row.typed + ' ' + QByteArray::number(int(row.finish));
}

// Types the row's number into control key by key, every digit showing, runs
// typed, and finishes it as the row says; page takes the focus where it
// leaves. The entry then shows the number held, unless "确定" is to finish it.
void typeAndFinish(QWidget *control, QWidget *page, const Typed &row, const std::function<void()> &typed = {})
{
    const QByteArray name = nameOf(row);
    QVERIFY2(control && control->isVisible(), name);
    QVERIFY2(TypedKeys::type(control, QLatin1String(row.typed)), name + " shows " + TypedKeys::text(control).toUtf8());
    if (typed)
        typed();
    QVERIFY2(TypedKeys::finish(control, row.finish, page), name);
    if (row.finish != Finish::Confirm)
        QCOMPARE(TypedKeys::text(control), QLatin1String(row.shown));
}

// After "确定": no box, the panel gone, the entry showing the number held,
// which the element has and the message file holds.
void expectTaken(const Window &f, const MessageBoxAnswerer &answers, QWidget *panel, QWidget *control,
                 const ParentEditModule *element, const Typed &row)
{
    const QByteArray name = nameOf(row);
    QVERIFY2(answers.boxes().isEmpty(), name + ' ' + answers.boxes().value(0).text.toUtf8());
    QVERIFY2(!panel->isVisible(), name);
    QCOMPARE(TypedKeys::text(control), QLatin1String(row.shown));
    QCOMPARE(at(element->module()->toJson(true), row.path).toDouble(), row.taken);
    QCOMPARE(at(f.saved(element), row.path).toDouble(), row.taken);
}

// Inserts a Code 128 of "4711" through the main window; the barcode panel
// shows it.
ParentEditModule *insertBarcode(Window &f)
{
    ParentEditModule *barcode = f.insert("edit_insertBarCode_Clicked");
    auto *code = barcode ? qobject_cast<ComBarCodeModule *>(barcode->module()) : nullptr;
    if (!code || !code->addPart(ComBarCodePart::TextType))
        return nullptr;
    qobject_cast<ComBarCodeTextPart *>(code->parts().at(0))->setText(QStringLiteral("4711"));
    code->generate();
    barcode->updatePixmap(false);
    SetBarCodeWidget *panel = f.editor()->barCodeWidget;
    panel->setEditModule(nullptr);
    panel->setEditModule(barcode);
    return barcode;
}

// Inserts the element of the row through the main window and gives it what
// the row needs; the element, its panel shown.
ParentEditModule *insertFor(Window &f, const Typed &row)
{
    if (qstrcmp(row.where, "picture") == 0) {
        // A picture of 60 x 30 dots: the element half outside the sheet at
        // x -30 or 25,570 and y -15 or 285.
        ParentEditModule *element = f.insert("edit_insertPicture_Clicked");
        if (!element || !element->module()->fromJson({{"mtype", 3},
                                                       {"img", ComPictureModule::encodeImg(PictureBytes::halfBlack(60, 30))},
                                                       {"fileName", "mark.png"},
                                                       {"sWidth", 60},
                                                       {"sHeight", 30}}))
            return nullptr;
        element->updatePixmap(false);
        SetParentWidget *panel = f.editor()->pictureWidget;
        panel->setEditModule(nullptr);
        panel->setEditModule(element);
        return element;
    }
    if (qstrcmp(row.where, "barcode text") == 0) {
        ParentEditModule *barcode = insertBarcode(f);
        if (!barcode)
            return nullptr;
        const auto *code = qobject_cast<ComBarCodeModule *>(barcode->module());
        emit f.editor()->barCodeWidget->showTextClicked(barcode, code->parts().at(0));
        return f.editor()->barCodeStWidget->editModule();
    }
    ParentEditModule *element = f.insert(row.where);
    if (element && qstrcmp(row.entry, "fieldlen_LineEdit") == 0) {
        // 999 cells at the size the rows before left would be 240,000 dots
        // long, larger than any sheet, and refused: typed a size at which
        // they fit.
        SetParentWidget *panel = f.panelOf(element);
        auto *size = panel ? panel->findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit")) : nullptr;
        if (!size || !TypedKeys::type(size, QStringLiteral("20")) || !TypedKeys::finish(size, Finish::FocusLeaves, panel))
            return nullptr;
    }
    return element;
}

// Answers every box with its default button from inside its own loop,
// however many come, and keeps what each said.
class EveryBoxAnswered : public MessageBox::Observer
{
public:
    EveryBoxAnswered() { MessageBox::setObserver(this); }
    ~EveryBoxAnswered() override { MessageBox::setObserver(nullptr); }
    EveryBoxAnswered(const EveryBoxAnswered &) = delete;
    EveryBoxAnswered &operator=(const EveryBoxAnswered &) = delete;
    void aboutToShow(MessageBox *box, const MessageBox::Request &request) override
    {
        texts << request.text;
        const QDialogButtonBox::StandardButton which = request.defaultButton;
        QTimer::singleShot(0, box, [box, which] {
            auto *buttons = box->findChild<QDialogButtonBox *>();
            QAbstractButton *button = buttons ? buttons->button(which) : nullptr;
            if (button)
                button->click();
            else
                box->reject();
        });
    }
    QStringList texts;
};

// Every element of the open message as its file holds it.
QJsonArray messageJson(const Window &f)
{
    QJsonArray out;
    for (const ParentEditModule *element : f.mesg()->modules())
        out.append(element->module()->toJson(true));
    return out;
}

// The keys of each element whose value differs between two states of the
// open message, as "element/key: before to after" (shortened).
QByteArray differences(const QJsonArray &before, const QJsonArray &after)
{
    const auto text = [](const QJsonValue &v) {
        return QJsonDocument(QJsonArray {v}).toJson(QJsonDocument::Compact).mid(1).chopped(1).left(60);
    };
    QByteArrayList out;
    for (int i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QJsonObject a = before.at(i).toObject();
        const QJsonObject b = after.at(i).toObject();
        QStringList keys = a.keys() + b.keys();
        keys.removeDuplicates();
        for (const QString &key : qAsConst(keys)) {
            if (a.value(key) != b.value(key))
                out << QByteArray::number(i) + '/' + key.toUtf8() + ": " + text(a.value(key)) + " to " + text(b.value(key));
        }
    }
    return out.join(", ");
}

// The number entries shown in a panel or part editor.
QList<NumberEntry *> entriesShown(const QWidget *panel)
{
    QList<NumberEntry *> out;
    for (NumberEntry *entry : panel->findChildren<NumberEntry *>(QStringLiteral("numberEntry"))) {
        if (entry->control()->isVisible())
            out << entry;
    }
    return out;
}

} // namespace

class TestEditorTypedNumbers : public QObject
{
    Q_OBJECT
private slots:
    void elementPanels();
    void heldNumberPastTheMessagesBounds();
    void heldNumberPastWhatCanBeDrawn();
    void barcodePanel();
    void spinBoxesTakeTheNumberFinished();
    void zoom();
    void zoomTakenAtReturn();
    void noElementHeldOneBoxPerFinish();
    void decimalPointInAWholeNumberRefused();
    // Last: its window lives across its rows, until cleanupTestCase().
    void returnFinishesEveryEntry_data();
    void returnFinishesEveryEntry();
    void cleanupTestCase();

private:
    std::unique_ptr<Window> m_window;
};

void TestEditorTypedNumbers::elementPanels()
{
    Window f;
    QVERIFY(f.isActive());
    // The sheet of printer model 0: 300 dots high (text up to 400 dots),
    // 25,600 wide.
    QCOMPARE(DevParam::instance()->sheetHeight(), 300);
    QCOMPARE(DevParam::instance()->maxSheetWidth(), 25600);
    MessageBoxAnswerer answers;

    const Typed rows[] = {
        // Four characters held "12345" to "1234" (at 400 all the same), and
        // a number beyond an int read as 0, so as the smallest size, 5.
        {"edit_insertTxet_Clicked", "pixelSize_LineEdit", "12345", Finish::Return, "400", "pixelSize", 400},
        {"edit_insertTxet_Clicked", "pixelSize_LineEdit", "99999999999", Finish::FocusLeaves, "400", "pixelSize", 400},
        {"edit_insertTxet_Clicked", "pixelSize_LineEdit", "40000", Finish::Confirm, "400", "pixelSize", 400},
        // Eight characters, and an integer validator that refused an
        // eleventh digit.
        {"picture", "x_LineEdit", "123456789012", Finish::Return, "25570", "x", 25570},
        {"picture", "y_LineEdit", "-123456789012", Finish::FocusLeaves, "-15", "y", -15},
        {"picture", "x_LineEdit", "-99999999999", Finish::Confirm, "-30", "x", -30},
        // Six digits either way: the seventh could not be typed.
        {"edit_insertTime_Clicked", "day_LineEdit", "1234567", Finish::Return, "999999", "offset", 999999 * 24},
        {"edit_insertTime_Clicked", "hour_LineEdit", "-1234567", Finish::FocusLeaves, "-999999", "offset", -999999},
        {"edit_insertTime_Clicked", "day_LineEdit", "-99999999999", Finish::Confirm, "-999999", "offset",
         -999999 * 24},
        // Three characters: 1200 cells gave 120.
        {"edit_insertField_Clicked", "fieldlen_LineEdit", "1200", Finish::Return, "999", "length", 999},
        {"edit_insertField_Clicked", "fieldlen_LineEdit", "99999999999", Finish::FocusLeaves, "999", "length", 999},
        // The field number: the digit past 255 could not be typed (300 gave 30).
        {"edit_insertField_Clicked", "field_id_LineEdit", "300", Finish::Return, "255", "id", 255},
        {"edit_insertField_Clicked", "field_id_LineEdit", "2560", Finish::FocusLeaves, "255", "id", 255},
        {"edit_insertField_Clicked", "field_id_LineEdit", "99999999999", Finish::Confirm, "255", "id", 255},
        // The barcode text's and the data-file element's three characters.
        {"barcode text", "length_LineEdit", "1234", Finish::Return, "999", "length", 999},
        {"barcode text", "length_LineEdit", "5000", Finish::Confirm, "999", "length", 999},
        {"edit_insertVar_Clicked", "length_LineEdit", "1234", Finish::FocusLeaves, "999", "length", 999},
        // Twelve characters, and a number beyond an int refused; below the
        // minimum a maximum is the minimum, 0.
        {"edit_insertRandom_Clicked", "max_LineEdit", "999999999999", Finish::Return, "2147483647", "max", kIntMax},
        {"edit_insertRandom_Clicked", "max_LineEdit", "2147483648", Finish::FocusLeaves, "2147483647", "max", kIntMax},
        {"edit_insertRandom_Clicked", "max_LineEdit", "-999999999999", Finish::Confirm, "0", "max", 0},
        // Four characters for the picture's sides, three for its scale.
        {"picture", "width_LineEdit", "12345", Finish::Return, "2000", "sWidth", 2000},
        // Held at the lower end: a picture taller than the sheet (1500 at
        // the upper) is refused as the printer prints none.
        {"picture", "height_LineEdit", "-12345", Finish::FocusLeaves, "5", "sHeight", 5},
        {"picture", "scale_LineEdit", "1999", Finish::Confirm, "200", "scale", 2.0},
    };
    for (const Typed &row : rows) {
        const QByteArray name = nameOf(row);
        ParentEditModule *element = insertFor(f, row);
        QVERIFY2(element, name);
        SetParentWidget *panel = f.panelOf(element);
        QVERIFY2(panel && panel->isVisible(), name);
        auto *control = panel->findChild<QWidget *>(QLatin1String(row.entry));
        typeAndFinish(control, panel, row);
        if (QTest::currentTestFailed())
            return;
        if (qstrcmp(row.entry, "fieldlen_LineEdit") == 0 && row.finish == Finish::Return)
            f.shoot(QStringLiteral("editor-130-field-length-held"));
        panel->enterButton()->click();
        expectTaken(f, answers, panel, control, element, row);
        if (QTest::currentTestFailed())
            return;
        // Each row on a message of its own: together the elements would
        // pass the message's bounds.
        f.mesg()->clearModules();
    }
}

// A held number the open message cannot take is refused as any step past
// its bounds is, with the box that says why: the element keeps its value,
// "确定" writes nothing and the panel stays on it.
void TestEditorTypedNumbers::heldNumberPastTheMessagesBounds()
{
    Window f;
    QVERIFY(f.isActive());
    // Two fields of 999 cells at 400 dots, each counted as the largest
    // sheet, and one of a few cells: the message has room for little more
    // than a third such field of a few cells.
    for (int i = 0; i < 2; ++i) {
        ParentEditModule *big = f.insert("edit_insertField_Clicked");
        QVERIFY(big);
        auto *model = qobject_cast<ComFieldModule *>(big->module());
        model->setPixelSize(400);
        model->setLength(999);
        QCOMPARE(model->length(), 999);
    }
    const ParentEditModule *small = f.insert("edit_insertField_Clicked");
    QVERIFY(small && small->module()->width() > 0 && small->module()->height() > 0);
    ParentEditModule *element = f.insert("edit_insertField_Clicked");
    QVERIFY(element);
    SetParentWidget *panel = f.panelOf(element);
    QVERIFY(panel);
    auto *size = panel->findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit"));
    QVERIFY(TypedKeys::type(size, QStringLiteral("400")));
    QVERIFY(TypedKeys::finish(size, Finish::FocusLeaves, panel));
    const QJsonObject before = element->module()->toJson(true);
    QCOMPARE(before.value("pixelSize").toInt(), 400);
    const QByteArray file = f.wd.readFile(QStringLiteral("config/mesg/") + f.mesg()->fileName());

    // 99999 cells held at 999: as large as either of the others.
    auto *length = panel->findChild<VirLineEdit *>(QStringLiteral("fieldlen_LineEdit"));
    QVERIFY(TypedKeys::type(length, QStringLiteral("99999")));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    panel->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY2(answers.boxes().at(0).text.startsWith(QStringLiteral("无法修改\n信息图像过大")),
             qPrintable(answers.boxes().at(0).text));
    QVERIFY(panel->isVisible());
    QCOMPARE(length->text(), QString::number(before.value("length").toInt()));
    QCOMPARE(element->module()->toJson(true), before);
    QCOMPARE(f.wd.readFile(QStringLiteral("config/mesg/") + f.mesg()->fileName()), file);
}

// A held number that would make its element longer than any sheet, drawn
// as nothing, is refused with the box that says why: 999 cells at 400 dots
// are 240,000 dots long. The element keeps its length.
void TestEditorTypedNumbers::heldNumberPastWhatCanBeDrawn()
{
    Window f;
    QVERIFY(f.isActive());
    ParentEditModule *element = f.insert("edit_insertField_Clicked");
    QVERIFY(element);
    SetParentWidget *panel = f.panelOf(element);
    QVERIFY(panel && panel->isVisible());
    auto *size = panel->findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit"));
    QVERIFY(TypedKeys::type(size, QStringLiteral("400")));
    QVERIFY(TypedKeys::finish(size, Finish::FocusLeaves, panel));
    const QJsonObject before = element->module()->toJson(true);
    QCOMPARE(before.value("pixelSize").toInt(), 400);

    auto *length = panel->findChild<VirLineEdit *>(QStringLiteral("fieldlen_LineEdit"));
    QVERIFY(TypedKeys::type(length, QStringLiteral("1200")));
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    panel->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    QVERIFY2(answers.boxes().at(0).text.startsWith(QStringLiteral("无法修改\n元素过大，无法绘制: ")),
             qPrintable(answers.boxes().at(0).text));
    QVERIFY(panel->isVisible());
    QCOMPARE(length->text(), QString::number(before.value("length").toInt()));
    QCOMPARE(element->module()->toJson(true), before);
}

// The barcode panel's settings and the field and date/time part editors:
// the part editor's "确定" takes the barcode panel back, whose "确定"
// writes the message.
void TestEditorTypedNumbers::barcodePanel()
{
    Window f;
    QVERIFY(f.isActive());
    QCOMPARE(DevParam::instance()->sheetHeight(), 300);
    MessageBoxAnswerer answers;
    // Made on a barcode of its own: the barcode panel's settings, or the
    // part editor of the part inserted ("插入内容").
    const Typed rows[] = {
        // An integer validator refused an eleventh digit. Held at the lower
        // end: a barcode taller than the sheet (600 at the upper on a sheet
        // of 300) is refused as the printer prints none.
        {"settings", "height_LineEdit", "-99999999999", Finish::Return, "0", "BarCode/codeHeight", 0},
        // Two characters: a border of 123 gave 12.
        {"settings", "border_LineEdit", "123", Finish::FocusLeaves, "16", "BarCode/borderWidth", 16},
        {"settings", "whitespace_LineEdit", "999", Finish::Confirm, "16", "BarCode/whitespace", 16},
        // Four characters; the sheet's height + 100 holds it (its line
        // then stands past the sheet: held at the lower end).
        {"settings", "fontSize_LineEdit", "-12345", Finish::Return, "-999", "BarCode/fontsize", -999},
        // Three characters: 1234 gave 123.
        {"字段", "length_LineEdit", "1234", Finish::Return, "999", "part/1/length", 999},
        {"字段", "length_LineEdit", "99999", Finish::Confirm, "999", "part/1/length", 999},
        // No limit, but a number beyond an int was read as 0.
        {"字段", "dataId_LineEdit", "99999999999", Finish::FocusLeaves, "2147483647", "part/1/id", kIntMax},
        // Six digits either way: the seventh could not be typed.
        {"时间", "offsetDay_LineEdit", "1234567", Finish::FocusLeaves, "999999", "part/1/offset", 999999 * 24},
        {"时间", "offsetHour_LineEdit", "-99999999999", Finish::Confirm, "-999999", "part/1/offset", -999999},
    };
    for (const Typed &row : rows) {
        const QByteArray name = nameOf(row);
        ParentEditModule *barcode = insertBarcode(f);
        QVERIFY2(barcode, name);
        SetBarCodeWidget *panel = f.editor()->barCodeWidget;
        QVERIFY2(panel->isVisible(), name);
        QWidget *editor = panel;
        if (qstrcmp(row.where, "settings") != 0) {
            auto *insert = panel->findChild<QComboBox *>(QStringLiteral("iContent_ComboBox"));
            const int item = insert->findText(QString::fromUtf8(row.where));
            QVERIFY2(item > 0, name);
            insert->setCurrentIndex(item);
            emit insert->activated(item);
            editor = qstrcmp(row.where, "字段") == 0 ? static_cast<QWidget *>(panel->fieldPartWidget)
                                                     : static_cast<QWidget *>(panel->timePartWidget);
            QVERIFY2(editor->isVisible(), name);
        }
        auto *control = editor->findChild<QWidget *>(QLatin1String(row.entry));
        QVERIFY2(control, name);
        // The settings show one group at a time.
        for (int i = 0; i < 3 && !control->isVisible(); ++i)
            panel->findChild<IconPushButton *>(QStringLiteral("other_Button"))->click();
        typeAndFinish(control, editor, row);
        if (QTest::currentTestFailed())
            return;
        if (editor != panel) {
            editor->findChild<IconPushButton *>(QStringLiteral("enter_Button"))->click();
            QVERIFY2(!editor->isVisible(), name);
        }
        panel->enterButton()->click();
        expectTaken(f, answers, panel, control, barcode, row);
        if (QTest::currentTestFailed())
            return;
        f.mesg()->clearModules();
    }
}

// The spin boxes of the panels apply the number the operator ends with, held
// in the box's range, not each number on the way: typing 150 gave the
// element a spacing of 1, then 15, each drawn and checked against the
// message's bounds, before the 100 it ends with.
void TestEditorTypedNumbers::spinBoxesTakeTheNumberFinished()
{
    Window f;
    QVERIFY(f.isActive());
    MessageBoxAnswerer answers;
    const Typed rows[] = {
        {"edit_insertTxet_Clicked", "letterSpace_SpinBox", "150", Finish::Return, "100", "letterSpace", 100},
        {"edit_insertTxet_Clicked", "letterSpace_SpinBox", "-150", Finish::FocusLeaves, "-100", "letterSpace", -100},
        {"edit_insertTxet_Clicked", "letterSpace_SpinBox", "-1500", Finish::Confirm, "-100", "letterSpace", -100},
        {"edit_insertTxet_Clicked", "letterSpace_SpinBox", "75", Finish::Confirm, "75", "letterSpace", 75},
        // Each number on the way was encoded anew.
        {"barcode", "pDotSize_SpinBox", "25", Finish::Return, "25.0", "BarCode/dotsize", 25},
        {"barcode", "pDotSize_SpinBox", "12", Finish::Confirm, "12.0", "BarCode/dotsize", 12},
        // Its decimal: the 5 of 2.55 was refused, so 2.5 went in (the
        // barcode keeps it in single precision).
        {"barcode", "pDotSize_SpinBox", "2.55", Finish::Return, "2.6", "BarCode/dotsize", double(2.6f)},
    };
    for (const Typed &row : rows) {
        const QByteArray name = nameOf(row);
        ParentEditModule *element =
            qstrcmp(row.where, "barcode") == 0 ? insertBarcode(f) : f.insert(row.where);
        QVERIFY2(element, name);
        SetParentWidget *panel = f.panelOf(element);
        QVERIFY2(panel && panel->isVisible(), name);
        auto *box = panel->findChild<QAbstractSpinBox *>(QLatin1String(row.entry));
        QVERIFY2(box, name);
        const QJsonValue before = at(element->module()->toJson(true), row.path);

        // Nothing taken on the way.
        typeAndFinish(box, panel, row, [&] { QCOMPARE(at(element->module()->toJson(true), row.path), before); });
        if (QTest::currentTestFailed())
            return;
        if (row.finish != Finish::Confirm)
            QCOMPARE(at(element->module()->toJson(true), row.path).toDouble(), row.taken);
        panel->enterButton()->click();
        expectTaken(f, answers, panel, box, element, row);
        if (QTest::currentTestFailed())
            return;
        f.mesg()->clearModules();
    }
}

// The editor's zoom: three characters cut 1000 % to 100 %. Return holds
// the number; the zoom follows when the entry is left.
void TestEditorTypedNumbers::zoom()
{
    Window f;
    QVERIFY(f.isActive());
    MessageBoxAnswerer answers;
    VirLineEdit *zoom = f.editor()->scale_LineEdit;
    const float base = EditMesg::zoom();
    QVERIFY(base > 0);
    const struct
    {
        const char *typed;
        Finish finish;
        const char *shown;
    } rows[] = {
        {"1000", Finish::FocusLeaves, "200"},
        {"50", Finish::FocusLeaves, "50"},
        {"99999999999", Finish::Return, "200"},
        {"-99999999999", Finish::FocusLeaves, "5"},
    };
    for (const auto &row : rows) {
        QVERIFY2(TypedKeys::type(zoom, QLatin1String(row.typed)), row.typed);
        QVERIFY2(TypedKeys::finish(zoom, row.finish, f.editor()), row.typed);
        QCOMPARE(zoom->text(), QLatin1String(row.shown));
        if (row.finish == Finish::Return)
            f.editor()->setFocus();
        QCOMPARE(EditMesg::zoom(), base * QByteArray(row.shown).toFloat() / 100.0f);
    }
    QCOMPARE(answers.boxes().size(), 0);
}

// Return applies the zoom typed, as Tab (the focus leaving) does, once:
// the focus leaving afterwards changes it no more. A zoom the entry shows
// that nobody typed (one the program set) stays as it is, whichever way the
// focus passes.
void TestEditorTypedNumbers::zoomTakenAtReturn()
{
    Window f;
    QVERIFY(f.isActive());
    MessageBoxAnswerer answers;
    VirLineEdit *zoom = f.editor()->scale_LineEdit;
    const float base = EditMesg::zoom() / (zoom->text().toFloat() / 100.0f);
    QVERIFY(base > 0);

    QVERIFY(TypedKeys::type(zoom, QStringLiteral("150")));
    QTest::keyClick(zoom, Qt::Key_Return);
    QVERIFY(zoom->hasFocus());
    QCOMPARE(zoom->text(), QStringLiteral("150"));
    QCOMPARE(EditMesg::zoom(), base * 1.5f);
    f.editor()->setFocus();
    QCOMPARE(zoom->text(), QStringLiteral("150"));
    QCOMPARE(EditMesg::zoom(), base * 1.5f);

    // Past the range, at Return: held at its end, and taken.
    QVERIFY(TypedKeys::type(zoom, QStringLiteral("0003")));
    QTest::keyClick(zoom, Qt::Key_Return);
    QCOMPARE(zoom->text(), QStringLiteral("5"));
    QCOMPARE(EditMesg::zoom(), base * 0.05f);

    // Shown by the program, past the range: the focus passing, Return and
    // a tap elsewhere leave it.
    zoom->setText(QStringLiteral("300"));
    for (int i = 0; i < 3; ++i) {
        zoom->setFocus();
        if (i == 1)
            QTest::keyClick(zoom, Qt::Key_Return);
        if (i == 2)
            QVERIFY(NumberEntry::finishTyping(f.window.get()));
        f.editor()->setFocus();
    }
    QCOMPARE(zoom->text(), QStringLiteral("300"));
    QCOMPARE(EditMesg::zoom(), base * 0.05f);
    QCOMPARE(answers.boxes().size(), 0);
}

// A panel that holds no element (a printer's reply rebuilt the message
// under it) says so once for each number typed and finished into any of
// its entries - the focus leaving, or Return and then the focus leaving -
// and not at all when the focus passes with nothing typed: the entries'
// two signals, and the clearing of a spin box's value, showed it two or
// three times.
void TestEditorTypedNumbers::noElementHeldOneBoxPerFinish()
{
    Window f;
    QVERIFY(f.isActive());
    const char *const inserted[] = {"edit_insertTxet_Clicked",   "edit_insertNum_Clicked",
                                    "edit_insertTime_Clicked",   "edit_insertPicture_Clicked",
                                    "edit_insertRandom_Clicked", "edit_insertField_Clicked",
                                    "edit_insertVar_Clicked",    "barcode",
                                    "barcode text"};
    int finishes = 0;
    for (const char *where : inserted) {
        f.mesg()->clearModules();
        QApplication::setActiveWindow(f.window.get());
        QVERIFY2(f.isActive(), where);
        ParentEditModule *element = qstrncmp(where, "edit_", 5) == 0 ? f.insert(where) : insertBarcode(f);
        QVERIFY2(element, where);
        if (qstrcmp(where, "barcode text") == 0) {
            const auto *code = qobject_cast<ComBarCodeModule *>(element->module());
            emit f.editor()->barCodeWidget->showTextClicked(element, code->parts().at(0));
            element = f.editor()->barCodeStWidget->editModule();
            QVERIFY2(element, where);
        }
        SetParentWidget *panel = f.panelOf(element);
        QVERIFY2(panel && panel->isVisible(), where);
        // Spin boxes away from the value clearing gives them.
        for (MSpinBox *spin : panel->findChildren<MSpinBox *>())
            spin->setValue(spin->minimum() + 3);
        for (MDoubleSpinBox *spin : panel->findChildren<MDoubleSpinBox *>())
            spin->setValue(spin->minimum() + 3);
        panel->setEditModule(nullptr);

        QStringList names;
        for (const NumberEntry *entry : entriesShown(panel))
            names << entry->control()->objectName();
        QVERIFY2(!names.isEmpty(), where);
        for (const QString &name : qAsConst(names)) {
            auto *control = panel->findChild<QWidget *>(name);
            QVERIFY2(control && control->isVisible(), qPrintable(name));
            const QByteArray row = QByteArray(where) + ' ' + name.toUtf8();
            for (const Finish finish : {Finish::FocusLeaves, Finish::Return}) {
                QApplication::setActiveWindow(f.window.get());
                QVERIFY2(f.isActive(), row);
                MessageBoxAnswerer answers;
                // Nothing typed: nothing to say.
                control->setFocus();
                if (finish == Finish::Return)
                    QTest::keyClick(control, Qt::Key_Return);
                panel->setFocus();
                QVERIFY2(answers.boxes().isEmpty(), row + " told " + answers.boxes().value(0).text.toUtf8());
                // A number typed: one box.
                answers.press(QDialogButtonBox::Ok);
                QVERIFY2(TypedKeys::type(control, QStringLiteral("7")), row);
                QVERIFY2(TypedKeys::finish(control, finish, panel), row);
                panel->setFocus();
                control->clearFocus();
                QVERIFY2(answers.boxes().size() == 1,
                         row + " told " + QByteArray::number(answers.boxes().size()) + " boxes");
                QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
                // "…模块。", the data-file panel's "…列项。"
                QVERIFY2(answers.boxes().at(0).text.startsWith(QStringLiteral("请您选择需要编辑的")),
                         row + ' ' + answers.boxes().at(0).text.toUtf8());
                ++finishes;
            }
        }
    }
    QVERIFY(finishes > 0);
}

// A decimal point in an entry of whole numbers was swallowed and the digits
// joined (an hour offset of 1.5 became 15, a barcode's height, border and
// the zoom the same, a data file's repetitions too), or the step became 1:
// it is refused by the field's name, whichever way the entry is finished,
// the entry shows the number in force again and the element keeps it; "确定"
// with the refused text still typed neither takes it nor leaves the panel.
void TestEditorTypedNumbers::decimalPointInAWholeNumberRefused()
{
    Window f;
    QVERIFY(f.isActive());
    const struct
    {
        const char *where; // the element's insert slot, "barcode" or "zoom"
        const char *view;  // the panel's other view first ("other_Button"), or none
        const char *entry;
        const char *typed;
        Finish finish;
        const char *refusal;
    } rows[] = {
        {"edit_insertTime_Clicked", nullptr, "hour_LineEdit", "1.5", Finish::Return, "小时必须是整数"},
        {"barcode", nullptr, "height_LineEdit", "2.5", Finish::FocusLeaves, "条码高度必须是整数"},
        {"barcode", "other_Button", "border_LineEdit", "1.5", Finish::Confirm, "边框尺寸必须是整数"},
        {"edit_insertVar_Clicked", nullptr, "length_LineEdit", "2.5", Finish::Confirm, "分区长度必须是整数"},
        {"edit_insertVar_Clicked", "other_Button", "reCount_LineEdit", "2.5", Finish::Return, "重复次数必须是整数"},
        {"edit_insertNum_Clicked", "other_Button", "step_LineEdit", "2.5", Finish::FocusLeaves, "设置步长必须是整数"},
        {"zoom", nullptr, "scale_LineEdit", "2.5", Finish::Return, "编辑区缩放必须是整数"},
    };
    for (const auto &row : rows) {
        const QByteArray name = QByteArray(row.where) + ' ' + row.entry + ' ' + row.typed;
        f.mesg()->clearModules();
        // A box that closed hands the window its activation back late.
        QApplication::setActiveWindow(f.window.get());
        QVERIFY2(f.isActive(), name);
        QWidget *panel = f.editor();
        ParentEditModule *element = nullptr;
        if (qstrcmp(row.where, "zoom") != 0) {
            element = qstrcmp(row.where, "barcode") == 0 ? insertBarcode(f) : f.insert(row.where);
            QVERIFY2(element, name);
            panel = f.panelOf(element);
            QVERIFY2(panel && panel->isVisible(), name);
        }
        if (row.view) {
            auto *other = panel->findChild<IconPushButton *>(QLatin1String(row.view), Qt::FindDirectChildrenOnly);
            QVERIFY2(other, name);
            other->click();
        }
        auto *control = panel->findChild<VirLineEdit *>(QLatin1String(row.entry));
        QVERIFY2(control && control->isVisible(), name);
        const QString shown = control->text();
        const QJsonObject before = element ? element->module()->toJson(true) : QJsonObject();
        const float zoom = EditMesg::zoom();
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        QVERIFY2(TypedKeys::type(control, QLatin1String(row.typed)), name + " shows " + control->text().toUtf8());
        if (row.finish == Finish::Confirm) {
            auto *enter = panel->findChild<IconPushButton *>(QStringLiteral("enter_Button"), Qt::FindDirectChildrenOnly);
            QVERIFY2(enter, name);
            QTest::mouseClick(enter, Qt::LeftButton);
            QVERIFY2(panel->isVisible(), name);
        } else {
            QVERIFY2(TypedKeys::finish(control, row.finish, panel), name);
        }
        QVERIFY2(answers.boxes().size() == 1, name);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
        QCOMPARE(answers.boxes().at(0).text, QString::fromUtf8(row.refusal));
        QCOMPARE(control->text(), shown);
        if (element)
            QCOMPARE(element->module()->toJson(true), before);
        QCOMPARE(EditMesg::zoom(), zoom);
        // Left while its element is there: it confirms the number in force.
        control->clearFocus();
        QCOMPARE(answers.boxes().size(), 1);
    }
}

void TestEditorTypedNumbers::returnFinishesEveryEntry_data()
{
    // How the panel is opened: the main window's slot that inserts the
    // element; "part" for each part editor of a barcode in turn, "text" for
    // the panel of a barcode's human-readable text.
    QTest::addColumn<QByteArray>("opened");
    QTest::newRow("text panel") << QByteArray("edit_insertTxet_Clicked");
    QTest::newRow("serial-number panel") << QByteArray("edit_insertNum_Clicked");
    QTest::newRow("clock panel") << QByteArray("edit_insertTime_Clicked");
    QTest::newRow("picture panel") << QByteArray("edit_insertPicture_Clicked");
    QTest::newRow("random-number panel") << QByteArray("edit_insertRandom_Clicked");
    QTest::newRow("barcode panel") << QByteArray("edit_insertBarCode_Clicked");
    QTest::newRow("field panel") << QByteArray("edit_insertField_Clicked");
    QTest::newRow("data-file panel") << QByteArray("edit_insertVar_Clicked");
    QTest::newRow("barcode part editors") << QByteArray("part");
    QTest::newRow("barcode text panel") << QByteArray("text");
}

// Return finishes every number entry of a panel or a part editor as the
// focus leaving it does: the element takes the number at Return (or the
// panel says at Return, once, why it cannot), and the focus leaving
// afterwards changes nothing and says nothing. No row names an entry: each
// shown in any view of the panel is typed into. Before, a text's size, a
// data file's length and a dozen more took the number only once the focus
// left (a refusal came at the next unrelated tap), and a refused turn of a
// picture showed its box twice.
void TestEditorTypedNumbers::returnFinishesEveryEntry()
{
    QFETCH(QByteArray, opened);
    if (!m_window)
        m_window = std::make_unique<Window>();
    Window &f = *m_window;
    QApplication::setActiveWindow(f.window.get());
    QVERIFY(f.isActive());
    EveryBoxAnswered answers;
    SetBarCodeWidget *barcodePanel = f.editor()->barCodeWidget;
    auto *contents = barcodePanel->findChild<QComboBox *>(QStringLiteral("iContent_ComboBox"));
    QVERIFY(contents);
    // The part editors, each item of the barcode's "插入内容"; else one panel.
    const int parts = opened == "part" ? contents->count() - 1 : 1;

    // The panel opened on a new element in its view-th view; the panel (or
    // part editor) shown, null when it has no such view.
    const auto open = [&](int part, int view) -> QWidget * {
        f.mesg()->clearModules();
        // A box that closed hands the window its activation back late.
        QApplication::setActiveWindow(f.window.get());
        if (!f.isActive())
            return nullptr;
        QWidget *panel = nullptr;
        if (opened == "part" || opened == "text") {
            ParentEditModule *barcode = insertBarcode(f);
            if (!barcode)
                return nullptr;
            if (opened == "text") {
                const auto *code = qobject_cast<ComBarCodeModule *>(barcode->module());
                emit barcodePanel->showTextClicked(barcode, code->parts().at(0));
                panel = f.editor()->barCodeStWidget;
            } else {
                contents->setCurrentIndex(part + 1);
                emit contents->activated(part + 1);
                for (auto *editor : barcodePanel->findChildren<SetBarCodePartWidget *>()) {
                    if (editor->isVisible())
                        panel = editor;
                }
            }
        } else {
            ParentEditModule *element = f.insert(opened.constData());
            panel = element ? f.panelOf(element) : nullptr;
        }
        if (!panel || !panel->isVisible())
            return nullptr;
        auto *other = panel->findChild<IconPushButton *>(QStringLiteral("other_Button"), Qt::FindDirectChildrenOnly);
        if (view > 0 && !other)
            return nullptr;
        for (int i = 0; i < view; ++i)
            other->click();
        return panel;
    };

    int entries = 0;
    for (int part = 0; part < parts; ++part) {
        QSet<QString> walked;
        for (int view = 0; view < 4; ++view) {
            const QWidget *shown = open(part, view);
            if (!shown)
                break;
            QStringList names;
            for (const NumberEntry *entry : entriesShown(shown)) {
                const QString name = entry->control()->objectName();
                if (!walked.contains(name))
                    names << name;
                walked << name;
            }
            for (const QString &name : qAsConst(names)) {
                // Past either end and within: each changes most entries' number.
                for (const char *typed : {"99999999999", "-99999999999", "0012"}) {
                    QWidget *panel = open(part, view);
                    QVERIFY2(panel, qPrintable(name));
                    auto *control = panel->findChild<QWidget *>(name);
                    NumberEntry *entry = NumberEntry::of(control);
                    QVERIFY2(entry && control->isVisible(), qPrintable(name));
                    const QByteArray row = (entry->field() + QLatin1Char(' ') + QLatin1String(typed)).toUtf8()
                        + " finished by Return";
                    if (auto *edit = qobject_cast<VirLineEdit *>(control); edit && !edit->isEditable())
                        edit->setEditable(true);
                    const int boxesBefore = answers.texts.size();
                    QVERIFY2(TypedKeys::type(control, QLatin1String(typed)), row);
                    QVERIFY2(TypedKeys::finish(control, Finish::Return, panel), row);
                    const QStringList told = answers.texts.mid(boxesBefore);
                    QVERIFY2(told.size() <= 1, row + " told " + told.join(QStringLiteral(" / ")).toUtf8());
                    const QJsonArray atReturn = messageJson(f);
                    control->clearFocus();
                    QVERIFY2(answers.texts.size() == boxesBefore + told.size(),
                             row + " told only as the focus left: " + answers.texts.value(boxesBefore + told.size()).toUtf8());
                    const QJsonArray left = messageJson(f);
                    QVERIFY2(left == atReturn, row + " left to the focus leaving: " + differences(atReturn, left));
                    ++entries;
                }
            }
        }
    }
    QVERIFY2(entries > 0, "no number entry shown");
}

void TestEditorTypedNumbers::cleanupTestCase()
{
    m_window.reset();
}

MARKHOST_TEST_MAIN(TestEditorTypedNumbers)
#include "tst_editortypednumbers.moc"
