// The month, week, hour and minute code pages, driven as the user drives
// them: what the fields show, what typing and storing does to the code
// table, the default sets kept beside the table, the grids and the button
// row, and every word in the page's own translation context.
#include "TestMain.h"

#include "ModalDialogWatcher.h"
#include "PageFixture.h"
#include "Screenshots.h"
#include "TranslationChecks.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DateTimeCodeDefaults.h"
#include "devparam/DevParamHCWidget.h"
#include "devparam/DevParamMCWidget.h"
#include "devparam/DevParamMinCWidget.h"
#include "devparam/DevParamWCWidget.h"
#include "message/ComDateTimeCode.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Field = ComDateTimeCode::Field;

// One code page on a fresh hub, whichever class it is.
class CodePage
{
public:
    // Virtual so a page held as a CodePage pointer destroys the fixture of its concrete class.
    virtual ~CodePage() = default;
    // Each test reaches the page through the shared base type DateTimeCodePage, so one test body
    // serves all four page classes.
    virtual DateTimeCodePage *page() const = 0;
    virtual HubFixture &hub() = 0;
    // reply() feeds members into the hub as the printer would bring them, and sent() is read after
    // storing to see what the page passed on.
    virtual void reply(const QJsonObject &members) = 0;
    virtual QJsonObject sent() = 0;

    // The hub's date-time code table: the record the fields load from and store into.
    ComDateTimeCode *codes() { return hub().hub->dateTimeCode(); }
    // Fields and captions are found by object name ("codeField<i>", "codeLabel<i>"), so a renamed
    // widget makes these return null and the tests crash on it.
    VirLineEdit *field(int i) const { return page()->findChild<VirLineEdit *>(QStringLiteral("codeField%1").arg(i)); }
    QLabel *caption(int i) const { return page()->findChild<QLabel *>(QStringLiteral("codeLabel%1").arg(i)); }
    // Texts in index order 0 to codeCount() - 1, so the result compares directly with a list such
    // as builtIn(field).
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (int i = 0; i < page()->codeCount(); ++i)
            texts << field(i)->text();
        return texts;
    }
};

// Wraps a PageFixture of one concrete page class and forwards the four virtuals to it; prepare is
// handed to the fixture with the TestWorkDir, and the tests use it to lay out files in the working
// directory.
template <typename Page>
class CodePageOf : public CodePage
{
public:
    explicit CodePageOf(const std::function<void(const TestWorkDir &)> &prepare) : p(prepare) {}
    DateTimeCodePage *page() const override { return p.page; }
    HubFixture &hub() override { return p.f; }
    void reply(const QJsonObject &members) override { p.reply(members); }
    QJsonObject sent() override { return p.sent(); }

    // Public so a test that builds a CodePageOf directly can still reach the fixture.
    PageFixture<Page> p;
};

using PageMaker = std::function<std::shared_ptr<CodePage>(const std::function<void(const TestWorkDir &)> &)>;

// Turns a page class into a value that a data row can carry; the test body calls it to get a fresh
// page on a fresh hub.
template <typename Page>
PageMaker maker()
{
    return [](const std::function<void(const TestWorkDir &)> &prepare) {
        return std::make_shared<CodePageOf<Page>>(prepare);
    };
}

// A path relative to the test's working directory; the tests write, read and test it through wd.
const QString kDefaultsFile = QStringLiteral("config/profile/DateTimeCodeDefaults.json");

QJsonArray strings(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// saveDefaults compares the written file byte for byte with this output, so the page must write
// the same indented layout QJsonDocument produces.
QByteArray indented(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// The table's member in "DateTimeCode" and in the default sets.
QString memberOf(Field field)
{
    // Any Field other than Month, Week and Hour, Date and Formats included, maps to "minute"; only
    // the four page fields are passed here.
    switch (field) {
    case Field::Month: return QStringLiteral("month");
    case Field::Week: return QStringLiteral("week");
    case Field::Hour: return QStringLiteral("hour");
    default: return QStringLiteral("minute");
    }
}

// The codes a fresh table holds; after setParam() on a fresh hub the fields must show exactly
// these.
QStringList builtIn(Field field)
{
    return ComDateTimeCode::builtInCodes(field);
}

// The built-in codes with the first replaced.
QStringList withFirst(Field field, const QString &first)
{
    // Needs a non-empty built-in list, since index 0 is written without a check.
    QStringList codes = builtIn(field);
    codes[0] = first;
    return codes;
}

// For example {"hour": [...]} becomes {"DateTimeCodeDefaults": {"hour": [...]}}, the layout the
// page reads and writes.
QByteArray defaultsFile(const QJsonObject &sets)
{
    return indented({{"DateTimeCodeDefaults", sets}});
}

} // namespace

// Lets QTest data columns hold a PageMaker and a Field.
Q_DECLARE_METATYPE(PageMaker)
Q_DECLARE_METATYPE(Field)

class TestDateTimeCodePages : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs these slots in declared order; each "_data" slot fills the rows its namesake
    // fetches.
    void initTestCase();
    void fieldsShowTheTable_data();
    void fieldsShowTheTable();
    void typingStopsAtThree_data();
    void typingStopsAtThree();
    void longCodeIsCutAndStoredCut();
    void storingMarksOnlyAChangedTable_data();
    void storingMarksOnlyAChangedTable();
    void saveDefaults_data();
    void saveDefaults();
    void useDefaults_data();
    void useDefaults();
    void grid_data();
    void grid();
    void minuteScrolls();
    void buttonRow_data();
    void buttonRow();
    void translated_data();
    void translated();
};

void TestDateTimeCodePages::initTestCase()
{
    // Registered before any data slot adds a PageMaker column.
    qRegisterMetaType<PageMaker>();
}

void TestDateTimeCodePages::fieldsShowTheTable_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("firstCaption");
    QTest::addColumn<QString>("lastCaption");

    // Each row gives the class, its table, the number of codes and the captions of the first and
    // last field.
    QTest::newRow("month") << maker<DevParamMCWidget>() << Field::Month << 12 << "1月" << "12月";
    QTest::newRow("week") << maker<DevParamWCWidget>() << Field::Week << 7 << "星期一" << "星期日";
    QTest::newRow("hour") << maker<DevParamHCWidget>() << Field::Hour << 24 << "0时" << "23时";
    QTest::newRow("minute") << maker<DevParamMinCWidget>() << Field::Minute << 60 << "0分" << "59分";
}

void TestDateTimeCodePages::fieldsShowTheTable()
{
    QFETCH(PageMaker, make);
    QFETCH(Field, field);
    QFETCH(int, count);
    QFETCH(QString, firstCaption);
    QFETCH(QString, lastCaption);

    // nullptr: no preparation, so the working directory holds no defaults file.
    auto p = make(nullptr);
    QCOMPARE(p->page()->codeCount(), count);
    // As many line edits as codes: the page has no other VirLineEdit.
    QCOMPARE(p->page()->findChildren<VirLineEdit *>().size(), count);
    QCOMPARE(p->caption(0)->text(), firstCaption);
    QCOMPARE(p->caption(count - 1)->text(), lastCaption);
    // Built, the page shows nothing: the page switch loads it.
    QCOMPARE(p->fieldTexts(), QStringList(QVector<QString>(count).toList()));
    // setParam() copies the table into the fields.
    p->page()->setParam();
    QCOMPARE(p->fieldTexts(), builtIn(field));

    // The codes the printer sends appear at the next showing, not before.
    QStringList codes = builtIn(field);
    // Changing both ends checks that the first and the last field follow the table.
    codes.first() = QStringLiteral("Q1");
    codes.last() = QStringLiteral("Q2");
    // The reply changes only the table; the fields keep their text until the next setParam().
    p->reply({{"DateTimeCode", QJsonObject {{memberOf(field), strings(codes)}}}});
    QCOMPARE(p->fieldTexts(), builtIn(field));
    p->page()->setParam();
    QCOMPARE(p->fieldTexts(), codes);
}

void TestDateTimeCodePages::typingStopsAtThree_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<int>("index");

    // Rows pick the first, a middle and the last index, so the limit holds on every field position
    // tried.
    QTest::newRow("month, December") << maker<DevParamMCWidget>() << 11;
    QTest::newRow("week, Monday") << maker<DevParamWCWidget>() << 0;
    QTest::newRow("hour 13") << maker<DevParamHCWidget>() << 13;
    QTest::newRow("minute 59") << maker<DevParamMinCWidget>() << 59;
}

void TestDateTimeCodePages::typingStopsAtThree()
{
    QFETCH(PageMaker, make);
    QFETCH(int, index);

    auto p = make(nullptr);
    p->page()->setParam();
    VirLineEdit *edit = p->field(index);
    edit->clear();
    // Five characters typed, three kept: "x7zW9" leaves "x7z".
    QTest::keyClicks(edit, QStringLiteral("x7zW9"));
    QCOMPARE(edit->text(), QStringLiteral("x7z"));
}

void TestDateTimeCodePages::longCodeIsCutAndStoredCut()
{
    // Built directly, as CodePageOf<DevParamHCWidget>, to reach the table's hour() accessor.
    CodePageOf<DevParamHCWidget> p(nullptr);
    // The table accepts a four-character code from the printer as it stands; only the field cuts
    // it.
    p.reply({{"DateTimeCode", QJsonObject {{"hour", strings(withFirst(Field::Hour, QStringLiteral("ABCD")))}}}});
    QCOMPARE(p.codes()->hour(0), QStringLiteral("ABCD"));
    p.page()->setParam();
    QCOMPARE(p.field(0)->text(), QStringLiteral("ABC"));

    // Storing writes the cut field back, so the table loses the fourth character and the whole
    // hour list goes out with "ABC" first.
    p.page()->setParamToMachine();
    QCOMPARE(p.codes()->hour(0), QStringLiteral("ABC"));
    QCOMPARE(p.sent(), QJsonObject({{"DateTimeCode", QJsonObject {{"hour", strings(withFirst(Field::Hour, "ABC"))}}}}));
}

void TestDateTimeCodePages::storingMarksOnlyAChangedTable_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<Field>("field");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("typed"); // null: nothing typed

    QTest::newRow("hour unchanged") << maker<DevParamHCWidget>() << Field::Hour << 0 << QString();
    QTest::newRow("week unchanged") << maker<DevParamWCWidget>() << Field::Week << 0 << QString();
    QTest::newRow("hour 23 changed") << maker<DevParamHCWidget>() << Field::Hour << 23 << "Z9";
    // An empty string, not a null one: the field is cleared and left empty, which counts as a
    // change.
    QTest::newRow("month 1 emptied") << maker<DevParamMCWidget>() << Field::Month << 0 << "";
    QTest::newRow("minute 30 changed") << maker<DevParamMinCWidget>() << Field::Minute << 30 << "h:m";
    QTest::newRow("week Sunday changed") << maker<DevParamWCWidget>() << Field::Week << 6 << "So";
}

void TestDateTimeCodePages::storingMarksOnlyAChangedTable()
{
    QFETCH(PageMaker, make);
    QFETCH(Field, field);
    QFETCH(int, index);
    QFETCH(QString, typed);

    auto p = make(nullptr);
    p->page()->setParam();
    QStringList expected = builtIn(field);
    // isNull() rather than isEmpty(), so the "emptied" row still clears the field and expects an
    // empty code.
    if (!typed.isNull()) {
        p->field(index)->clear();
        QTest::keyClicks(p->field(index), typed);
        expected[index] = typed;
    }
    p->page()->setParamToMachine();

    const bool changed = !typed.isNull();
    // Every Field is checked, Date and Formats too, which none of these pages edits: only the
    // page's own table may be marked, and only after typing.
    for (Field other : {Field::Month, Field::Week, Field::Date, Field::Hour, Field::Minute, Field::Formats})
        QCOMPARE(p->codes()->isChanged(other), changed && other == field);
    // Reloading shows that what was stored is what the table now holds.
    p->page()->setParam();
    QCOMPARE(p->fieldTexts(), expected);
    // A changed table goes whole, under its member, and only once.
    const QJsonObject sent = p->sent();
    // Nothing typed, nothing sent.
    QCOMPARE(sent.isEmpty(), !changed);
    if (changed)
        QCOMPARE(sent, QJsonObject({{"DateTimeCode", QJsonObject {{memberOf(field), strings(expected)}}}}));
    // A second store with no new edits sends nothing, so the change mark does not linger.
    p->page()->setParamToMachine();
    QCOMPARE(p->sent(), QJsonObject());
}

void TestDateTimeCodePages::saveDefaults_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QByteArray>("fileBefore"); // null: none
    QTest::addColumn<QString>("first");         // typed into field 0
    QTest::addColumn<QByteArray>("fileAfter");  // null: saving fails
    QTest::addColumn<QByteArray>("keptBeside"); // the ".bad" file; null: none

    // The hour set written by the first row, used again as the file already there in the next two.
    const QStringList hourSet = withFirst(Field::Hour, QStringLiteral("A1"));
    QTest::newRow("hour, no file") << maker<DevParamHCWidget>() << Field::Hour << QByteArray() << "A1"
                                   << defaultsFile({{"hour", strings(hourSet)}}) << QByteArray();
    // Saving one table's set keeps the sets of the others already in the file.
    QTest::newRow("week beside hour")
        << maker<DevParamWCWidget>() << Field::Week << defaultsFile({{"hour", strings(hourSet)}}) << "Mo"
        << defaultsFile({{"hour", strings(hourSet)}, {"week", strings(withFirst(Field::Week, "Mo"))}}) << QByteArray();
    // Saving the same table again replaces its set whole.
    QTest::newRow("hour again replaces hour")
        << maker<DevParamHCWidget>() << Field::Hour << defaultsFile({{"hour", strings(hourSet)}}) << "B2"
        << defaultsFile({{"hour", strings(withFirst(Field::Hour, "B2"))}}) << QByteArray();
    // An empty field is saved as an empty string, not left out.
    QTest::newRow("empty field saved as empty")
        << maker<DevParamMCWidget>() << Field::Month << QByteArray() << ""
        << defaultsFile({{"month", strings(withFirst(Field::Month, ""))}}) << QByteArray();
    // A file that does not parse is replaced, and its bytes are kept beside it under ".bad".
    QTest::newRow("unreadable file replaced")
        << maker<DevParamMinCWidget>() << Field::Minute << QByteArray("{\"DateTimeCodeDefaults\": [") << "m0"
        << defaultsFile({{"minute", strings(withFirst(Field::Minute, "m0"))}})
        << QByteArray("{\"DateTimeCodeDefaults\": [");
    // Parsable JSON without "DateTimeCodeDefaults" is handled like an unreadable file.
    QTest::newRow("foreign file replaced")
        << maker<DevParamWCWidget>() << Field::Week << QByteArray("{\"hour\": [\"A\"]}") << "Mo"
        << defaultsFile({{"week", strings(withFirst(Field::Week, "Mo"))}}) << QByteArray("{\"hour\": [\"A\"]}");
    // "<dir>" is not file content: prepare makes a directory at the file's path, so the write
    // fails.
    QTest::newRow("directory in place of the file")
        << maker<DevParamHCWidget>() << Field::Hour << QByteArray("<dir>") << "A1" << QByteArray()
        << QByteArray();
}

void TestDateTimeCodePages::saveDefaults()
{
    QFETCH(PageMaker, make);
    QFETCH(Field, field);
    QFETCH(QByteArray, fileBefore);
    QFETCH(QString, first);
    QFETCH(QByteArray, fileAfter);
    QFETCH(QByteArray, keptBeside);

    // prepare runs while the page fixture is built, laying out the working directory as the row
    // asks.
    auto p = make([&fileBefore](const TestWorkDir &wd) {
        if (fileBefore == "<dir>")
            QVERIFY(wd.mkpath(kDefaultsFile));
        else if (!fileBefore.isNull())
            QVERIFY(wd.writeFile(kDefaultsFile, fileBefore));
    });
    p->page()->setParam();
    // setText() puts the value into field 0 without key events.
    p->field(0)->setText(first);

    // The return value alone tells success; a null fileAfter means the row expects failure.
    const bool saved = p->page()->saveDefaultCodes();
    QCOMPARE(saved, !fileAfter.isNull());
    if (saved) {
        QCOMPARE(p->hub().wd.readFile(kDefaultsFile), fileAfter);
        // A successful save leaves no error message behind.
        QVERIFY(p->page()->errorString().isEmpty());
        // What could not be read is not lost: it may hold other tables' sets.
        const QString kept = kDefaultsFile + QStringLiteral(".bad");
        if (keptBeside.isNull())
            QVERIFY(!QFileInfo::exists(p->hub().wd.filePath(kept)));
        else
            QCOMPARE(p->hub().wd.readFile(kept), keptBeside);
    } else {
        // On failure the directory is untouched and the error names the file.
        QVERIFY(QFileInfo(p->hub().wd.filePath(kDefaultsFile)).isDir());
        QVERIFY2(p->page()->errorString().contains(QStringLiteral("DateTimeCodeDefaults.json")),
                 qPrintable(p->page()->errorString()));
    }
    // The code table is not the default set: neither stored nor marked.
    QCOMPARE(p->codes()->isChanged(field), false);
    QCOMPARE(p->sent(), QJsonObject());
    // Reloading discards what was put into the field, since the table never took it.
    p->page()->setParam();
    QCOMPARE(p->fieldTexts(), builtIn(field));
}

void TestDateTimeCodePages::useDefaults_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<Field>("field");
    QTest::addColumn<QByteArray>("file");        // null: none
    QTest::addColumn<QString>("storedFirst");    // code 0 of the table before, from the printer
    QTest::addColumn<QStringList>("shown");      // the fields after filling

    const QStringList hourSet = withFirst(Field::Hour, QStringLiteral("A1"));
    // One code short, 59 instead of 60, so this set counts as missing.
    QStringList minutes59 = builtIn(Field::Minute);
    minutes59.removeLast();
    minutes59[0] = QStringLiteral("m0");
    // One element a number rather than a string, which makes the whole set count as missing.
    QJsonArray weekWithNumber = strings(withFirst(Field::Week, "Mo"));
    weekWithNumber[3] = 4;

    // A valid saved set replaces what the fields showed.
    QTest::newRow("hour saved set") << maker<DevParamHCWidget>() << Field::Hour
                                    << defaultsFile({{"hour", strings(hourSet)}}) << "A" << hourSet;
    // With no file the fields fall back to the built-in codes.
    QTest::newRow("hour, no file") << maker<DevParamHCWidget>() << Field::Hour << QByteArray() << "ABC"
                                   << builtIn(Field::Hour);
    QTest::newRow("minute of 59 counts as missing")
        << maker<DevParamMinCWidget>() << Field::Minute << defaultsFile({{"minute", strings(minutes59)}}) << "xx"
        << builtIn(Field::Minute);
    QTest::newRow("week with a number counts as missing")
        << maker<DevParamWCWidget>() << Field::Week << defaultsFile({{"week", weekWithNumber}}) << "MON"
        << builtIn(Field::Week);
    // A file holding only another table's set counts as missing for this one.
    QTest::newRow("month, only hour saved") << maker<DevParamMCWidget>() << Field::Month
                                            << defaultsFile({{"hour", strings(hourSet)}}) << "Jan"
                                            << builtIn(Field::Month);
    QTest::newRow("unreadable file") << maker<DevParamMCWidget>() << Field::Month << QByteArray("not json")
                                     << "Jan" << builtIn(Field::Month);
}

void TestDateTimeCodePages::useDefaults()
{
    QFETCH(PageMaker, make);
    QFETCH(Field, field);
    QFETCH(QByteArray, file);
    QFETCH(QString, storedFirst);
    QFETCH(QStringList, shown);

    auto p = make([&file](const TestWorkDir &wd) {
        if (!file.isNull())
            QVERIFY(wd.writeFile(kDefaultsFile, file));
    });
    // The table from the printer differs from built-in at code 0, so falling back to built-in
    // shows up in the fields.
    const QStringList before = withFirst(field, storedFirst);
    p->reply({{"DateTimeCode", QJsonObject {{memberOf(field), strings(before)}}}});
    p->page()->setParam();

    // Fills the fields only; the table and the file stay as they were until the user stores.
    p->page()->useDefaultCodes();
    QCOMPARE(p->fieldTexts(), shown);
    // Filling touches neither the table nor the file.
    QCOMPARE(p->codes()->isChanged(field), false);
    QCOMPARE(p->hub().wd.readFile(kDefaultsFile), file);

    p->page()->setParamToMachine();
    // Storing marks the table only when the filled codes differ from what the printer sent.
    QCOMPARE(p->codes()->isChanged(field), shown != before);
    p->page()->setParam();
    QCOMPARE(p->fieldTexts(), shown);
}

void TestDateTimeCodePages::grid_data()
{
    QTest::addColumn<PageMaker>("make");
    // span is the number of codes per group, downFirst says whether groups fill down (columns) or
    // across (rows), and groups is the number of caption columns.
    QTest::addColumn<int>("span");
    QTest::addColumn<bool>("downFirst");
    QTest::addColumn<int>("groups");
    QTest::addColumn<QString>("shot");

    QTest::newRow("month: three groups of four") << maker<DevParamMCWidget>() << 4 << true << 3 << "code_month";
    QTest::newRow("week: two columns") << maker<DevParamWCWidget>() << 4 << true << 2 << "code_week";
    QTest::newRow("hour: four groups of six") << maker<DevParamHCWidget>() << 6 << true << 4 << "code_hour";
    QTest::newRow("minute: rows of four") << maker<DevParamMinCWidget>() << 4 << false << 4 << "code_minute";
}

void TestDateTimeCodePages::grid()
{
    QFETCH(PageMaker, make);
    QFETCH(int, span);
    QFETCH(bool, downFirst);
    QFETCH(int, groups);
    QFETCH(QString, shot);

    auto p = make(nullptr);
    p->page()->setParam();
    QWidget *page = p->page();
    // Waits until the window is shown, so the geometry is laid out before it is measured and
    // photographed.
    QVERIFY(QTest::qWaitForWindowExposed(page->window(), kPatienceMs));
    saveScreenshot(page, shot);

    const int count = p->page()->codeCount();
    // Returns (column, row). Down first, month with span 4 puts code 5 at (1, 1); across first,
    // minute code 5 lands at column 1, row 1 and code 4 at column 0, row 1. Week's seven codes
    // give columns 0 and 1.
    const auto place = [span, downFirst](int i) {
        return downFirst ? qMakePair(i / span, i % span) : qMakePair(i % span, i / span);
    };
    QSet<int> columns;
    // Every pair of codes is compared, 3600 pairs for the minutes.
    for (int i = 0; i < count; ++i) {
        QLabel *label = p->caption(i);
        VirLineEdit *field = p->field(i);
        // Each caption left of its field, on its row.
        QVERIFY2(label->geometry().right() < field->geometry().left(), qPrintable(label->text()));
        QVERIFY2(qAbs(label->geometry().center().y() - field->geometry().center().y()) <= 1,
                 qPrintable(label->text()));
        QCOMPARE(field->height(), 30);
        // Distinct caption x positions count the columns, compared with groups below.
        columns.insert(label->x());
        for (int j = 0; j < count; ++j) {
            const auto a = place(i), b = place(j);
            QLabel *other = p->caption(j);
            // Same column means the same x; an earlier column ends left of a later one. The row
            // checks below do the same with y.
            if (a.first == b.first)
                QCOMPARE(label->x(), other->x());
            if (a.first < b.first)
                QVERIFY(label->geometry().right() < other->x());
            if (a.second == b.second)
                QCOMPARE(label->y(), other->y());
            if (a.second < b.second)
                QVERIFY(label->geometry().bottom() < other->y());
        }
        // Every code above the button row (the minute codes on their panel).
        if (downFirst)
            QVERIFY2(field->geometry().bottom() < 364, qPrintable(label->text()));
    }
    QCOMPARE(columns.size(), groups);
}

void TestDateTimeCodePages::minuteScrolls()
{
    CodePageOf<DevParamMinCWidget> p(nullptr);
    p.page()->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(p.page()->window(), kPatienceMs));
    auto *scroll = p.page()->findChild<QScrollArea *>();
    QVERIFY(scroll);
    // The scroll area is 360 high while its panel is 720, so the vertical bar must show; the
    // panel's 750 width fits in 780, so no horizontal bar.
    QCOMPARE(scroll->geometry(), QRect(10, 0, 780, 360));
    QCOMPARE(scroll->widget()->size(), QSize(750, 720));
    QCOMPARE(scroll->widget()->pos(), QPoint(0, 0));
    QVERIFY(scroll->verticalScrollBar()->isVisible());
    QCOMPARE(scroll->verticalScrollBar()->width(), 25);
    QVERIFY(!scroll->horizontalScrollBar()->isVisible());
    // "0分" to "3分" along the first row.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(p.caption(i)->text(), QString::number(i) + QStringLiteral("分"));
        QCOMPARE(p.caption(i)->y(), p.caption(0)->y());
    }
    QVERIFY(p.caption(4)->y() > p.caption(0)->y());
    saveScreenshot(p.page(), QStringLiteral("code_minute_top"));

    // The last row comes into view by scrolling.
    VirLineEdit *last = p.field(59);
    // Before scrolling, the last field's top is below the visible part.
    QVERIFY(last->mapTo(scroll->viewport(), QPoint(0, 0)).y() > scroll->viewport()->height());
    // Scrolled to the end, the whole last field lies inside the viewport.
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    const QRect inView(last->mapTo(scroll->viewport(), QPoint(0, 0)), last->size());
    QVERIFY(scroll->viewport()->rect().contains(inView));
    saveScreenshot(p.page(), QStringLiteral("code_minute_bottom"));
}

void TestDateTimeCodePages::buttonRow_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::newRow("month") << maker<DevParamMCWidget>();
    QTest::newRow("week") << maker<DevParamWCWidget>();
    QTest::newRow("hour") << maker<DevParamHCWidget>();
    QTest::newRow("minute") << maker<DevParamMinCWidget>();
}

void TestDateTimeCodePages::buttonRow()
{
    QFETCH(PageMaker, make);

    auto p = make(nullptr);
    DateTimeCodePage *page = p->page();
    // 422 high with the buttons at y 364 and 54 high, so they end at 417, inside the page.
    QCOMPARE(page->size(), QSize(800, 422));
    const QList<IconPushButton *> row = {page->return_Button, page->saveCur_Button, page->saveToDef_Button,
                                         page->useDef_Button};
    const QStringList texts = {"返回", "确定", "保存为\n缺省值", "使用\n缺省值"};
    const QStringList names = {"return_Button", "saveCur_Button", "saveToDef_Button", "useDef_Button"};
    // The buttons touch: each starts where the previous 114-pixel button ends, 53 + 114 = 167 and
    // so on.
    const int xs[] = {53, 167, 281, 395};
    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row.at(i)->text(), texts.at(i));
        QCOMPARE(row.at(i)->objectName(), names.at(i));
        QCOMPARE(row.at(i)->geometry(), QRect(xs[i], 364, 114, 54));
        QVERIFY(row.at(i)->isVisible());
    }
    // The page connects none of them: the main window does.
    ModalDialogWatcher noDialog;
    // A snapshot of the table before the clicks; it is equal afterwards and no defaults file
    // appears, so the buttons do nothing on the page alone.
    const QJsonObject before = p->codes()->toJson(true);
    for (IconPushButton *button : row)
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(p->codes()->toJson(true), before);
    QVERIFY(!QFileInfo::exists(p->hub().wd.filePath(kDefaultsFile)));
}

void TestDateTimeCodePages::translated_data()
{
    QTest::addColumn<PageMaker>("make");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QString>("firstCaption");

    // The expected captions show the translated word with its number joined outside it, as in
    // "1T:月".
    QTest::newRow("month") << maker<DevParamMCWidget>() << QByteArray("DevParamMCWidget") << "1T:月";
    QTest::newRow("week") << maker<DevParamWCWidget>() << QByteArray("DevParamWCWidget") << "T:星期一";
    QTest::newRow("hour") << maker<DevParamHCWidget>() << QByteArray("DevParamHCWidget") << "0T:时";
    QTest::newRow("minute") << maker<DevParamMinCWidget>() << QByteArray("DevParamMinCWidget") << "0T:分";
}

void TestDateTimeCodePages::translated()
{
    QFETCH(PageMaker, make);
    QFETCH(QByteArray, context);
    QFETCH(QString, firstCaption);

    // The base class's context and another page's translate nothing.
    ContextTranslator base("DateTimeCodePage");
    // Another page's context, chosen so it is never the page's own.
    ContextTranslator other(context == "DevParamHCWidget" ? "DevParamMCWidget" : "DevParamHCWidget");
    ContextTranslator own(context);
    // Installed before the page is built, so its construction goes through them, and removed
    // after, in reverse order, so later tests see no translators.
    QCoreApplication::installTranslator(&base);
    QCoreApplication::installTranslator(&other);
    QCoreApplication::installTranslator(&own);
    auto p = make(nullptr);
    QCoreApplication::removeTranslator(&own);
    QCoreApplication::removeTranslator(&other);
    QCoreApplication::removeTranslator(&base);

    QCOMPARE(p->caption(0)->text(), firstCaption);
    // The button inherited from the base page is still translated in the page's own context.
    QCOMPARE(p->page()->saveToDef_Button->text(), QStringLiteral("T:保存为\n缺省值"));
    // Any shown text holding a character at U+4E00 or above must carry "T:", so every such word
    // passed through the own-context translator.
    for (const QString &text : shownTexts(p->page())) {
        const bool hasWord = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x4e00; });
        if (hasWord)
            QVERIFY2(text.contains(QStringLiteral("T:")), qPrintable(text));
    }
}

MARKHOST_TEST_MAIN(TestDateTimeCodePages)
#include "tst_datetimecodepages.moc"
