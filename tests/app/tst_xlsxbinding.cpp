#include "TestMain.h"
#include "WorkbookFixture.h"
#include "app/XlsxBinding.h"

#include <QDir>

// The binding with the reader library at a path the test chose.
class TestXlsxBinding : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Only an absolute path names one file; a bare name would be searched for.
        QVERIFY(!xlsx_setLibraryPath(QStringLiteral("extern_xlsx.so")));
        QVERIFY(xlsx_setLibraryPath(QStringLiteral(EXTERN_XLSX_PATH)));
        QVERIFY(!xlsx_isLoaded());
        QVERIFY(WorkbookFixture::writeSample("sample.xlsx", WorkbookFixture::Strings::Shared));
    }

    void wrappersReadTheFirstSheet()
    {
        QVERIFY(xlsx_load());
        QVERIFY(xlsx_isLoaded());
        QCOMPARE(xlsx_setFileName(QStringLiteral("sample.xlsx")), 1);
        const QString diff = WorkbookFixture::differences(xlsx_rowCount(), xlsx_columnCount(), &xlsx_cell,
                                                          WorkbookFixture::sample());
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // Loading again calls extern_instance, which forgets the sheet.
    void loadStartsAfresh()
    {
        QCOMPARE(xlsx_setFileName(QStringLiteral("sample.xlsx")), 1);
        QVERIFY(xlsx_load());
        QCOMPARE(xlsx_rowCount(), 0);
        QCOMPARE(xlsx_columnCount(), 0);
        QCOMPARE(xlsx_cell(0, 0), QString());
    }

    void unreadableWorkbookLeavesNothing()
    {
        QCOMPARE(xlsx_setFileName(QStringLiteral("sample.xlsx")), 1);
        QCOMPARE(xlsx_setFileName(QStringLiteral("missing.xlsx")), 0);
        QCOMPARE(xlsx_rowCount(), 0);
        QCOMPARE(xlsx_columnCount(), 0);
        QCOMPARE(xlsx_cell(0, 0), QString());
    }

    // Once loaded, the library stays the one it is.
    void pathFixedOnceLoaded()
    {
        QVERIFY(!xlsx_setLibraryPath(QStringLiteral(EXTERN_XLSX_NOCELL_PATH)));
        QCOMPARE(xlsx_libraryPath(), QDir::cleanPath(QStringLiteral(EXTERN_XLSX_PATH)));
        QCOMPARE(xlsx_setFileName(QStringLiteral("sample.xlsx")), 1);
        QCOMPARE(xlsx_cell(0, 0), QStringLiteral("Batch 7"));
    }
};

MARKHOST_TEST_MAIN(TestXlsxBinding)
#include "tst_xlsxbinding.moc"
