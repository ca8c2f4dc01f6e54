// The debug traces of profile files, message files and data files all come
// under the program's one logging category for files, their texts as they
// are, so that a user can switch them off with one rule.
#include "TestMain.h"

#include "message/ComDatabase.h"
#include "message/ComMesg.h"
#include "model/DevMisc.h"

#include <QLoggingCategory>

#include <functional>

using Action = std::function<void(TestWorkDir &)>;
Q_DECLARE_METATYPE(Action)

namespace {

struct Trace
{
    QString category;
    QtMsgType type;
    QString text;
};

QList<Trace> *s_traces = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    s_traces->append({QString::fromLatin1(context.category), type, text});
}

// Every message while `action` runs, in a fresh working directory.
QList<Trace> tracesOf(const Action &action)
{
    QList<Trace> traces;
    s_traces = &traces;
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    {
        TestWorkDir wd;
        action(wd);
    }
    qInstallMessageHandler(previous);
    s_traces = nullptr;
    return traces;
}

} // namespace

class TestFileTraces : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void oneCategory_data();
    void oneCategory();
};

void TestFileTraces::cleanup()
{
    QLoggingCategory::setFilterRules(QString());
}

void TestFileTraces::oneCategory_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("text"); // one trace the action writes

    QTest::newRow("profile folder made") << Action([](TestWorkDir &) { DevMisc misc; })
                                         << QStringLiteral("创建目录: \"config/profile\"");
    QTest::newRow("profile written") << Action([](TestWorkDir &) { DevMisc misc; })
                                     << QStringLiteral("save--------------------");
    QTest::newRow("profile unusable") << Action([](TestWorkDir &wd) {
        wd.writeFile("config/profile/Misc.json", "not json");
        DevMisc misc;
    }) << QStringLiteral("read----------------3");
    QTest::newRow("message working copy read") << Action([](TestWorkDir &) {
        ComMesg first;
        ComMesg second;
    }) << QStringLiteral("loadMesg()---------1111");
    QTest::newRow("data file opened") << Action([](TestWorkDir &) {
        QObject owner;
        ComDatabase::instance(&owner)->checkFile(QStringLiteral("rows.csv"), nullptr, nullptr);
    }) << QStringLiteral("\"./config/datafile/rows.csv\"");
}

void TestFileTraces::oneCategory()
{
    QFETCH(Action, action);
    QFETCH(QString, text);

    const QList<Trace> traces = tracesOf(action);
    const auto it = std::find_if(traces.cbegin(), traces.cend(), [&text](const Trace &t) { return t.text == text; });
    QVERIFY2(it != traces.cend(), qPrintable(text));
    QCOMPARE(it->category, QStringLiteral("markhost.files"));
    QCOMPARE(it->type, QtDebugMsg);

    // One rule silences it.
    QLoggingCategory::setFilterRules(QStringLiteral("markhost.files.debug=false"));
    for (const Trace &t : tracesOf(action))
        QVERIFY2(t.text != text, qPrintable(t.category));
}

MARKHOST_TEST_MAIN(TestFileTraces)
#include "tst_filetraces.moc"
