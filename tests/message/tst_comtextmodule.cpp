// The fixed-text element: its size at any angle, the exact-height rule, the
// render and its JSON members.
#include "TestMain.h"

#include "message/ComTextModule.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QJsonObject>
#include <QScopeGuard>

#include <cmath>

namespace {

// Lowest row holding a pixel darker than mid-grey; -1 when there is none.
int lowestInkRow(const QImage &img)
{
    for (int y = img.height() - 1; y >= 0; --y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qGray(img.pixel(x, y)) < 128)
                return y;
        }
    }
    return -1;
}

} // namespace

class TestComTextModule : public QObject
{
    Q_OBJECT
private slots:
    void sizeAtAngle_data();
    void sizeAtAngle();
    void exactHeight_data();
    void exactHeight();
    void exactHeightBaseline();
    void baselineWhateverFontStandsIn_data();
    void baselineWhateverFontStandsIn();
    void emptyText();
    void render();
    void setTextFlags();
    void jsonRoundTrip();
    void fromJsonWithTextOnly();
};

void TestComTextModule::sizeAtAngle_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("letterSpace");
    QTest::addColumn<int>("direc");

    QTest::newRow("0") << "DejaVu Sans" << 0 << 0;
    QTest::newRow("90 swaps") << "DejaVu Sans" << 0 << 90;
    QTest::newRow("180") << "DejaVu Sans" << 0 << 180;
    QTest::newRow("270 swaps") << "DejaVu Sans" << 0 << 270;
    QTest::newRow("45") << "DejaVu Sans" << 0 << 45;
    QTest::newRow("30") << "Liberation Serif" << 0 << 30;
    QTest::newRow("-60") << "DejaVu Sans" << 0 << -60;
    QTest::newRow("spacing 7 at 0") << "DejaVu Sans Mono" << 7 << 0;
    QTest::newRow("spacing -3 at 135") << "DejaVu Sans Mono" << -3 << 135;
}

void TestComTextModule::sizeAtAngle()
{
    QFETCH(QString, family);
    QFETCH(int, letterSpace);
    QFETCH(int, direc);
    const QString text = QStringLiteral("Lot 42 Wy");

    ComTextModule m;
    m.setFamily(family);
    m.setPixelSize(40);
    m.setLetterSpace(letterSpace);
    m.setText(text);
    m.setDirec(direc);

    const QFontMetrics fm(m.font());
    const double w = fm.horizontalAdvance(text);
    const double h = fm.height();
    QCOMPARE(m.textSize(), QSize(int(w), int(h)));
    const double r = direc * M_PI / 180.0;
    QCOMPARE(m.width(), int(std::fabs(h * std::sin(r)) + std::fabs(w * std::cos(r))));
    QCOMPARE(m.height(), int(std::fabs(w * std::sin(r)) + std::fabs(h * std::cos(r))));
    if (direc % 180 == 0)
        QCOMPARE(QSize(m.width(), m.height()), QSize(int(w), int(h)));
    else if (direc % 90 == 0)
        QCOMPARE(QSize(m.width(), m.height()), QSize(int(h), int(w)));
}

void TestComTextModule::exactHeight_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("50") << 50;
    QTest::newRow("13") << 13;
    QTest::newRow("101") << 101;
}

// The exact-height family is not installed by the setup: whatever font stands
// in, the box is exactly the pixel size high, while any other family gets its
// metrics' height. (tst_textexactheight checks the same with a font installed
// under that name.)
void TestComTextModule::exactHeight()
{
    QFETCH(int, pixelSize);
    const QString family = QString::fromLatin1(ComTextModule::ExactHeightFamily);
    QVERIFY(!QFontDatabase().families().contains(family));

    ComTextModule m;
    m.setPixelSize(pixelSize);
    m.setText(QStringLiteral("Best before"));
    m.setFamily(family);
    QCOMPARE(m.height(), pixelSize);
    QCOMPARE(m.image().height(), pixelSize);
    QVERIFY(QFontMetrics(m.font()).height() != pixelSize);

    // The rule is for this exact, case-sensitive name only.
    m.setFamily(family.toLower());
    QCOMPARE(m.height(), QFontMetrics(m.font()).height());
}

// At pixel size 50 the baseline lies int(50 * 0.74 + 0.5) = 37 dots below
// the top: the flat foot of "H" ends on the row above it. Other families
// are drawn from the top, with the baseline at their ascent.
void TestComTextModule::exactHeightBaseline()
{
    ComTextModule m;
    m.setPixelSize(50);
    m.setText(QStringLiteral("HH"));
    m.setFamily(QString::fromLatin1(ComTextModule::ExactHeightFamily));
    const int foot = lowestInkRow(m.image());
    QVERIFY2(foot >= 35 && foot <= 37, qPrintable(QString::number(foot)));

    m.setFamily(QStringLiteral("DejaVu Sans Mono"));
    const int ascent = QFontMetrics(m.font()).ascent();
    const int plainFoot = lowestInkRow(m.image());
    QVERIFY2(plainFoot >= ascent - 2 && plainFoot <= ascent, qPrintable(QString::number(plainFoot)));
}

void TestComTextModule::baselineWhateverFontStandsIn_data()
{
    QTest::addColumn<QString>("standIn");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("foot"); // int(0.74 * pixelSize + 0.5) - 1

    for (const char *family : {"DejaVu Sans Mono", "Liberation Mono", "WenQuanYi Micro Hei Mono", "Noto Sans Mono"}) {
        QTest::addRow("%s 50", family) << family << 50 << 36;
        QTest::addRow("%s 13", family) << family << 13 << 9;
        QTest::addRow("%s 101", family) << family << 101 << 74;
    }
}

// Fonts place their glyphs differently from their ascent: whichever font
// stands in for the family, the flat foot of "H" ends on the row above the
// baseline.
void TestComTextModule::baselineWhateverFontStandsIn()
{
    QFETCH(QString, standIn);
    QFETCH(int, pixelSize);
    QFETCH(int, foot);
    if (!QFontDatabase().families().contains(standIn))
        QSKIP(qPrintable(standIn + QStringLiteral(" is not installed")));

    QFont::insertSubstitution(QString::fromLatin1(ComTextModule::ExactHeightFamily), standIn);
    const auto removeSubstitution = qScopeGuard([] { QFont::removeSubstitutions(QString::fromLatin1(ComTextModule::ExactHeightFamily)); });

    ComTextModule m;
    m.setPixelSize(pixelSize);
    m.setText(QStringLiteral("HH"));
    m.setFamily(QString::fromLatin1(ComTextModule::ExactHeightFamily));
    QCOMPARE(QFontInfo(m.font()).family(), standIn);
    const QImage img = m.image();
    QCOMPARE(img.height(), pixelSize);
    QCOMPARE(lowestInkRow(img), foot);
}

void TestComTextModule::emptyText()
{
    ComTextModule m;
    m.updateSize();
    QCOMPARE(QSize(m.width(), m.height()), QSize(0, 0));
    QVERIFY(m.image().isNull());
    m.setText(QStringLiteral("x"));
    m.setText(QString());
    QCOMPARE(QSize(m.width(), m.height()), QSize(0, 0));
    QVERIFY(m.image().isNull());
    QCOMPARE(m.contentText(), QString());
}

void TestComTextModule::render()
{
    ComTextModule m;
    m.setFamily(QStringLiteral("DejaVu Sans"));
    m.setPixelSize(30);
    m.setText(QStringLiteral("III"));

    const QImage img = m.image();
    QCOMPARE(img.format(), QImage::Format_Grayscale8);
    QCOMPARE(img.size(), QSize(m.width(), m.height()));
    QCOMPARE(img.pixel(0, img.height() - 1), qRgb(255, 255, 255));
    QVERIFY(lowestInkRow(img) >= 0);

    // Turned clockwise a quarter: the start of the text is now at the top and
    // the top of the text at the right.
    m.setText(QStringLiteral("I      "));
    m.setDirec(90);
    const QImage turned = m.image();
    QCOMPARE(turned.format(), QImage::Format_Grayscale8);
    QCOMPARE(turned.size(), QSize(m.width(), m.height()));
    int firstInkRow = -1;
    int lastInkColumn = -1;
    for (int y = 0; y < turned.height(); ++y) {
        for (int x = 0; x < turned.width(); ++x) {
            if (qGray(turned.pixel(x, y)) < 128) {
                if (firstInkRow < 0)
                    firstInkRow = y;
                lastInkColumn = std::max(lastInkColumn, x);
            }
        }
    }
    QVERIFY(firstInkRow >= 0 && firstInkRow < turned.height() / 4);
    QVERIFY(lastInkColumn > turned.width() / 2);
}

void TestComTextModule::setTextFlags()
{
    ComTextModule m;
    m.setText(QStringLiteral("A"));
    QVERIFY(m.isChanged());
    const int w = m.width();
    m.clearChanged();
    m.setText(QStringLiteral("A"));
    QVERIFY(!m.isChanged());
    m.setText(QStringLiteral("AAAA"));
    QVERIFY(m.isChanged());
    QVERIFY(m.width() > w);
}

void TestComTextModule::jsonRoundTrip()
{
    ComTextModule a;
    a.setText(QStringLiteral("批号 L-07"));
    a.setFamily(QStringLiteral("WenQuanYi Micro Hei"));
    a.setPixelSize(44);
    a.setLetterSpace(-2);
    a.setX(17);
    a.setY(-4);
    a.setDirec(270);
    const QJsonObject json = a.toJson(false);
    QCOMPARE(json, a.toJson(true));
    QCOMPARE(json.value("mtype").toInt(-1), 0);
    QCOMPARE(json.value("text").toString(), QStringLiteral("批号 L-07"));

    ComTextModule b;
    QVERIFY(b.fromJson(json));
    QVERIFY(!b.isChanged());
    QCOMPARE(b.toJson(true), json);
    QCOMPARE(b.image(), a.image());
}

// An entry with only "mtype" and "text" takes the default font settings and
// a size computed from them.
void TestComTextModule::fromJsonWithTextOnly()
{
    ComTextModule m;
    QVERIFY(m.fromJson(QJsonObject { { "mtype", 0 }, { "text", "Hello" } }));
    QVERIFY(!m.isChanged());
    QCOMPARE(m.family(), QStringLiteral("Arial-MonoBold"));
    QCOMPARE(m.pixelSize(), 32);
    QCOMPARE(m.letterSpace(), 0);
    const QFontMetrics fm(m.font());
    QCOMPARE(QSize(m.width(), m.height()), QSize(fm.horizontalAdvance("Hello"), fm.height()));

    // A mistyped "text" changes nothing.
    QVERIFY(!m.fromJson(QJsonObject { { "text", 5 } }));
    QCOMPARE(m.text(), QStringLiteral("Hello"));
}

MARKHOST_TEST_MAIN(TestComTextModule)
#include "tst_comtextmodule.moc"
