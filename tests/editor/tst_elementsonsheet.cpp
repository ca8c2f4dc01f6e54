// Elements against the printer's sheet: the editor makes none wider than the
// printer model's largest message or taller than its sheet. A step that
// would is refused, saying the element's size and the model's limit, and
// changes nothing; every step it takes leaves the element on the sheet. A
// message file that holds a larger element still opens as it stands, and
// steps that do not make that element larger are taken.
#include "TestMain.h"

#include "EditorFixture.h"
#include "MessageBoxAnswerer.h"
#include "PictureBytes.h"
#include "UserInput.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "barcode_editors/SetDatabaseWidget.h"
#include "editor/BarCodeModule.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetNumWidget.h"
#include "editor/SetParentWidget.h"
#include "editor/SetPictureWidget.h"
#include "editor/SetRandomWidget.h"
#include "editor/SetTextWidget.h"
#include "editor/SetTimeWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComParentTextModule.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "message/ComVarTextModule.h"
#include "model/ComPrintMap.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>

#include <functional>
#include <memory>

namespace {

// Which side of the sheet a row measures the element against.
enum class Side { Width, Height };
// Where the row puts the element: as long as the sheet holds along that
// side, or one step longer.
enum class Reach { Fits, OnePast };

// Makes the element n steps long (cells, letters or dots, as its kind
// counts) at size dots, turned by degrees.
void shape(ComParentModule &element, int n, int size, int degrees)
{
    if (auto *field = qobject_cast<ComVarTextModule *>(&element)) {
        field->setLength(n);
        field->setPixelSize(size);
        field->setDirec(degrees);
    } else if (auto *text = qobject_cast<ComTextModule *>(&element)) {
        text->setText(QString(n, QLatin1Char('H')));
        text->setPixelSize(size);
        text->setDirec(degrees);
    } else if (auto *picture = qobject_cast<ComPictureModule *>(&element)) {
        picture->setSWidth(n);
        picture->setSHeight(size);
        picture->setDirec(degrees);
    }
}

// The element's extent along side.
int extent(const ComParentModule &element, Side side)
{
    return side == Side::Width ? element.width() : element.height();
}

// The largest n (at most most) whose element is no longer than limit along
// side; 0 when none is.
int lastFitting(ParentEditModule *element, int size, int degrees, Side side, int limit, int most)
{
    int low = 0;
    int high = most;
    while (low < high) {
        const int n = (low + high + 1) / 2;
        const std::unique_ptr<ComParentModule> trial = EditMesg::trialCopy(element);
        shape(*trial, n, size, degrees);
        if (extent(*trial, side) <= limit)
            low = n;
        else
            high = n - 1;
    }
    return low;
}

// A picture element of 60 x 30 dots, shown as the rows ask.
ParentEditModule *addPicture(EditorFixture &f)
{
    ParentEditModule *element = f.add(ComParentModule::PictureType);
    element->module()->fromJson({{"mtype", 3},
                                 {"img", ComPictureModule::encodeImg(PictureBytes::halfBlack(60, 30))},
                                 {"sWidth", 60},
                                 {"sHeight", 30}});
    return element;
}

// A message file of one entry.
QByteArray messageFile(const QString &name, const QJsonObject &entry)
{
    return QJsonDocument(QJsonObject {{"Mesg", QJsonObject {{"fileName", name}, {"modules", QJsonArray {entry}}}}})
        .toJson();
}

// Makes the element n steps long upright, as the turn rows count: a text
// kind's pixel size, a picture's shown width, a barcode's digits.
void lengthen(ComParentModule &element, int n)
{
    if (auto *picture = qobject_cast<ComPictureModule *>(&element)) {
        picture->setSWidth(n);
    } else if (auto *barcode = qobject_cast<ComBarCodeModule *>(&element)) {
        qobject_cast<ComBarCodeTextPart *>(barcode->parts().first())->setText(QString(n, QLatin1Char('7')));
        barcode->generate();
    } else if (auto *text = qobject_cast<ComParentTextModule *>(&element)) {
        text->setPixelSize(n);
    }
}

// Its size turned by degrees, n steps long.
QSize turnedSize(ParentEditModule *element, int n, int degrees)
{
    const std::unique_ptr<ComParentModule> trial = EditMesg::trialCopy(element);
    lengthen(*trial, n);
    if (auto *picture = qobject_cast<ComPictureModule *>(trial.get())) {
        picture->setDirec(degrees);
    } else if (auto *barcode = qobject_cast<ComBarCodeModule *>(trial.get())) {
        barcode->encoder().setRotate_angle(degrees);
        barcode->generate();
    } else {
        trial->setDirec(degrees);
    }
    return QSize(trial->width(), trial->height());
}

int turnedHeight(ParentEditModule *element, int n, int degrees)
{
    return turnedSize(element, n, degrees).height();
}

// The largest n within low..high whose element, turned by degrees, is as
// tall as the sheet (of sheetHeight dots) at most, while n + 1 is taller:
// found by halving, so that n + 1 is taller even where the height does not
// grow at every step (a font's cells, a barcode's pairs of digits).
int lastUnderTheSheet(ParentEditModule *element, int degrees, int sheetHeight, int low, int high)
{
    if (turnedHeight(element, low, degrees) > sheetHeight || turnedHeight(element, high, degrees) <= sheetHeight)
        return 0;
    while (high - low > 1) {
        const int n = (low + high) / 2;
        if (turnedHeight(element, n, degrees) <= sheetHeight)
            low = n;
        else
            high = n;
    }
    return low;
}

// The panel of the editor page that edits the element's kind.
SetParentWidget *panelFor(EditWidget &page, int mtype)
{
    switch (mtype) {
    case ComParentModule::NumType:
        return page.numWidget;
    case ComParentModule::TimeType:
        return page.timeWidget;
    case ComParentModule::PictureType:
        return page.pictureWidget;
    case ComParentModule::RandomType:
        return page.randomWidget;
    case ComParentModule::BarCodeType:
        return page.barCodeWidget;
    case ComParentModule::FieldType:
        return page.fieldWidget;
    case ComParentModule::DatabaseType:
        return page.databaseWidget;
    case ComParentModule::BarcodeTextType:
        return page.barCodeStWidget;
    default:
        return page.textWidget;
    }
}

// The operator turns the element the panel holds by degrees with the
// panel's own control: the item of the text and barcode panels' choice,
// the number typed into the picture panel's entry.
void turnWithPanel(SetParentWidget *panel, int degrees)
{
    if (auto *entry = panel->findChild<VirLineEdit *>(QStringLiteral("direction_LineEdit"))) {
        UserInput::confirm(entry, QString::number(degrees));
        return;
    }
    auto *box = panel->findChild<QComboBox *>(QStringLiteral("direction_ComboBox"));
    QVERIFY(box);
    UserInput::activate(box, QString::number(degrees));
}

// The turn the panel's control shows.
QString shownTurn(SetParentWidget *panel)
{
    if (auto *entry = panel->findChild<VirLineEdit *>(QStringLiteral("direction_LineEdit")))
        return entry->text();
    return panel->findChild<QComboBox *>(QStringLiteral("direction_ComboBox"))->currentText();
}

} // namespace

Q_DECLARE_METATYPE(Side)
Q_DECLARE_METATYPE(Reach)

class TestElementsOnSheet : public QObject
{
    Q_OBJECT
private slots:
    void stepAroundTheSheet_data();
    void stepAroundTheSheet();
    void largestTextSizeOnTheSheet();
    void panelSaysWhy();
    void fileElementPastTheSheet_data();
    void fileElementPastTheSheet();
    void turnAroundTheSheet_data();
    void turnAroundTheSheet();
    void tallElementMadeSmall_data();
    void tallElementMadeSmall();
    void pictureAtNoDots_data();
    void pictureAtNoDots();
};

void TestElementsOnSheet::stepAroundTheSheet_data()
{
    QTest::addColumn<int>("model");   // the printer model: 0 gives 25,600 x 300, 3 6,400 x 600
    QTest::addColumn<int>("mtype");   // the element's kind
    QTest::addColumn<int>("size");    // its font's size, or a picture's other side
    QTest::addColumn<int>("degrees"); // turned on the sheet
    QTest::addColumn<Side>("side");   // the side of the sheet it reaches
    QTest::addColumn<Reach>("reach");

    const int field = ComParentModule::FieldType;
    const int database = ComParentModule::DatabaseType;
    const int text = ComParentModule::TextType;
    const int picture = ComParentModule::PictureType;
    struct Row
    {
        const char *name;
        int model;
        int mtype;
        int size;
        int degrees;
        Side side;
    };
    const Row rows[] = {
        // Along the largest message: 999 cells at 64 dots are 37,962 long,
        // at 100 dots 59,940 (each within the area an element may draw).
        {"field at 64 dots", 0, field, 64, 0, Side::Width},
        {"field at 100 dots", 0, field, 100, 0, Side::Width},
        {"field at 100 dots, half turned", 0, field, 100, 180, Side::Width},
        {"data-file element at 64 dots", 0, database, 64, 0, Side::Width},
        {"text at 100 dots", 0, text, 100, 0, Side::Width},
        {"picture", 0, picture, 20, 0, Side::Width},
        // Turned on end, the length runs across the sheet's height.
        {"field on end", 0, field, 100, 90, Side::Height},
        {"field on end the other way", 0, field, 100, 270, Side::Height},
        {"data-file element on end", 0, database, 64, 270, Side::Height},
        {"text on end", 0, text, 24, 90, Side::Height},
        {"picture on end", 0, picture, 20, 90, Side::Height},
        // A model of a narrower message and a taller sheet.
        {"field, model 3", 3, field, 64, 0, Side::Width},
        {"text, model 3", 3, text, 100, 0, Side::Width},
        {"field on end, model 3", 3, field, 64, 90, Side::Height},
        {"picture on end, model 3", 3, picture, 20, 270, Side::Height},
    };
    for (const Row &row : rows) {
        QTest::addRow("%s, on the sheet", row.name)
            << row.model << row.mtype << row.size << row.degrees << row.side << Reach::Fits;
        QTest::addRow("%s, one past", row.name)
            << row.model << row.mtype << row.size << row.degrees << row.side << Reach::OnePast;
    }
    // A picture's shown height against the sheet's.
    QTest::newRow("picture's height, on the sheet") << 0 << picture << 300 << 0 << Side::Height << Reach::Fits;
    QTest::newRow("picture's height, one past") << 0 << picture << 301 << 0 << Side::Height << Reach::OnePast;
}

// The step that would make the element longer than the sheet along a side
// is refused with the element's size and the model's limit, and the
// element keeps what it was; as long as the sheet, or shorter, it is taken
// and lies on the sheet.
void TestElementsOnSheet::stepAroundTheSheet()
{
    QFETCH(int, model);
    QFETCH(int, mtype);
    QFETCH(int, size);
    QFETCH(int, degrees);
    QFETCH(Side, side);
    QFETCH(Reach, reach);

    EditorFixture f;
    f.hub->fromJson({{"Misc", QJsonObject {{"model", model}}}});
    const QSize sheet(f.hub->maxSheetWidth(), f.hub->sheetHeight());
    QCOMPARE(sheet, model == 0 ? QSize(25600, 300) : QSize(6400, 600));
    ParentEditModule *element = mtype == ComParentModule::PictureType ? addPicture(f) : f.add(mtype);
    f.mesg()->clearChanged();
    const QJsonObject before = element->module()->toJson(true);

    // Pictures: the shown side along the sheet's width (n), or, in the two
    // rows of its height, the other side (size) itself.
    const bool pictureHeight = mtype == ComParentModule::PictureType && degrees == 0 && side == Side::Height;
    const int limit = side == Side::Width ? sheet.width() : sheet.height();
    const int most = mtype == ComParentModule::PictureType ? 2 * limit : ElementLimits::MaxOfferedCells;
    int n = pictureHeight ? 60 : lastFitting(element, size, degrees, side, limit, most);
    QVERIFY2(n > 0 && n < most, qPrintable(QString::number(n)));
    if (reach == Reach::OnePast && !pictureHeight)
        ++n;
    const auto step = [&](ComParentModule &trial) { shape(trial, n, size, degrees); };
    const std::unique_ptr<ComParentModule> trial = EditMesg::trialCopy(element);
    step(*trial);
    QVERIFY(trial->drawable());

    QString reason;
    const bool taken = f.mesg()->changeFits(element, step, &reason);
    if (reach == Reach::Fits) {
        QVERIFY2(taken, qPrintable(reason));
        step(*element->module());
        QVERIFY(element->module()->width() <= sheet.width());
        QVERIFY(element->module()->height() <= sheet.height());
        return;
    }
    QVERIFY(!taken);
    const QString expected = side == Side::Width ? QStringLiteral("元素过宽: %1 x %2 点 (本机型的信息最宽 %3 点)")
                                                 : QStringLiteral("元素过高: %1 x %2 点 (本机型的信息最高 %3 点)");
    QCOMPARE(reason, expected.arg(trial->width()).arg(trial->height()).arg(limit));
    QCOMPARE(element->module()->toJson(true), before);
    QVERIFY(!f.mesg()->isChanged());
}

// An upright text is as high as its font's line, which stands above and
// below its letters: the largest size the text pages offer (the sheet's
// height + 100) makes a line taller than the sheet, and is taken. On end,
// its length counts.
void TestElementsOnSheet::largestTextSizeOnTheSheet()
{
    EditorFixture f;
    ParentEditModule *element = f.add(ComParentModule::TextType);
    const int largest = f.hub->sheetHeight() + 100;
    const auto upright = [largest](ComParentModule &trial) { shape(trial, 3, largest, 0); };
    const std::unique_ptr<ComParentModule> trial = EditMesg::trialCopy(element);
    upright(*trial);
    QVERIFY2(trial->height() > f.hub->sheetHeight(), qPrintable(QString::number(trial->height())));
    QString reason;
    QVERIFY2(f.mesg()->changeFits(element, upright, &reason), qPrintable(reason));

    const auto onEnd = [largest](ComParentModule &trial) { shape(trial, 3, largest, 90); };
    QVERIFY(!f.mesg()->changeFits(element, onEnd, &reason));
    QVERIFY2(reason.startsWith(QStringLiteral("元素过高: ")), qPrintable(reason));
}

// The field panel: 999 cells at 64 dots are refused in the editor's box,
// with the field's size and the model's largest message; the field keeps
// its length.
void TestElementsOnSheet::panelSaysWhy()
{
    EditorFixture f;
    ParentEditModule *element = f.add(ComParentModule::FieldType);
    f.page.selectModule(element);
    SetFieldWidget *panel = f.page.fieldWidget;
    QCOMPARE(panel->editModule(), element);
    auto *size = panel->findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit"));
    auto *length = panel->findChild<VirLineEdit *>(QStringLiteral("fieldlen_LineEdit"));
    QVERIFY(size && length);
    UserInput::type(size, QStringLiteral("64"));
    emit size->virEnter();
    auto *field = qobject_cast<ComVarTextModule *>(element->module());
    QCOMPARE(field->pixelSize(), 64);
    const int before = field->length();
    f.mesg()->clearChanged();
    // Some 38 dots a cell: some 38,000 dots long, as the fonts draw them.
    const std::unique_ptr<ComParentModule> longest = EditMesg::trialCopy(element);
    shape(*longest, 999, 64, 0);
    QVERIFY(longest->width() > 25600 && longest->drawable());
    const int fitting = lastFitting(element, 64, 0, Side::Width, 25600, 999);

    {
        MessageBoxAnswerer answers;
        answers.shootAndPress(&f.page, QStringLiteral("editor-field-wider-than-the-message"), QDialogButtonBox::Ok);
        UserInput::type(length, QStringLiteral("999"));
        emit length->virEnter();
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
        QCOMPARE(answers.boxes().at(0).text, QStringLiteral("无法修改\n元素过宽: %1 x %2 点 (本机型的信息最宽 25600 点)")
                                                 .arg(longest->width())
                                                 .arg(longest->height()));
    }
    QCOMPARE(field->length(), before);
    QCOMPARE(length->text(), QString::number(before));
    QVERIFY(!f.mesg()->isChanged());

    MessageBoxAnswerer none;
    UserInput::type(length, QString::number(fitting));
    emit length->virEnter();
    QCOMPARE(none.boxes().size(), 0);
    QCOMPARE(field->length(), fitting);
    QVERIFY(element->module()->width() <= 25600);
}

void TestElementsOnSheet::fileElementPastTheSheet_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<Side>("passes"); // the side of the sheet it passes

    // Some 60 dots a cell at 100 dots (59,940 x 137 as the program's font
    // draws them), 38 at 64 (37,962 x 88).
    QTest::newRow("field of 999 cells at 100 dots")
        << QJsonObject {{"mtype", 6}, {"length", 999}, {"pixelSize", 100}, {"x", 0}, {"y", 0}} << Side::Width;
    QTest::newRow("the same on end")
        << QJsonObject {{"mtype", 6}, {"length", 999}, {"pixelSize", 100}, {"direc", 90}, {"x", 0}, {"y", 0}}
        << Side::Height;
    QTest::newRow("data-file element of 999 cells at 64 dots")
        << QJsonObject {{"mtype", 7}, {"length", 999}, {"pixelSize", 64}, {"x", 0}, {"y", 0}} << Side::Width;
}

// A message file's element larger than the sheet opens as it stands and is
// written back as it was. A step that leaves it as large, or makes it
// smaller, is taken; one that makes it larger along the side it passes, or
// a copy of it, is refused, saying its size.
void TestElementsOnSheet::fileElementPastTheSheet()
{
    QFETCH(QJsonObject, entry);
    QFETCH(Side, passes);

    EditorFixture f;
    const QByteArray file = messageFile(QStringLiteral("wide.msg"), entry);
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/wide.msg"), file));
    QVERIFY2(f.mesg()->loadMesg(QStringLiteral("wide")), qPrintable(f.mesg()->errorString()));
    QCOMPARE(f.mesg()->modules().size(), 1);
    ParentEditModule *element = f.mesg()->modules().first();
    ComParentModule &model = *element->module();
    QVERIFY(passes == Side::Width ? model.width() > 25600 : model.height() > 300);
    QVERIFY(model.drawable());
    QVERIFY(f.mesg()->saveAs(QStringLiteral("again")));
    QCOMPARE(f.mesgObject(QStringLiteral("again.msg")).value("modules").toArray().first().toObject(),
             model.toJson(true));

    QString reason;
    // The same length again, another alignment: as large as it was.
    QVERIFY2(f.mesg()->changeFits(element, [](ComParentModule &trial) {
        static_cast<ComVarTextModule &>(trial).setAlign(1);
    }, &reason), qPrintable(reason));
    // Smaller, still past the sheet.
    QVERIFY2(f.mesg()->changeFits(element, [](ComParentModule &trial) {
        static_cast<ComVarTextModule &>(trial).setLength(800);
    }, &reason), qPrintable(reason));
    // Larger along the side it passes.
    QVERIFY(!f.mesg()->changeFits(element, [](ComParentModule &trial) {
        auto &field = static_cast<ComVarTextModule &>(trial);
        field.setPixelSize(field.pixelSize() + 10);
    }, &reason));
    const QString said = passes == Side::Width ? QStringLiteral("元素过宽: ") : QStringLiteral("元素过高: ");
    QVERIFY2(reason.startsWith(said), qPrintable(reason));
    // A copy is a new element.
    const std::unique_ptr<ComParentModule> copy = EditMesg::trialCopy(element);
    QVERIFY(!f.mesg()->fitsAfter(nullptr, nullptr, {copy.get()}, &reason));
    const QString limit = passes == Side::Width ? QStringLiteral("元素过宽: %1 x %2 点 (本机型的信息最宽 25600 点)")
                                                : QStringLiteral("元素过高: %1 x %2 点 (本机型的信息最高 300 点)");
    QCOMPARE(reason, limit.arg(model.width()).arg(model.height()));
}

void TestElementsOnSheet::turnAroundTheSheet_data()
{
    QTest::addColumn<int>("mtype");
    QTest::addColumn<QString>("content"); // a text's, or empty: the kind's own
    QTest::addColumn<int>("low");         // the range of n searched (lengthen())
    QTest::addColumn<int>("high");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<Reach>("reach");

    struct Row
    {
        const char *name;
        int mtype;
        const char *content;
        int low;
        int high;
    };
    // Pixel sizes up to the largest the text panels offer (the sheet's
    // height + 100); a picture's shown width up to the entry's 2000; a
    // barcode's digits.
    const Row rows[] = {
        {"text", ComParentModule::TextType, "HHHHHHHHHHHH", 5, 400},
        {"text of two letters", ComParentModule::TextType, "HH", 5, 400},
        {"serial number", ComParentModule::NumType, "", 5, 400},
        {"date/time", ComParentModule::TimeType, "", 5, 400},
        {"random number", ComParentModule::RandomType, "", 5, 400},
        {"field", ComParentModule::FieldType, "", 5, 400},
        {"data-file element", ComParentModule::DatabaseType, "", 5, 400},
        {"barcode text", ComParentModule::BarcodeTextType, "", 5, 400},
        {"barcode", ComParentModule::BarCodeType, "", 1, 60},
        {"picture", ComParentModule::PictureType, "", 5, 2000},
    };
    for (const Row &row : rows) {
        for (int degrees : {90, 270}) {
            QTest::addRow("%s at %d, just under the sheet", row.name, degrees)
                << row.mtype << QString::fromUtf8(row.content) << row.low << row.high << degrees << Reach::Fits;
            QTest::addRow("%s at %d, just over", row.name, degrees)
                << row.mtype << QString::fromUtf8(row.content) << row.low << row.high << degrees << Reach::OnePast;
        }
    }
}

// The direction step of each panel that can turn an element: turned on
// end, an element as tall as the sheet at most is taken; one a step longer
// is refused in the editor's box with its size and the sheet's height, and
// the element, its turn and the panel's control stay as they were.
void TestElementsOnSheet::turnAroundTheSheet()
{
    QFETCH(int, mtype);
    QFETCH(QString, content);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(int, degrees);
    QFETCH(Reach, reach);

    EditorFixture f;
    const int sheetHeight = f.hub->sheetHeight();
    QCOMPARE(sheetHeight, 300);
    ParentEditModule *element = nullptr;
    if (mtype == ComParentModule::PictureType) {
        element = addPicture(f);
    } else if (mtype == ComParentModule::BarCodeType) {
        element = f.addBarcode(QStringLiteral("7"));
    } else if (mtype == ComParentModule::BarcodeTextType) {
        element = f.addPartText(f.addBarcode(QStringLiteral("1234567890")), 0);
    } else {
        element = f.add(mtype);
        if (!content.isEmpty())
            qobject_cast<ComTextModule *>(element->module())->setText(content);
    }
    int n = lastUnderTheSheet(element, degrees, sheetHeight, low, high);
    QVERIFY2(n > 0, "no length just under the sheet");
    if (reach == Reach::OnePast)
        ++n;
    lengthen(*element->module(), n);
    element->updatePixmap(false);
    // Upright it lies on the sheet (a text's line, held by its size, may be
    // taller).
    QVERIFY(element->module()->width() <= f.hub->maxSheetWidth());
    const QSize turnedTo = turnedSize(element, n, degrees);
    const int turned = turnedTo.height();
    QCOMPARE(turned > sheetHeight, reach == Reach::OnePast);

    f.page.selectModule(element);
    SetParentWidget *panel = panelFor(f.page, mtype);
    QCOMPARE(panel->editModule(), element);
    f.mesg()->clearChanged();
    const QJsonObject before = element->module()->toJson(true);

    MessageBoxAnswerer answers;
    if (reach == Reach::OnePast)
        answers.press(QDialogButtonBox::Ok);
    turnWithPanel(panel, degrees);
    if (reach == Reach::Fits) {
        QCOMPARE(answers.boxes().size(), 0);
        QCOMPARE(element->module()->height(), turned);
        QCOMPARE(shownTurn(panel), QString::number(degrees));
        QVERIFY(f.mesg()->isChanged());
        return;
    }
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text,
             QStringLiteral("无法修改\n元素过高: %1 x %2 点 (本机型的信息最高 300 点)")
                 .arg(turnedTo.width())
                 .arg(turned));
    QCOMPARE(element->module()->toJson(true), before);
    QCOMPARE(shownTurn(panel), QStringLiteral("0"));
    QVERIFY(!f.mesg()->isChanged());
}

void TestElementsOnSheet::tallElementMadeSmall_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("movedBack"); // by the step that makes it small

    // At the sheet's start, where it stays on the sheet.
    QTest::newRow("0") << "0" << false;
    // Over the sheet, its start far before it: made small, it would lie
    // wholly before the sheet.
    QTest::newRow("-500") << "-500" << true;
}

// A text taller than twice the sheet (a message file's: 400 dots turned on
// end) placed by the Y entry lies where it covers the sheet, "0" at the
// sheet's start; made small again, part of it still lies on the sheet.
void TestElementsOnSheet::tallElementMadeSmall()
{
    QFETCH(QString, typed);
    QFETCH(bool, movedBack);

    EditorFixture f;
    const QJsonObject entry {{"mtype", 0}, {"text", QString(8, QLatin1Char('H'))}, {"pixelSize", 400},
                             {"direc", 270}, {"x", 0}, {"y", 0}};
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/tall.msg"), messageFile(QStringLiteral("tall.msg"), entry)));
    QVERIFY2(f.mesg()->loadMesg(QStringLiteral("tall")), qPrintable(f.mesg()->errorString()));
    ParentEditModule *element = f.mesg()->modules().first();
    ComParentModule *model = element->module();
    QVERIFY2(model->height() > 1000, qPrintable(QString::number(model->height())));
    f.page.selectModule(element);
    SetTextWidget *panel = f.page.textWidget;
    QCOMPARE(panel->editModule(), element);

    VirLineEdit *y = panel->findChild<VirLineEdit *>(QStringLiteral("y_LineEdit"));
    UserInput::confirm(y, typed);
    QCOMPARE(model->y(), typed.toInt());
    QCOMPARE(y->text(), typed);
    QCOMPARE(f.takeTexts(), QStringList());

    UserInput::confirm(panel->findChild<VirLineEdit *>(QStringLiteral("pixelSize_LineEdit")), QStringLiteral("48"));
    QCOMPARE(qobject_cast<ComParentTextModule *>(model)->pixelSize(), 48);
    const int height = model->height();
    QVERIFY2(height < 300, qPrintable(QString::number(height)));
    QVERIFY2(model->y() < 300 && model->y() + height > 0, qPrintable(QString::number(model->y())));
    if (!movedBack) {
        QCOMPARE(model->y(), 0);
        QCOMPARE(f.takeTexts(), QStringList());
        return;
    }
    // To the nearest place the entry takes: half of it before the sheet.
    QCOMPARE(model->y(), -(height / 2));
    QCOMPARE(y->text(), QString::number(-(height / 2)));
    QCOMPARE(element->y(), ParentEditModule::toPixels(-(height / 2), EditMesg::zoom()));
    QCOMPARE(f.takeTexts(), QStringList {QStringLiteral("Y轴位置最小 %1").arg(-(height / 2))});
}

void TestElementsOnSheet::pictureAtNoDots_data()
{
    QTest::addColumn<QSize>("shown"); // the file's sWidth x sHeight of a picture of 2 x 400

    QTest::newRow("no dot wide") << QSize(0, 396);
    QTest::newRow("no dot high") << QSize(40, 0);
    QTest::newRow("fewer than none wide") << QSize(-3, 20);
}

// A picture shown at no dot on a side draws nothing of what was chosen (a
// message file may hold one; the picture panel made them before). It opens
// as it stands, but nothing that leaves it so lies on the sheet: no step,
// no copy of it, no print. A step that gives it a dot a side is taken.
void TestElementsOnSheet::pictureAtNoDots()
{
    QFETCH(QSize, shown);

    EditorFixture f;
    const QJsonObject entry {{"mtype", 3},
                             {"img", ComPictureModule::encodeImg(PictureBytes::halfBlack(2, 400))},
                             {"sWidth", shown.width()},
                             {"sHeight", shown.height()},
                             {"x", 0},
                             {"y", 0}};
    QVERIFY(f.wd.writeFile(QStringLiteral("config/mesg/thin.msg"), messageFile(QStringLiteral("thin.msg"), entry)));
    QVERIFY2(f.mesg()->loadMesg(QStringLiteral("thin")), qPrintable(f.mesg()->errorString()));
    QCOMPARE(f.mesg()->modules().size(), 1);
    ParentEditModule *element = f.mesg()->modules().first();
    auto *picture = qobject_cast<ComPictureModule *>(element->module());
    QVERIFY(picture);
    QCOMPARE(QSize(picture->sWidth(), picture->sHeight()), shown);
    QVERIFY(picture->image().isNull());

    const QString said = QStringLiteral("图案过小: %1 x %2 点 (每边至少 1 点)").arg(shown.width()).arg(shown.height());
    QString reason;
    QVERIFY(!f.mesg()->changeFits(element, [](ComParentModule &trial) { trial.setX(5); }, &reason));
    QCOMPARE(reason, said);
    const std::unique_ptr<ComParentModule> copy = EditMesg::trialCopy(element);
    reason.clear();
    QVERIFY(!f.mesg()->fitsAfter(nullptr, nullptr, {copy.get()}, &reason));
    QCOMPARE(reason, said);
    reason.clear();
    QCOMPARE(f.mesg()->elementPastSheet(&reason), element->module());
    QCOMPARE(reason, said);

    QVERIFY2(f.mesg()->changeFits(element, [](ComParentModule &trial) {
        auto &p = static_cast<ComPictureModule &>(trial);
        p.setSWidth(1);
        p.setSHeight(300);
    }, &reason), qPrintable(reason));
}

MARKHOST_TEST_MAIN(TestElementsOnSheet)
#include "tst_elementsonsheet.moc"
