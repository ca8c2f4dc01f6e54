#include "TestMain.h"
#include "WorkbookFixture.h"
#include "app/XlsxBinding.h"

// A reader library that lacks extern_getCell: that one wrapper falls back to
// "", the others work.
class TestXlsxNoCell : public QObject
{
    Q_OBJECT

private slots:
    void missingFunctionGivesItsNeutralResult()
    {
        QVERIFY(xlsx_setLibraryPath(QStringLiteral(EXTERN_XLSX_NOCELL_PATH)));
        QVERIFY(WorkbookFixture::writeSample("sample.xlsx", WorkbookFixture::Strings::Shared));

        // No xlsx_load() first: resolving loads the library on demand.
        QCOMPARE(xlsx_setFileName(QStringLiteral("sample.xlsx")), 1);
        QVERIFY(xlsx_isLoaded());
        QCOMPARE(xlsx_rowCount(), WorkbookFixture::sample().rows);
        QCOMPARE(xlsx_columnCount(), WorkbookFixture::sample().columns);
        QCOMPARE(xlsx_cell(0, 0), QString());
        QCOMPARE(xlsx_cell(0, 2), QString());
        QVERIFY(xlsx_load());
        QCOMPARE(xlsx_rowCount(), 0);
    }
};

MARKHOST_TEST_MAIN(TestXlsxNoCell)
#include "tst_xlsxnocell.moc"
