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
#include "editor/SetFieldWidget.h"
#include "editor/SetParentWidget.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "message/ComVarTextModule.h"
#include "model/ComPrintMap.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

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
    size->setText(QStringLiteral("64"));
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
        length->setText(QStringLiteral("999"));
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
    length->setText(QString::number(fitting));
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

MARKHOST_TEST_MAIN(TestElementsOnSheet)
#include "tst_elementsonsheet.moc"
