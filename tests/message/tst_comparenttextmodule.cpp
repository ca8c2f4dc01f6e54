// The element base and the text-element base: JSON members through the
// assign readers, the changed flag, the default pixel size, the fixed cell
// and the fixed-cell render.
#include "ElementChecks.h"
#include "TestMain.h"

#include "message/ComParentTextModule.h"

#include <QFontMetrics>
#include <QJsonObject>

namespace {

// The least element: fixed size, nothing to draw.
class BareModule : public ComParentModule
{
public:
    // The bare element gives only what the base class asks of every element, so the base tests
    // below see the base's own reading, writing and flagging. The tests expect toJson to write
    // this type as mtype 3.
    QString name() const override { return QStringLiteral("Bare"); }
    ModuleType mtype() const override { return PictureType; }
    // Only counts its calls, so a test can tell whether a base setter or fromJson asked for a new
    // size.
    void updateSize() override { ++sizeCalls; }
    QImage image() const override { return QImage(); }
    QString contentText() const override { return QString(); }

    int sizeCalls = 0;
};

// A fixed-cell element like the serial-number one: one cell per character
// of its text, drawn by the base's render.
class CellModule : public ComParentTextModule
{
public:
    // Sizing at construction gives a new element a box one cell high and zero wide, since its text
    // is empty; this call is already in sizeCalls.
    CellModule() { updateSize(); }
    QString name() const override { return QStringLiteral("Cells"); }
    ModuleType mtype() const override { return NumType; }
    bool fromJson(const QJsonObject &obj) override
    {
        // The base reads the position, angle and font members first, so the size computed next
        // uses the font just read. Its result is returned as it came: a read that changed nothing
        // still answers false even though the size is recomputed.
        const bool r = ComParentTextModule::fromJson(obj);
        updateSize();
        return r;
    }
    void updateSize() override
    {
        ++sizeCalls;
        // One cell per character: "42" is 2 cells wide. The tests expect the two sides swapped at
        // 90 and 270 degrees.
        setQuarterTurnSize(cellWidth() * int(m_text.size()), cellHeight());
    }
    // The text the base's fixed-cell render draws, one character per cell.
    QString text() const override { return m_text; }
    void setContent(const QString &t)
    {
        m_text = t;
        // Resizes at once, so width and the image follow the new text without a separate
        // updateSize call.
        updateSize();
    }

    int sizeCalls = 0;

private:
    QString m_text;
};

// The five members the base reads; direc 90 is a quarter turn. BareModule never sizes itself, so
// width and height stay as read.
const QJsonObject kBaseState { { "x", 5 }, { "y", 6 }, { "width", 70 }, { "height", 80 }, { "direc", 90 } };

} // namespace

class TestComParentTextModule : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs this after every test function.
    void cleanup();

    void baseToJsonIgnoresAll();
    void baseFromJson_data();
    void baseFromJson();
    void positionSetters();
    void setDirecRecomputesOnlyOnChange();

    void textFromJson_data();
    void textFromJson();
    void textSetters();
    void defaultPixelSize();
    void fontAndCell_data();
    void fontAndCell();

    void renderEmptyIsNull();
    void renderCells();
    void renderQuarterTurn_data();
    void renderQuarterTurn();
    void updateTextRecordsChangedPositions();
};

void TestComParentTextModule::cleanup()
{
    // The default pixel size is shared by every element made later; without this reset, elements
    // in later tests would start at 48 instead of 32.
    ComParentTextModule::setDefaultPixelSize(32);
}

void TestComParentTextModule::baseToJsonIgnoresAll()
{
    // Whether or not the second argument is set, toJson gives the same object: the members read
    // plus mtype.
    BareModule m;
    m.fromJson(kBaseState);
    QJsonObject expected = kBaseState;
    expected.insert("mtype", 3);
    QCOMPARE(m.toJson(true), expected);
    QCOMPARE(m.toJson(false), expected);
}

void TestComParentTextModule::baseFromJson_data()
{
    QTest::addColumn<QJsonObject>("obj");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QJsonObject>("after"); // the element's members afterwards

    // An object that leaves every member as it was reads as false, even when it names members.
    QTest::newRow("empty") << QJsonObject() << false << kBaseState;
    QTest::newRow("only mtype") << QJsonObject { { "mtype", 0 } } << false << kBaseState;
    QTest::newRow("same values") << kBaseState << false << kBaseState;
    QTest::newRow("x as a string") << QJsonObject { { "x", "12" } } << false << kBaseState;
    QTest::newRow("y as a bool") << QJsonObject { { "y", true } } << false << kBaseState;
    QTest::newRow("direc null") << QJsonObject { { "direc", QJsonValue() } } << false << kBaseState;
    QJsonObject moved = kBaseState;
    moved["x"] = 12;
    moved["height"] = -3;
    // A mistyped member is skipped while the others in the same object are still taken. A negative
    // height is accepted as it stands.
    QTest::newRow("x and height") << QJsonObject { { "x", 12 }, { "height", -3 }, { "y", "7" } } << true << moved;
    QJsonObject all { { "x", 1 }, { "y", 2 }, { "width", 3 }, { "height", 4 }, { "direc", 180 } };
    QTest::newRow("every member") << all << true << all;
    QJsonObject fraction = kBaseState;
    fraction["width"] = 0;
    // QJsonValue::toInt gives its default, 0, for a double that is not whole, so 2.5 changes width
    // to 0 and the read answers true.
    QTest::newRow("fraction reads as 0") << QJsonObject { { "width", 2.5 } } << true << fraction;
}

void TestComParentTextModule::baseFromJson()
{
    QFETCH(QJsonObject, obj);
    QFETCH(bool, result);
    QFETCH(QJsonObject, after);

    BareModule m;
    m.fromJson(kBaseState);
    QCOMPARE(m.fromJson(obj), result);
    after.insert("mtype", 3);
    QCOMPARE(m.toJson(true), after);
    // Reading never marks the element, and the base never asks for a new size while reading.
    QVERIFY(!m.isChanged());
    QCOMPARE(m.sizeCalls, 0);
}

void TestComParentTextModule::positionSetters()
{
    BareModule m;
    m.setX(0);
    m.setY(0);
    // Setting the values a new element already has, 0 and 0, leaves it unmarked.
    QVERIFY(!m.isChanged());
    m.setX(40);
    QVERIFY(m.isChanged());
    m.clearChanged();
    QVERIFY(!m.isChanged());
    m.setY(-9);
    QVERIFY(m.isChanged());
    QCOMPARE(QPoint(m.x(), m.y()), QPoint(40, -9));
    QCOMPARE(m.sizeCalls, 0);
}

void TestComParentTextModule::setDirecRecomputesOnlyOnChange()
{
    BareModule m;
    m.setDirec(0);
    QVERIFY(!m.isChanged());
    QCOMPARE(m.sizeCalls, 0);
    // setDirec asks for a new size only when the angle actually changes; repeating 270 below
    // neither marks the element nor calls updateSize.
    m.setDirec(270);
    QVERIFY(m.isChanged());
    QCOMPARE(m.sizeCalls, 1);
    m.clearChanged();
    m.setDirec(270);
    QVERIFY(!m.isChanged());
    QCOMPARE(m.sizeCalls, 1);
}

void TestComParentTextModule::textFromJson_data()
{
    QTest::addColumn<QJsonObject>("obj");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("letterSpace");

    // A new text element starts with family Arial-MonoBold, pixel size 32 and letter spacing 0.
    QTest::newRow("empty") << QJsonObject() << false << "Arial-MonoBold" << 32 << 0;
    QTest::newRow("family as a number") << QJsonObject { { "family", 5 } } << false << "Arial-MonoBold" << 32 << 0;
    QTest::newRow("pixelSize as a string") << QJsonObject { { "pixelSize", "40" } } << false << "Arial-MonoBold" << 32 << 0;
    QTest::newRow("letterSpace as a bool") << QJsonObject { { "letterSpace", true } } << false << "Arial-MonoBold" << 32 << 0;
    QTest::newRow("same values")
        << QJsonObject { { "family", "Arial-MonoBold" }, { "pixelSize", 32 }, { "letterSpace", 0 } } << false
        << "Arial-MonoBold" << 32 << 0;
    QTest::newRow("family only") << QJsonObject { { "family", "DejaVu Serif" } } << true << "DejaVu Serif" << 32 << 0;
    QTest::newRow("all three")
        << QJsonObject { { "family", "Liberation Mono" }, { "pixelSize", 57 }, { "letterSpace", -4 } } << true
        << "Liberation Mono" << 57 << -4;
    // A base member alone makes the read true and leaves the three text members at their defaults.
    QTest::newRow("base member only") << QJsonObject { { "x", 3 } } << true << "Arial-MonoBold" << 32 << 0;
}

void TestComParentTextModule::textFromJson()
{
    QFETCH(QJsonObject, obj);
    QFETCH(bool, result);
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, letterSpace);

    CellModule m;
    m.setContent(QStringLiteral("123"));
    QCOMPARE(m.fromJson(obj), result);
    QVERIFY(!m.isChanged());
    const QJsonObject json = m.toJson(false);
    QCOMPARE(json, m.toJson(true));
    QCOMPARE(json.value("family").toString(), family);
    QCOMPARE(json.value("pixelSize").toInt(-1), pixelSize);
    QCOMPARE(json.value("letterSpace").toInt(-1), letterSpace);
    // NumType is written as mtype 1.
    QCOMPARE(json.value("mtype").toInt(-1), 1);
    // Nine members: the five base ones, mtype and the three text members.
    QCOMPARE(json.size(), 9);
}

void TestComParentTextModule::textSetters()
{
    CellModule m;
    m.setContent(QStringLiteral("42"));
    const int calls = m.sizeCalls;
    m.setFamily(m.family());
    m.setPixelSize(m.pixelSize());
    m.setLetterSpace(m.letterSpace());
    QVERIFY(!m.isChanged());
    // Same-value setters neither mark the element nor ask for a new size.
    QCOMPARE(m.sizeCalls, calls);

    m.setPixelSize(60);
    QVERIFY(m.isChanged());
    // The cell height is the font's line height, read from QFontMetrics.
    QCOMPARE(m.height(), QFontMetrics(m.font()).height());
    QCOMPARE(m.font().pixelSize(), 60);
    m.clearChanged();
    m.setLetterSpace(6);
    QVERIFY(m.isChanged());
    m.clearChanged();
    m.setFamily(QStringLiteral("DejaVu Sans"));
    QVERIFY(m.isChanged());
    // Each of the three setters that changed a value asked for a new size exactly once.
    QCOMPARE(m.sizeCalls, calls + 3);
    QCOMPARE(m.width(), 2 * m.cellWidth());
}

void TestComParentTextModule::defaultPixelSize()
{
    CellModule before;
    ComParentTextModule::setDefaultPixelSize(48);
    CellModule after;
    // Only elements made after setDefaultPixelSize take the new size, and such an element starts
    // unmarked.
    QCOMPARE(after.pixelSize(), 48);
    QCOMPARE(before.pixelSize(), 32);
    QVERIFY(!after.isChanged());
}

void TestComParentTextModule::fontAndCell_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("letterSpace");

    QTest::newRow("mono 32") << "DejaVu Sans Mono" << 32 << 0;
    QTest::newRow("proportional 32") << "DejaVu Sans" << 32 << 0;
    QTest::newRow("spacing 7") << "Liberation Mono" << 41 << 7;
    QTest::newRow("spacing -3") << "DejaVu Sans Mono" << 20 << -3;
    QTest::newRow("spacing -10 at 12") << "DejaVu Sans Mono" << 12 << -10;
    QTest::newRow("spacing -100, the least") << "DejaVu Sans" << 32 << -100;
    QTest::newRow("not installed") << "Arial-MonoBold" << 32 << 2;
}

void TestComParentTextModule::fontAndCell()
{
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(int, letterSpace);

    CellModule m;
    m.setFamily(family);
    m.setPixelSize(pixelSize);
    m.setLetterSpace(letterSpace);
    m.setContent(QStringLiteral("0042"));

    const QFont f = m.font();
    QCOMPARE(f.family(), family);
    QCOMPARE(f.pixelSize(), pixelSize);
    // The font carries the spacing in absolute pixels, is marked fixed pitch even for a
    // proportional family, and is not hinted.
    QCOMPARE(f.letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(f.letterSpacing(), qreal(letterSpace));
    QVERIFY(f.fixedPitch());
    QCOMPARE(f.hintingPreference(), QFont::PreferNoHinting);
    const QFontMetrics fm(f);
    // The cell is the advance of "W" plus the spacing, never under 5 pixels. For example, an
    // advance of 20 with spacing -3 gives 17, and spacing -100 gives 5.
    const int cell = std::max(fm.horizontalAdvance(QStringLiteral("W")) + letterSpace, 5);
    QCOMPARE(m.cellWidth(), cell);
    QCOMPARE(m.cellHeight(), fm.height());
    QCOMPARE(m.image().size(), QSize(4 * cell, fm.height()));
    // These rows push the spacing far enough that the floor of 5 is what decides the width.
    if (letterSpace <= -10)
        QCOMPARE(m.cellWidth(), 5);
}

void TestComParentTextModule::renderEmptyIsNull()
{
    CellModule m;
    // With no text there is nothing to draw, and the image is null whether the element is upright
    // or turned.
    QVERIFY(m.image().isNull());
    m.setDirec(90);
    QVERIFY(m.image().isNull());
    QCOMPARE(m.contentText(), QString());
}

// Every character sits alone in its cell, centred; a space leaves its cell white.
void TestComParentTextModule::renderCells()
{
    CellModule m;
    m.setFamily(QStringLiteral("DejaVu Sans Mono"));
    m.setPixelSize(40);
    m.setLetterSpace(9);
    // The middle character is a space, so the middle cell must stay white.
    m.setContent(QStringLiteral("1 I"));
    QCOMPARE(m.contentText(), QStringLiteral("1 I"));

    const QImage img = m.image();
    QCOMPARE(img.format(), QImage::Format_Grayscale8);
    const int cell = m.cellWidth();
    const int h = m.cellHeight();
    QCOMPARE(img.size(), QSize(3 * cell, h));
    QVERIFY(hasInk(img, QRect(0, 0, cell, h)));
    QVERIFY(!hasInk(img, QRect(cell, 0, cell, h)));
    QVERIFY(hasInk(img, QRect(2 * cell, 0, cell, h)));

    // "I" is a vertical bar: its ink lies around the middle of its cell.
    int left = -1;
    int right = -1;
    // Finds the leftmost and rightmost columns of the third cell that carry ink.
    for (int x = 2 * cell; x < 3 * cell; ++x) {
        if (hasInk(img, QRect(x, 0, 1, h))) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    const int middle = 2 * cell + cell / 2;
    // The tolerance is 3 pixels plus half the spacing: at spacing 9 it is 3 + 4 = 7.
    QVERIFY2(qAbs((left + right) / 2 - middle) <= 3 + qAbs(m.letterSpace()) / 2,
             qPrintable(QStringLiteral("%1..%2 around %3").arg(left).arg(right).arg(middle)));
}

void TestComParentTextModule::renderQuarterTurn_data()
{
    QTest::addColumn<int>("direc");
    QTest::newRow("90") << 90;
    QTest::newRow("270") << 270;
}

// A quarter turn returns an image `width` wide and `height` high with the
// characters running from top to bottom (90, clockwise) or bottom to top (270).
void TestComParentTextModule::renderQuarterTurn()
{
    QFETCH(int, direc);

    CellModule m;
    m.setFamily(QStringLiteral("DejaVu Sans Mono"));
    m.setPixelSize(30);
    m.setContent(QStringLiteral("8 "));
    m.setDirec(direc);
    const int cell = m.cellWidth();
    const int h = m.cellHeight();
    // Turned a quarter, the element is one cell height wide and two cell widths high.
    QCOMPARE(QSize(m.width(), m.height()), QSize(h, 2 * cell));

    const QImage img = m.image();
    QCOMPARE(img.format(), QImage::Format_Grayscale8);
    QCOMPARE(img.size(), QSize(m.width(), m.height()));
    const QRect first(0, 0, h, cell);
    const QRect second(0, cell, h, cell);
    // At 90 degrees the "8" lands in the top cell; at 270 the row reads bottom to top, so the "8"
    // sits in the lower cell and the top stays white.
    QCOMPARE(hasInk(img, first), direc == 90);
    QCOMPARE(hasInk(img, second), direc == 270);
}

void TestComParentTextModule::updateTextRecordsChangedPositions()
{
    CellModule m;
    m.setContent(QStringLiteral("1234"));
    // updateText answers true when the text differs from the one it last recorded. On the first
    // call every position of "1234" counts as changed.
    QVERIFY(m.updateText());
    QCOMPARE(m.changedChars(), (QVector<int> { 0, 1, 2, 3 }));
    QVERIFY(!m.updateText());
    m.setContent(QStringLiteral("1294567"));
    QVERIFY(m.updateText());
    // The list is not emptied between calls. The second change appends position 2 (3 became 9) and
    // the new positions 4 to 6, while position 3 keeps its 4 and is not listed.
    QCOMPARE(m.changedChars(), (QVector<int> { 0, 1, 2, 3, 2, 4, 5, 6 }));
}

MARKHOST_TEST_MAIN(TestComParentTextModule)
#include "tst_comparenttextmodule.moc"
