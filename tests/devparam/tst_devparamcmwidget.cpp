// The system settings page, driven as the user drives it: the interface
// language offered from the translation files and written to the language
// file only when picked (and before the user is told), the debounce fields,
// the clock, the sounds and the disconnect stop. Each test has its own
// working directory; the toolkit's boxes are answered inside their modal
// loops.
#include "TestMain.h"

#include "FifoHangGuard.h"
#include "MessageBoxAnswerer.h"
#include "ModalDialogWatcher.h"
#include "OnlinePage.h"
#include "Screenshots.h"
#include "TranslationChecks.h"
#include "UserInput.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamCMWidget.h"
#include "model/ComMisc.h"
#include "model/DevMisc.h"

#include <QAbstractButton>
#include <QDateTimeEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>

#include <algorithm>

namespace {

// With the printer link up: the page stores the printer's settings only
// while it is.
using Page = OnlinePage<DevParamCMWidget>;

const QString kLanguageDir = QStringLiteral("config/Language");
const QString kLanguageFile = QStringLiteral("config/Language/Language.json");

QByteArray languageJson(const QString &name)
{
    return QJsonDocument(QJsonObject {{"Language", name}}).toJson(QJsonDocument::Indented);
}

// The language directory with these entries (a name ending in "/" is a
// directory, any other an empty file) and, unless null, the language file.
std::function<void(const TestWorkDir &)> languages(const QStringList &names, const QByteArray &file)
{
    return [names, file](const TestWorkDir &wd) {
        QVERIFY(wd.mkpath(kLanguageDir));
        for (const QString &name : names) {
            if (name.endsWith(QLatin1Char('/')))
                QVERIFY(wd.mkpath(kLanguageDir + QLatin1Char('/') + name));
            else
                QVERIFY(wd.writeFile(kLanguageDir + QLatin1Char('/') + name, QByteArray()));
        }
        if (!file.isNull())
            QVERIFY(wd.writeFile(kLanguageFile, file));
    };
}

const QStringList kTwoLanguages = {"Chinese_CN.qm", "English.qm"};

QComboBox *box(Page &p, const char *name)
{
    return p.child<QComboBox>(QLatin1String(name) + QStringLiteral("_ComboBox"));
}

VirLineEdit *debounce(Page &p, const char *name)
{
    return p.child<VirLineEdit>(QLatin1String(name) + QStringLiteral("_LineEdit"));
}

QDateTimeEdit *clockField(Page &p)
{
    return p.child<QDateTimeEdit>(QStringLiteral("sysTime_DateTimeEdit"));
}

// The user picks the language by its name.
void pickLanguage(Page &p, const QString &name)
{
    QComboBox *languages = box(p, "sysLang");
    const int index = languages->findText(name);
    QVERIFY(index >= 0);
    choose(languages, index);
}

// The user empties the field, types and presses Return (editing ends).
void typeAndFinish(VirLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// What a toolkit box showed, and the language file and clean-key debounce at
// that moment.
struct Shown
{
    QString title;
    QString text;
    QByteArray file;
    int dbcClean = 0;
};

// Answers the next toolkit box with Ok, noting what it showed.
void answerBox(ModalDialogWatcher &watcher, Page &p, QList<Shown> &shown)
{
    watcher.onNext([&p, &shown](QDialog *d) {
        auto *box = qobject_cast<QMessageBox *>(d);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        shown << Shown {box->windowTitle(), box->text(), p.f.wd.readFile(kLanguageFile),
                        p.f.hub->misc()->dbc_clean()};
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
}

} // namespace

class TestDevParamCMWidget : public QObject
{
    Q_OBJECT
private slots:
    void language_data();
    void language();
    void failedLanguageWriteKeepsTheStoredName();
    void pickAfterTheDirectoryWentCreatesIt();
    void languageFileReading_data();
    void languageFileReading();
    void languageFileThatIsNoRegularFile_data();
    void languageFileThatIsNoRegularFile();
    void debounceClamp_data();
    void debounceClamp();
    void unholdableDebounceRefused_data();
    void unholdableDebounceRefused();
    void loadedDebounceStoredBackUnchanged();
    void clockUntouchedSendsNothing();
    void clockEditedKeepsTheLoadedSeconds();
    void clockEditRefusedWithoutTheLink();
    void choices_data();
    void choices();
    void layoutAndScreenshot();
    void translated();
};

void TestDevParamCMWidget::language_data()
{
    QTest::addColumn<QStringList>("files");    // in the language directory; null list: no directory
    QTest::addColumn<QByteArray>("stored");    // the language file before; null: none
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("pick");         // null: nothing picked
    QTest::addColumn<QByteArray>("written");   // the language file after; null: as before

    const QStringList none;
    QTest::newRow("English stored, nothing picked")
        << kTwoLanguages << languageJson("English") << QStringList {"Chinese_CN", "English"} << "English"
        << QString() << QByteArray();
    QTest::newRow("Chinese_CN picked") << kTwoLanguages << languageJson("English")
                                       << QStringList {"Chinese_CN", "English"} << "English" << "Chinese_CN"
                                       << languageJson("Chinese_CN");
    QTest::newRow("stored name without its file") << QStringList {"English.qm"} << languageJson("Chinese_CN")
                                                  << QStringList {"English"} << "English" << QString()
                                                  << QByteArray();
    QTest::newRow("no translation file") << QStringList {"notes.txt"} << languageJson("English") << none << ""
                                         << QString() << QByteArray();
    QTest::newRow("no directory") << QStringList() << QByteArray() << none << "" << QString() << QByteArray();
    QTest::newRow("stored one picked again") << kTwoLanguages << languageJson("English")
                                             << QStringList {"Chinese_CN", "English"} << "English" << "English"
                                             << QByteArray();
    QTest::newRow("files only, by name ignoring case")
        << QStringList {"zh.qm", "English.qm", "deutsch.qm", "a.qm.qm", "dir.qm/", "Readme"} << QByteArray()
        << QStringList {"a", "deutsch", "English", "zh"} << "English" << "zh" << languageJson("zh");
}

void TestDevParamCMWidget::language()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArray, stored);
    QFETCH(QStringList, entries);
    QFETCH(QString, current);
    QFETCH(QString, pick);
    QFETCH(QByteArray, written);

    Page p(files.isEmpty() && stored.isNull() ? std::function<void(const TestWorkDir &)>()
                                              : languages(files, stored));
    p.page->setParam();
    QCOMPARE(::entries(box(p, "sysLang")), entries);
    QCOMPARE(::entries(box(p, "inputLang")), entries);
    QCOMPARE(box(p, "sysLang")->currentText(), current);

    ModalDialogWatcher boxes;
    QList<Shown> shown;
    if (!written.isNull())
        answerBox(boxes, p, shown);
    if (!pick.isNull())
        pickLanguage(p, pick);
    typeAndFinish(debounce(p, "cleanDbc"), QStringLiteral("250"));
    p.page->setParamToMachine();

    if (written.isNull()) {
        QVERIFY(shown.isEmpty());
        QCOMPARE(p.f.wd.readFile(kLanguageFile), stored);
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().title, QStringLiteral("更改系统语言"));
        QCOMPARE(shown.first().text, QStringLiteral("重启生效"));
        // Written before the user is told; the settings stored after the box.
        QCOMPARE(shown.first().file, written);
        QCOMPARE(shown.first().dbcClean, 100);
        QCOMPARE(p.f.wd.readFile(kLanguageFile), written);
    }
    QCOMPARE(p.f.hub->misc()->dbc_clean(), 250);
    // Nothing the language decides goes to the printer.
    QCOMPARE(p.sent(), QJsonObject({{"Misc", QJsonObject {{"dbc_clean", 250}}}}));

    // Stored once: the next "确定" and the next showing change nothing more.
    p.page->setParamToMachine();
    p.page->setParam();
    QCOMPARE(box(p, "sysLang")->currentText(), pick.isNull() ? current : pick);
    p.page->setParamToMachine();
    QCOMPARE(p.f.wd.readFile(kLanguageFile), written.isNull() ? stored : written);
    QCOMPARE(QFileInfo::exists(p.f.wd.filePath(kLanguageDir)), !files.isEmpty());
}

void TestDevParamCMWidget::failedLanguageWriteKeepsTheStoredName()
{
    Page p([](const TestWorkDir &wd) {
        languages(kTwoLanguages, QByteArray())(wd);
        QVERIFY(wd.mkpath(kLanguageFile));
    });
    p.page->setParam();
    // An unreadable file: "English".
    QCOMPARE(box(p, "sysLang")->currentText(), QStringLiteral("English"));

    ModalDialogWatcher boxes;
    QList<Shown> shown;
    answerBox(boxes, p, shown);
    pickLanguage(p, QStringLiteral("Chinese_CN"));
    typeAndFinish(debounce(p, "cleanDbc"), QStringLiteral("300"));
    p.page->setParamToMachine();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("更改系统语言"));
    QVERIFY2(shown.first().text.startsWith(QStringLiteral("语言设置保存失败\n")), qPrintable(shown.first().text));
    QVERIFY2(shown.first().text.contains(QStringLiteral("Language.json")), qPrintable(shown.first().text));
    // The rest of the page is stored all the same.
    QCOMPARE(p.f.hub->misc()->dbc_clean(), 300);

    // Shown again: the stored name, and "确定" alone writes nothing.
    p.page->setParam();
    QCOMPARE(box(p, "sysLang")->currentText(), QStringLiteral("English"));
    QVERIFY(QDir(p.f.wd.filePath(kLanguageFile)).removeRecursively());
    p.page->setParamToMachine();
    QCOMPARE(shown.size(), 1);
    QVERIFY(!QFileInfo::exists(p.f.wd.filePath(kLanguageFile)));

    // Picked again, once the file can be written: written.
    answerBox(boxes, p, shown);
    pickLanguage(p, QStringLiteral("Chinese_CN"));
    p.page->setParamToMachine();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.last().text, QStringLiteral("重启生效"));
    QCOMPARE(p.f.wd.readFile(kLanguageFile), languageJson("Chinese_CN"));
}

void TestDevParamCMWidget::pickAfterTheDirectoryWentCreatesIt()
{
    Page p(languages(kTwoLanguages, languageJson("English")));
    p.page->setParam();
    QVERIFY(QDir(p.f.wd.filePath(kLanguageDir)).removeRecursively());
    // Without the directory the box keeps its entries.
    p.page->setParam();
    QCOMPARE(entries(box(p, "sysLang")), QStringList({"Chinese_CN", "English"}));
    QCOMPARE(box(p, "sysLang")->currentText(), QStringLiteral("English"));

    ModalDialogWatcher boxes;
    QList<Shown> shown;
    answerBox(boxes, p, shown);
    pickLanguage(p, QStringLiteral("Chinese_CN"));
    p.page->setParamToMachine();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(p.f.wd.readFile(kLanguageFile), languageJson("Chinese_CN"));
}

void TestDevParamCMWidget::languageFileReading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("current"); // with "Chinese_CN" and "English" offered

    QTest::newRow("English") << languageJson("English") << "English";
    QTest::newRow("Chinese_CN") << languageJson("Chinese_CN") << "Chinese_CN";
    QTest::newRow("malformed") << QByteArray("{\"Language\": ") << "English";
    QTest::newRow("number") << QByteArray("{\"Language\": 5}") << "English";
    QTest::newRow("not an object") << QByteArray("[\"Chinese_CN\"]") << "English";
    // Read as every file from outside is: refused when a member is named
    // twice or the text is not strict JSON.
    QTest::newRow("member named twice")
        << QByteArray("{\"Language\": \"Chinese_CN\", \"Language\": \"Chinese_CN\"}") << "English";
    QTest::newRow("loose number") << QByteArray("{\"Language\": \"Chinese_CN\", \"n\": 1.}") << "English";
    QTest::newRow("member missing") << QByteArray("{}") << "English";
    // Taken as it is: no entry of that name, the first one stays current.
    QTest::newRow("empty string") << languageJson("") << "Chinese_CN";
    QTest::newRow("other letter case") << languageJson("english") << "Chinese_CN";
}

void TestDevParamCMWidget::languageFileReading()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, current);

    Page p(languages(kTwoLanguages, file));
    p.page->setParam();
    QCOMPARE(box(p, "sysLang")->currentText(), current);
    // Read once, at construction: a later file changes nothing.
    QVERIFY(p.f.wd.writeFile(kLanguageFile, languageJson(current == "English" ? "Chinese_CN" : "English")));
    p.page->setParam();
    QCOMPARE(box(p, "sysLang")->currentText(), current);
}

void TestDevParamCMWidget::languageFileThatIsNoRegularFile_data()
{
    QTest::addColumn<NoRegularFile>("kind");
    // Opened the usual way, a FIFO holds the page until someone writes to
    // it; a device never ends.
    QTest::newRow("a FIFO") << NoRegularFile::Fifo;
    QTest::newRow("a link to a FIFO") << NoRegularFile::LinkToFifo;
    QTest::newRow("a link to a device") << NoRegularFile::LinkToDevice;
}

// The page reads the language file as the start does: what is no regular
// file is not read, and the page starts from English.
void TestDevParamCMWidget::languageFileThatIsNoRegularFile()
{
    QFETCH(NoRegularFile, kind);
    std::unique_ptr<FifoHangGuard> guard;
    Page p([kind, &guard](const TestWorkDir &wd) {
        languages(kTwoLanguages, QByteArray())(wd);
        bool made = false;
        guard = putNoRegularFile(kind, wd.filePath(kLanguageFile), &made);
        QVERIFY(made);
    });
    p.page->setParam();
    QVERIFY2(!guard || !guard->releasedAReader(), "the page waited for a writer of the FIFO");
    QCOMPARE(box(p, "sysLang")->currentText(), QStringLiteral("English"));
}

void TestDevParamCMWidget::debounceClamp_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("clean 5") << "cleanDbc" << "5" << "100";
    QTest::newRow("clean 99") << "cleanDbc" << "99" << "100";
    QTest::newRow("clean 100") << "cleanDbc" << "100" << "100";
    QTest::newRow("clean 9999") << "cleanDbc" << "9999" << "9999";
    // Every digit stays (four characters cut 12345 to 1234, which was
    // stored); the number is held at 9999.
    QTest::newRow("clean fifth digit") << "cleanDbc" << "12345" << "9999";
    QTest::newRow("start 12000") << "startDbc" << "12000" << "9999";
    QTest::newRow("start beyond any int") << "startDbc" << "99999999999" << "9999";
    QTest::newRow("start 0") << "startDbc" << "0" << "100";
    QTest::newRow("start 101") << "startDbc" << "101" << "101";
    QTest::newRow("start -500") << "startDbc" << "-500" << "100";
    // A key after a leading zero reaches the entry.
    QTest::newRow("start 0250") << "startDbc" << "0250" << "250";
}

void TestDevParamCMWidget::debounceClamp()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    Page p;
    p.page->setParam();
    VirLineEdit *e = p.child<VirLineEdit>(field + QStringLiteral("_LineEdit"));
    QCOMPARE(e->placeholderText(), QStringLiteral("9999=失效"));
    typeAndFinish(e, typed);
    QCOMPARE(e->text(), shown);

    p.page->setParamToMachine();
    const DevMisc *misc = p.f.hub->misc();
    QCOMPARE(field == "cleanDbc" ? misc->dbc_clean() : misc->dbc_start(), shown.toInt());
}

void TestDevParamCMWidget::unholdableDebounceRefused_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("why");

    // Four characters and no validator: such a number became 100; later it
    // stayed typed until "确定" refused it. No whole number: refused as the
    // entry is finished, by the field's name.
    QTest::newRow("clean 1e39") << "cleanDbc" << "1e39" << "清洗键消抖(ms)必须是整数";
    QTest::newRow("clean inf") << "cleanDbc" << "inf" << "清洗键消抖(ms)必须是整数";
    QTest::newRow("clean letters") << "cleanDbc" << "abc" << "清洗键消抖(ms)必须是整数";
    QTest::newRow("start nan") << "startDbc" << "nan" << "启动键消抖(ms)必须是整数";
    QTest::newRow("start -9e9") << "startDbc" << "-9e9" << "启动键消抖(ms)必须是整数";
    QTest::newRow("start 1.5") << "startDbc" << "1.5" << "启动键消抖(ms)必须是整数";
    // Emptied: it became 100.
    QTest::newRow("clean emptied") << "cleanDbc" << "" << "清洗键消抖(ms)不能为空";
}

// Editing ends with the refusal, which names the field, and the entry
// showing the number in force; "确定" then stores that number as it is
// (nothing of the refused text) with the rest of the page.
void TestDevParamCMWidget::unholdableDebounceRefused()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, why);

    Page p(languages(kTwoLanguages, languageJson("English")));
    p.reply(QStringLiteral("Misc"), {{"dbc_clean", 250}, {"dbc_start", 300}});
    p.page->setParam();
    p.sent();
    VirLineEdit *e = p.child<VirLineEdit>(field + QStringLiteral("_LineEdit"));
    const QString inForce = e->text();
    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    typeAndFinish(e, typed);
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().text, why);
    QCOMPARE(e->text(), inForce);

    choose(box(p, "disconnectStop"), 1);
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(p.f.hub->misc()->dbc_clean(), 250);
    QCOMPARE(p.f.hub->misc()->dbc_start(), 300);
    const QJsonObject sent = p.sent();
    QVERIFY2(sent == QJsonObject({{"Misc", QJsonObject {{"disconnectStop", true}}}}),
             QJsonDocument(sent).toJson(QJsonDocument::Compact));
}

void TestDevParamCMWidget::loadedDebounceStoredBackUnchanged()
{
    Page p;
    p.reply(QStringLiteral("Misc"), {{"dbc_clean", 50}, {"dbc_start", 9999}});
    p.page->setParam();
    QCOMPARE(debounce(p, "cleanDbc")->text(), QStringLiteral("50"));
    QCOMPARE(debounce(p, "startDbc")->text(), QStringLiteral("9999"));
    p.page->setParamToMachine();
    QCOMPARE(p.f.hub->misc()->dbc_clean(), 50);
    QCOMPARE(p.sent(), QJsonObject());

    // Editing ended with nothing typed: the printer's number stays, and
    // nothing is sent.
    debounce(p, "cleanDbc")->setSelected(false);
    emit debounce(p, "cleanDbc")->editingFinished();
    QCOMPARE(debounce(p, "cleanDbc")->text(), QStringLiteral("50"));
    p.page->setParamToMachine();
    QCOMPARE(p.sent(), QJsonObject());

    // Typed, it holds 100 at least once editing ends.
    UserInput::type(debounce(p, "cleanDbc"), QStringLiteral("50"));
    emit debounce(p, "cleanDbc")->editingFinished();
    QCOMPARE(debounce(p, "cleanDbc")->text(), QStringLiteral("100"));
    p.page->setParamToMachine();
    QCOMPARE(p.sent(), QJsonObject({{"Misc", QJsonObject {{"dbc_clean", 100}}}}));
}

void TestDevParamCMWidget::clockUntouchedSendsNothing()
{
    Page p;
    QSignalSpy dateTimeChange(p.page, &DevParamCMWidget::sysDateTimeChange);
    DevMisc *misc = p.f.hub->misc();
    p.page->setParam();
    QVERIFY(!p.page->isDateTimeChanged());
    // The printer's time moves on while the page is open.
    misc->setClock(misc->printerDateTime().addSecs(75));
    p.sent();
    p.page->setParamToMachine();
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(dateTimeChange.count(), 0);
}

void TestDevParamCMWidget::clockEditedKeepsTheLoadedSeconds()
{
    Page p;
    QVERIFY(p.online());
    QSignalSpy dateTimeChange(p.page, &DevParamCMWidget::sysDateTimeChange);
    DevMisc *misc = p.f.hub->misc();
    // A printer clock well away from the PC's.
    misc->setClock(QDateTime(QDate(2031, 7, 14), QTime(9, 30, 17)));
    p.sent();
    p.page->setParam();
    const QDateTime loaded = clockField(p)->dateTime();
    QCOMPARE(loaded.date(), QDate(2031, 7, 14));

    // Only the minutes change.
    const QTime t = loaded.time();
    const QDateTime edited(loaded.date(), QTime(t.hour(), (t.minute() + 7) % 60, t.second()));
    clockField(p)->setDateTime(edited);
    QVERIFY(p.page->isDateTimeChanged());
    QElapsedTimer sinceStored;
    sinceStored.start();
    p.page->setParamToMachine();
    QCOMPARE(p.sent(), QJsonObject({{"Misc", QJsonObject {{"clock", edited.toString(ComMisc::clockFormat)}}}}));
    // The printer's time follows the stored clock at once: it runs on from
    // it by the time since, however long a busy machine took (whole seconds
    // dropped on either side).
    const qint64 ahead = edited.secsTo(misc->printerDateTime());
    QVERIFY2(ahead >= -2 && ahead <= sinceStored.elapsed() / 1000 + 2, qPrintable(QString::number(ahead)));
    QCOMPARE(dateTimeChange.count(), 0);

    // Loading again shows the printer's time and counts as no edit.
    p.page->loadDateTime();
    QVERIFY(!p.page->isDateTimeChanged());
}

// The clock and the other settings of "Misc" go to the printer over the link
// only: set while the link is down they would be forgotten when it connects
// (and kept on the page and in the record meanwhile). The page refuses and
// shows the values in force again; nothing is stored.
void TestDevParamCMWidget::clockEditRefusedWithoutTheLink()
{
    Page p;
    DevMisc *misc = p.f.hub->misc();
    misc->setClock(QDateTime(QDate(2031, 7, 14), QTime(9, 30, 17)));
    p.sent();
    QVERIFY(p.link.disconnect());
    p.page->setParam();
    const QDateTime loaded = clockField(p)->dateTime();
    clockField(p)->setDateTime(loaded.addDays(3));
    QComboBox *stop = box(p, "disconnectStop");
    choose(stop, stop->findText(QStringLiteral("开")));
    typeAndFinish(debounce(p, "cleanDbc"), QStringLiteral("250"));

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(!p.page->setParamToMachine());
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().constFirst().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().constFirst().title, QStringLiteral("系统设置"));
    QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));

    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(misc->printerDateTime().date(), QDate(2031, 7, 14));
    QCOMPARE(misc->disconnectStop(), false);
    QCOMPARE(misc->dbc_clean(), 100);
    QCOMPARE(clockField(p)->dateTime().date(), QDate(2031, 7, 14));
    QVERIFY(!p.page->isDateTimeChanged());
    QCOMPARE(stop->currentText(), QStringLiteral("关"));
    QCOMPARE(debounce(p, "cleanDbc")->text(), QStringLiteral("100"));
}

void TestDevParamCMWidget::choices_data()
{
    QTest::addColumn<QJsonObject>("misc");    // the record before
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("shown");       // the entry loaded
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QJsonObject>("sent");

    QTest::newRow("disconnect stop on") << QJsonObject() << "disconnectStop" << "关" << "开"
                                        << QJsonObject {{"disconnectStop", true}};
    QTest::newRow("disconnect stop off") << QJsonObject {{"disconnectStop", true}} << "disconnectStop" << "开"
                                         << "关" << QJsonObject {{"disconnectStop", false}};
    QTest::newRow("start sound off") << QJsonObject() << "startSound" << "开" << "关"
                                     << QJsonObject {{"enPrintStartSound", false}};
    QTest::newRow("start sound on") << QJsonObject {{"enPrintStartSound", false}} << "startSound" << "关" << "开"
                                    << QJsonObject {{"enPrintStartSound", true}};
    QTest::newRow("end sound off") << QJsonObject() << "endSound" << "开" << "关"
                                   << QJsonObject {{"enPrintEndSound", false}};
    QTest::newRow("end sound on") << QJsonObject {{"enPrintEndSound", false}} << "endSound" << "关" << "开"
                                  << QJsonObject {{"enPrintEndSound", true}};
}

void TestDevParamCMWidget::choices()
{
    QFETCH(QJsonObject, misc);
    QFETCH(QString, boxName);
    QFETCH(QString, shown);
    QFETCH(QString, chosen);
    QFETCH(QJsonObject, sent);

    Page p;
    p.reply(QStringLiteral("Misc"), misc);
    p.page->setParam();
    QComboBox *b = p.child<QComboBox>(boxName + QStringLiteral("_ComboBox"));
    QCOMPARE(b->currentText(), shown);
    choose(b, b->findText(chosen));
    p.page->setParamToMachine();
    QCOMPARE(p.sent(), QJsonObject({{"Misc", sent}}));
    p.page->setParam();
    QCOMPARE(b->currentText(), chosen);
}

void TestDevParamCMWidget::layoutAndScreenshot()
{
    Page p(languages(kTwoLanguages, languageJson("English")));
    p.page->setParam();
    QVERIFY(QTest::qWaitForWindowExposed(p.page->window(), kPatienceMs));
    saveScreenshot(p.page, QStringLiteral("system_settings"));

    const QStringList left = {"sysLang", "cleanDbc", "startDbc", "disconnectStop"};
    const QStringList right = {"startSound", "endSound", "sysTime"};
    const QStringList leftTexts = {"系统语言", "清洗键消抖(ms)", "启动键消抖(ms)", "断连停机"};
    const QStringList rightTexts = {"打印触发声音", "打印结束声音", "系统时间"};
    const auto label = [&p](const QString &name) { return p.child<QLabel>(name + QStringLiteral("_Label")); };
    for (int i = 0; i < left.size(); ++i) {
        QCOMPARE(label(left.at(i))->text(), leftTexts.at(i));
        QVERIFY(label(left.at(i))->isVisible());
        QCOMPARE(label(left.at(i))->x(), label(left.first())->x());
        if (i > 0)
            QVERIFY(label(left.at(i))->y() > label(left.at(i - 1))->y());
    }
    for (int i = 0; i < right.size(); ++i) {
        QCOMPARE(label(right.at(i))->text(), rightTexts.at(i));
        QCOMPARE(label(right.at(i))->y(), label(left.at(i))->y());
        QVERIFY(label(right.at(i))->x() > box(p, "sysLang")->geometry().right());
    }
    for (const char *name : {"sysLang", "disconnectStop", "startSound", "endSound"})
        QCOMPARE(box(p, name)->size(), QSize(120, 30));
    QCOMPARE(entries(box(p, "disconnectStop")), QStringList({"关", "开"}));
    QCOMPARE(entries(box(p, "startSound")), QStringList({"开", "关"}));
    QCOMPARE(debounce(p, "cleanDbc")->size(), QSize(120, 30));
    // No length limit cuts a typed number short.
    QCOMPARE(debounce(p, "cleanDbc")->maxLength(), 32767);
    QCOMPARE(clockField(p)->size(), QSize(215, 30));
    QCOMPARE(clockField(p)->displayFormat(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The whole date and time fits between the two buttons.
    const QLineEdit *clockText = clockField(p)->findChild<QLineEdit *>();
    QCOMPARE(clockText->text().size(), 19);
    QVERIFY2(QFontMetrics(clockText->font()).horizontalAdvance(clockText->text()) < clockText->width(),
             qPrintable(clockText->text()));
    // The clock steps with the plus button right and the minus button left.
    const QString sheet = p.page->styleSheet();
    QVERIFY(sheet.contains(QStringLiteral("QDateTimeEdit::up-button {subcontrol-origin: border; "
                                          "subcontrol-position: right;")));
    QVERIFY(sheet.contains(QStringLiteral("image: url(:/icon/image_Default/minus-sign-disabled.bmp)")));
    QVERIFY(sheet.contains(QStringLiteral("QComboBox QScrollBar:vertical {width: 20px;}")));
    // The input-method row stays hidden.
    QVERIFY(label(QStringLiteral("inputLang"))->isHidden());
    QVERIFY(box(p, "inputLang")->isHidden());

    QCOMPARE(p.page->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(p.page->enter_Button->geometry(), QRect(169, 364, 114, 54));
    QCOMPARE(p.page->return_Button->text(), QStringLiteral("返回"));
    QCOMPARE(p.page->enter_Button->text(), QStringLiteral("确定"));
    QCOMPARE(p.page->return_Button->objectName(), QStringLiteral("return_Button"));
    QCOMPARE(p.page->enter_Button->objectName(), QStringLiteral("enter_Button"));
}

void TestDevParamCMWidget::translated()
{
    ContextTranslator translator("DevParamCMWidget");
    QCoreApplication::installTranslator(&translator);
    Page p(languages(kTwoLanguages, QByteArray()));
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(debounce(p, "cleanDbc")->placeholderText(), QStringLiteral("T:9999=失效"));
    // The language names are names.
    QCOMPARE(entries(box(p, "sysLang")), QStringList({"Chinese_CN", "English"}));
    for (const QString &text : shownTexts(p.page)) {
        const bool hasWord = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0x4e00; });
        if (hasWord)
            QVERIFY2(text.startsWith(QStringLiteral("T:")), qPrintable(text));
    }
}

MARKHOST_TEST_MAIN(TestDevParamCMWidget)
#include "tst_devparamcmwidget.moc"
