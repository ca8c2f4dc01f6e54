// The plain-file-name check applied to names that come from outside.
#include "TestMain.h"

#include "model/SafeFileName.h"

// Each row pairs a name with whether isPlainFileName accepts it. The rows group into names with
// separators or drive and stream prefixes, names with characters that are not allowed, and names
// whose stem is empty.
class TestSafeFileName : public QObject
{
    Q_OBJECT
private slots:
    void check_data();
    void check();
};

void TestSafeFileName::check_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("plain");

    QTest::newRow("csv") << "data.csv" << true;
    QTest::newRow("no extension") << "data" << true;
    // The stem of "..data.csv" before its last "." is "..data", and it holds letters, so the
    // leading dots are allowed.
    QTest::newRow("leading dots in a name") << "..data.csv" << true;
    QTest::newRow("chinese") << QString::fromUtf8("数据.txt") << true;
    QTest::newRow("blank inside") << "my data.csv" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("dot") << "." << false;
    QTest::newRow("dot dot") << ".." << false;
    // From here to the UNC row, every way of reaching outside the plain name fails: a "/" or "\\"
    // anywhere, a root, a drive letter with or without a separator, and a UNC prefix.
    QTest::newRow("parent") << "../x.csv" << false;
    QTest::newRow("sub directory") << "sub/x.csv" << false;
    QTest::newRow("trailing slash") << "x.csv/" << false;
    QTest::newRow("backslash parent") << "..\\x.csv" << false;
    QTest::newRow("backslash only") << "a\\b" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("drive absolute") << "C:\\x.csv" << false;
    QTest::newRow("unc") << "\\\\host\\share\\x.csv" << false;
    QTest::newRow("drive relative") << "C:x.csv" << false;
    // A colon fails even in the middle of a name, not only after a drive letter.
    QTest::newRow("stream") << "x.msg:stream" << false;
    QTest::newRow("less than") << "a<b.msg" << false;
    QTest::newRow("greater than") << "a>b.msg" << false;
    QTest::newRow("quote") << "a\"b.msg" << false;
    QTest::newRow("pipe") << "a|b.msg" << false;
    QTest::newRow("question mark") << "a?.msg" << false;
    QTest::newRow("star") << "*.msg" << false;
    QTest::newRow("newline") << "a\nb.msg" << false;
    // The explicit length of 7 keeps the embedded NUL in the string; without it, fromUtf8 would
    // stop at "a".
    QTest::newRow("nul") << QString::fromUtf8("a\0b.msg", 7) << false;
    QTest::newRow("delete") << "a\x7f.msg" << false;
    QTest::newRow("A.MSG") << "A.MSG" << true;
    // The stem, before the last ".", must hold more than white space and dots.
    QTest::newRow("suffix alone") << ".msg" << false;
    QTest::newRow("hidden file") << ".hidden" << false;
    QTest::newRow("blank") << " " << false;
    QTest::newRow("blanks") << "   " << false;
    QTest::newRow("blank stem") << " .msg" << false;
    // The stem here is " . ", which is only blanks and dots, so the name fails.
    QTest::newRow("blank stem, two suffixes") << " . .msg" << false;
    // Non-ASCII white space, such as the ideographic and no-break spaces, counts as blank just as
    // " " does.
    QTest::newRow("ideographic blank stem") << QString(QChar(0x3000)) + ".csv" << false;
    QTest::newRow("no-break blank stem") << QString(QChar(0x00A0)) + ".csv" << false;
    QTest::newRow("leading blank") << " a.msg" << true;
    QTest::newRow("trailing blank in the stem") << "a .msg" << true;
    // The stem is "a" and the suffix is a single blank; only the stem is checked, so the name
    // passes.
    QTest::newRow("blank suffix") << "a. " << true;
    // "..msg" splits at its last "." into the stem "." and the suffix "msg", and a stem of only a
    // dot fails.
    QTest::newRow("dot stem") << "..msg" << false;
    QTest::newRow("dots and blanks stem") << ". ..msg" << false;
    // The stem ".a." holds a letter, so the dots around it do not matter.
    QTest::newRow("dots around a letter") << ".a..msg" << true;
    QTest::newRow("one letter") << "a" << true;
}

void TestSafeFileName::check()
{
    QFETCH(QString, name);
    QFETCH(bool, plain);
    QCOMPARE(isPlainFileName(name), plain);
}

MARKHOST_TEST_MAIN(TestSafeFileName)
#include "tst_safefilename.moc"
