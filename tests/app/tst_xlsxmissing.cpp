#include "TestMain.h"
#include "WorkbookFixture.h"
#include "app/XlsxBinding.h"

#include <QDir>
#include <QFile>

// No reader library where the binding looks: every wrapper gives its
// neutral result and the program runs on.
class TestXlsxMissing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(WorkbookFixture::writeSample("sample.xlsx", WorkbookFixture::Strings::Shared));
    }

    // Nothing beside this program (the library lies elsewhere in the build).
    void nothingBesideTheProgram()
    {
        const QString besideUs = QDir(QCoreApplication::applicationDirPath()).filePath("extern_xlsx.so");
        QCOMPARE(xlsx_libraryPath(), besideUs);
        QVERIFY(!QFile::exists(besideUs));
        checkNeutral();
    }

    // QLibrary alone would fall back to "libextern_xlsx.so" in the same
    // folder; only the one file name is loaded.
    void noOtherFileNameInItsPlace()
    {
        QVERIFY(QFile::copy(QStringLiteral(EXTERN_XLSX_PATH), "libextern_xlsx.so"));
        QVERIFY(xlsx_setLibraryPath(QDir::current().filePath("extern_xlsx.so")));
        checkNeutral();
    }

private:
    void checkNeutral()
    {
        QVERIFY(!xlsx_load());
        QVERIFY(!xlsx_isLoaded());
        QCOMPARE(xlsx_setFileName(QStringLiteral("sample.xlsx")), 0);
        QCOMPARE(xlsx_rowCount(), 0);
        QCOMPARE(xlsx_columnCount(), 0);
        QCOMPARE(xlsx_cell(0, 0), QString());
        QVERIFY(!xlsx_isLoaded());
    }
};

MARKHOST_TEST_MAIN(TestXlsxMissing)
#include "tst_xlsxmissing.moc"
