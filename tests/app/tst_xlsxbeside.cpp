#include "TestWorkDir.h"
#include "WorkbookFixture.h"
#include "app/XlsxBinding.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTest>

// Started as the program starts: the reader is loaded before the application
// object exists, from a working directory that holds an "extern_xlsx.so" of
// its own, with another one on the library search path (both decoys lack
// extern_getCell). The one beside the program must be the one loaded.
class TestXlsxBeside : public QObject
{
    Q_OBJECT
public:
    explicit TestXlsxBeside(bool loadedAtStart) : m_loadedAtStart(loadedAtStart) {}

private slots:
    void loadsTheLibraryBesideTheProgram()
    {
        QVERIFY(m_loadedAtStart);
        QVERIFY(xlsx_isLoaded());
        QCOMPARE(xlsx_libraryPath(), QDir(QCoreApplication::applicationDirPath()).filePath("extern_xlsx.so"));
        QVERIFY(WorkbookFixture::writeSample("sample.xlsx", WorkbookFixture::Strings::Inline));
        QCOMPARE(xlsx_setFileName(QStringLiteral("sample.xlsx")), 1);
        QCOMPARE(xlsx_cell(0, 2), QStringLiteral("中文批号"));
    }

    // The decoys are real: a search by the bare name would have found one.
    void decoysWouldWinANameSearch()
    {
        QVERIFY(QFile::exists("extern_xlsx.so"));
        QLibrary searched(QStringLiteral("extern_xlsx.so"));
        QVERIFY2(searched.load(), qPrintable(searched.errorString()));
        QVERIFY(searched.resolve("extern_setFileName"));
        QVERIFY(!searched.resolve("extern_getCell"));
    }

private:
    bool m_loadedAtStart = false;
};

int main(int argc, char *argv[])
{
    TestWorkDir workDir;
    if (!workDir.isValid() || !QFile::copy(QStringLiteral(EXTERN_XLSX_NOCELL_PATH), "extern_xlsx.so"))
        return 2;
    const bool loaded = xlsx_load();

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestXlsxBeside tc(loaded);
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_xlsxbeside.moc"
