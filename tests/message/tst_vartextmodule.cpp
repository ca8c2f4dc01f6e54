// The variable-text elements: the reserved box and its placeholder frame,
// cells clipped to the box from either side, the text in one piece, the
// field element on the protocol's field texts, the data-file element on the
// column cache, the barcode-part text following its part, and their JSON
// members.
#include "ElementChecks.h"
#include "TestMain.h"

#include "message/ComBarCodeTextPart.h"
#include "message/ComBarCodeTimePart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComDataBaseModule.h"
#include "message/ComDatabase.h"
#include "message/ComFieldModule.h"
#include "message/MessageLimits.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "model/TextMarks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>

#include <limits>
#include <memory>

namespace {

const QString kMono = QStringLiteral("DejaVu Sans Mono");

// Which cells along the image hold ink, '#' or '.', judged on each cell's
// inner part so that the faint edge of a neighbour's glyph does not count.
// Cells run along x, or along y for an element turned by a quarter.
QString inkedCells(const QImage &img, int cell, Qt::Orientation along = Qt::Horizontal)
{
    QString cells;
    const int extent = along == Qt::Horizontal ? img.width() : img.height();
    for (int start = 0; start + cell <= extent; start += cell) {
        const QRect inner = along == Qt::Horizontal ? QRect(start + 1, 0, cell - 2, img.height())
                                                    : QRect(0, start + 1, img.width(), cell - 2);
        cells += hasInk(img, inner) ? QLatin1Char('#') : QLatin1Char('.');
    }
    return cells;
}

// Pixels that break the placeholder: not black on the outermost rows and
// columns, or not white inside them.
int framePixelsWrong(const QImage &img)
{
    int wrong = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == img.width() - 1 || y == img.height() - 1;
            if (qGray(img.pixel(x, y)) != (edge ? 0 : 255))
                ++wrong;
        }
    }
    return wrong;
}

// A state unlike the defaults in every member of each kind.
const QJsonObject kFieldState {
    { "mtype", 6 }, { "x", 14 }, { "y", 3 }, { "direc", 90 },
    { "family", "DejaVu Sans Mono" }, { "pixelSize", 22 }, { "letterSpace", 2 },
    { "length", 7 }, { "charSet", 1 }, { "align", 2 },
    { "id", 200 },
};
const QJsonObject kDatabaseState {
    { "mtype", 7 }, { "x", 250 }, { "y", 41 }, { "direc", 270 },
    { "family", "DejaVu Sans" }, { "pixelSize", 17 }, { "letterSpace", -3 },
    { "length", 12 }, { "charSet", 1 }, { "align", 0 },
    { "column", 3 },
};
const QJsonObject kBarcodeTextState {
    { "mtype", 8 }, { "x", 0 }, { "y", 77 }, { "direc", 180 },
    { "family", "Liberation Mono" }, { "pixelSize", 40 }, { "letterSpace", 1 },
    { "length", 9 }, { "charSet", 1 }, { "align", 2 },
    { "prefix", "(17)" }, { "index", 1700000000 },
};

// A text part with marker and text, its index read as a message gives it.
std::unique_ptr<ComBarCodeTextPart> textPart(const QString &marker, const QString &text, int index = 77)
{
    auto part = std::make_unique<ComBarCodeTextPart>();
    part->fromJson(QJsonObject { { "index", index }, { "marker", marker }, { "text", text } });
    return part;
}

std::unique_ptr<ComVarTextModule> makeElement(int mtype)
{
    switch (mtype) {
    case ComParentModule::FieldType:
        return std::make_unique<ComFieldModule>();
    case ComParentModule::DatabaseType:
        return std::make_unique<ComDataBaseModule>();
    default:
        // Unbound: everything it writes comes from its own members.
        return std::make_unique<ComBarcodeTextModule>(nullptr);
    }
}

const QString kDataDir = QStringLiteral("config/datafile/");

} // namespace

class TestVarTextModule : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void placeholderFrame_data();
    void placeholderFrame();
    void cellsClippedToTheBox_data();
    void cellsClippedToTheBox();
    void textInOnePiece_data();
    void textInOnePiece();
    void quarterTurn_data();
    void quarterTurn();
    void boxFromLength_data();
    void boxFromLength();
    void settersAndFlags();
    void updateTextKeepsTheLastChangeInTheBox();

    void fieldFollowsTheProtocol();
    void databaseReadsTheColumnCache();

    void barcodeTextOfItsPart();
    void markerShiftsTheLength_data();
    void markerShiftsTheLength();
    void partLengthRefitsTheBox();
    void destroyedPartLeavesThePrefix();
    void barcodeTextWithoutPart();
    void composedTextStackingMarks_data();
    void composedTextStackingMarks();

    void jsonRoundTrip_data();
    void jsonRoundTrip();
    void fromJsonIgnoresBadMembers_data();
    void fromJsonIgnoresBadMembers();

private:
    // Replaces the printer's field texts, as a reply carrying "fieldStr" does.
    void setFieldTexts(const QJsonObject &texts);
    // A field element on field id in the test's monospace font.
    static std::unique_ptr<ComFieldModule> field(int id, int length, int align = 1);

    std::unique_ptr<DevProtocolManagement> m_protocol;
};

void TestVarTextModule::initTestCase()
{
    m_protocol = std::make_unique<DevProtocolManagement>();
    QVERIFY(m_protocol->protocolParent());
}

void TestVarTextModule::cleanup()
{
    setFieldTexts(QJsonObject());
}

void TestVarTextModule::setFieldTexts(const QJsonObject &texts)
{
    m_protocol->protocolParent()->fromJson(QJsonObject { { "fieldStr", texts } });
}

std::unique_ptr<ComFieldModule> TestVarTextModule::field(int id, int length, int align)
{
    auto m = std::make_unique<ComFieldModule>();
    m->setFamily(kMono);
    m->setPixelSize(30);
    m->setId(id);
    m->setLength(length);
    m->setAlign(align);
    m->clearChanged();
    return m;
}

void TestVarTextModule::placeholderFrame_data()
{
    QTest::addColumn<int>("length"); // 0: keep the default
    QTest::addColumn<int>("direc");
    QTest::addColumn<int>("letterSpace");

    QTest::newRow("new element") << 0 << 0 << 0;
    QTest::newRow("one cell") << 1 << 0 << 0;
    QTest::newRow("quarter turn") << 3 << 90 << 0;
    QTest::newRow("half turn") << 4 << 180 << 0;
    QTest::newRow("least cell, 5 dots") << 6 << 270 << -40;
}

// Before any text arrives the element shows its reserved box: white, with a
// one-dot black frame on its outermost rows and columns.
void TestVarTextModule::placeholderFrame()
{
    QFETCH(int, length);
    QFETCH(int, direc);
    QFETCH(int, letterSpace);

    ComFieldModule m;
    m.setId(9); // nothing received for it
    if (length > 0)
        m.setLength(length);
    m.setLetterSpace(letterSpace);
    m.setDirec(direc);
    QCOMPARE(m.text(), QString());

    const QSize cell = fixedCellOf(m);
    const QSize flat((length > 0 ? length : 5) * cell.width(), cell.height());
    const QSize expected = direc % 180 == 0 ? flat : flat.transposed();
    QCOMPARE(QSize(m.width(), m.height()), expected);
    const QImage img = m.image();
    QCOMPARE(img.size(), expected);
    QCOMPARE(img.format(), QImage::Format_Grayscale8);
    QCOMPARE(framePixelsWrong(img), 0);
}

void TestVarTextModule::cellsClippedToTheBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("align");
    QTest::addColumn<QString>("cells");    // inked cells of the box
    QTest::addColumn<QString>("sameAs");   // a text that fits and draws the same

    QTest::newRow("ABCDE in 3 from the left") << "ABCDE" << 3 << 1 << "###" << "ABC";
    QTest::newRow("ABCDE in 3 from the right") << "ABCDE" << 3 << 2 << "###" << "CDE";
    QTest::newRow("7 in 5 from the right") << "7" << 5 << 2 << "....#" << "7";
    QTest::newRow("7 in 5 from the left") << "7" << 5 << 1 << "#...." << "7";
    // Only 1 means the left: any other value counts from the right.
    QTest::newRow("align 0 is from the right") << "42" << 5 << 0 << "...##" << "42";
    QTest::newRow("one character per cell") << "A C" << 5 << 1 << "#.#.." << "A C";
    QTest::newRow("exact fit") << "WXYZ" << 4 << 2 << "####" << "WXYZ";
}

void TestVarTextModule::cellsClippedToTheBox()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(int, align);
    QFETCH(QString, cells);
    QFETCH(QString, sameAs);

    setFieldTexts(QJsonObject { { "4", text }, { "5", sameAs } });
    const auto m = field(4, length, align);
    const int cell = fixedCellOf(*m).width();
    QCOMPARE(m->width(), length * cell);

    const QImage img = m->image();
    QCOMPARE(img.size(), QSize(m->width(), m->height()));
    QCOMPARE(inkedCells(img, cell), cells);
    // The clipped text draws exactly the characters that remain in the box.
    const auto fitting = field(5, length, align);
    QCOMPARE(img, fitting->image());
}

void TestVarTextModule::textInOnePiece_data()
{
    QTest::addColumn<int>("align");
    QTest::newRow("from the left") << 1;
    QTest::newRow("from the right") << 2;
}

// charSet 1 lays the text out as one string, its own advance wide, at the
// top of the box and flush with the side that align names, instead of one
// character per cell.
void TestVarTextModule::textInOnePiece()
{
    QFETCH(int, align);

    // A proportional family makes the string far narrower than its cells.
    const QString text = QStringLiteral("il");
    setFieldTexts(QJsonObject { { "6", text } });
    ComFieldModule m;
    m.setFamily(QStringLiteral("DejaVu Sans"));
    m.setPixelSize(30);
    m.setId(6);
    m.setAlign(align);
    m.setCharSet(1);
    const QImage img = m.image();
    QCOMPARE(img.size(), QSize(m.width(), m.height()));

    // Where the string would stand with its baseline at the font's ascent
    // (top of the box) and its advance against the named side.
    const QFontMetrics fm(m.font());
    const int advance = fm.horizontalAdvance(text);
    QVERIFY(advance < 2 * fixedCellOf(m).width()); // narrower than two cells
    QImage expected(img.size(), QImage::Format_Grayscale8);
    expected.fill(Qt::white);
    {
        QPainter p(&expected);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setFont(m.font());
        p.drawText(QPoint(align == 1 ? 0 : img.width() - advance, fm.ascent()), text);
    }
    const QRect ink = inkBounds(img);
    const QRect want = inkBounds(expected);
    QVERIFY(!want.isNull());
    QCOMPARE(ink.top(), want.top());
    QCOMPARE(ink.bottom(), want.bottom());
    // The advance is measured whole here and in fractions by the layout.
    QVERIFY2(qAbs(ink.left() - want.left()) <= 1, qPrintable(QString::number(ink.left())));
    QVERIFY2(qAbs(ink.right() - want.right()) <= 1, qPrintable(QString::number(ink.right())));
}

void TestVarTextModule::quarterTurn_data()
{
    QTest::addColumn<int>("direc");
    QTest::addColumn<QString>("cells"); // along the turned box

    // Turned clockwise on the sheet: the box's left end goes to the top at
    // 90, to the right at 180, to the bottom at 270.
    QTest::newRow("0") << 0 << "#..";
    QTest::newRow("90") << 90 << "#..";
    QTest::newRow("180") << 180 << "..#";
    QTest::newRow("270") << 270 << "..#";
}

void TestVarTextModule::quarterTurn()
{
    QFETCH(int, direc);
    QFETCH(QString, cells);

    setFieldTexts(QJsonObject { { "7", "7" } });
    const auto m = field(7, 3);
    m->setDirec(direc);
    const QSize cell = fixedCellOf(*m);
    const QSize flat(3 * cell.width(), cell.height());
    const bool upright = direc % 180 == 0;
    QCOMPARE(QSize(m->width(), m->height()), upright ? flat : flat.transposed());
    const QImage img = m->image();
    QCOMPARE(img.size(), QSize(m->width(), m->height()));
    QCOMPARE(inkedCells(img, cell.width(), upright ? Qt::Horizontal : Qt::Vertical), cells);
}

void TestVarTextModule::boxFromLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("width"); // -1: length cells

    QTest::newRow("1") << 1 << -1;
    QTest::newRow("12") << 12 << -1;
    // As many of the narrowest cells as the widest sheet holds.
    QTest::newRow("5120") << 5120 << -1;
    // Unchecked lengths from a message file: nothing reserved.
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("-3") << -3 << 0;
}

void TestVarTextModule::boxFromLength()
{
    QFETCH(int, length);
    QFETCH(int, width);

    ComFieldModule m;
    QVERIFY(m.fromJson(QJsonObject { { "length", length } }));
    const QSize cell = fixedCellOf(m);
    QCOMPARE(m.width(), width < 0 ? length * cell.width() : width);
    QCOMPARE(m.height(), cell.height());
    if (width == 0)
        QVERIFY(m.image().isNull());
}

void TestVarTextModule::settersAndFlags()
{
    setFieldTexts(QJsonObject { { "8", "AB" } });
    auto m = field(8, 4);
    const QSize cell = fixedCellOf(*m);
    const QSize box(4 * cell.width(), cell.height());
    const QImage before = m->image();

    m->setLength(4);
    m->setAlign(1);
    m->setCharSet(0);
    m->setId(8);
    QVERIFY(!m->isChanged());

    // Mode and side mark the element and move the text, never the box.
    m->setCharSet(1);
    QVERIFY(m->isChanged());
    m->clearChanged();
    m->setAlign(2);
    QVERIFY(m->isChanged());
    QCOMPARE(QSize(m->width(), m->height()), box);
    QVERIFY(m->image() != before);
    QCOMPARE(m->image().size(), box);

    m->clearChanged();
    m->setLength(6);
    QVERIFY(m->isChanged());
    QCOMPARE(m->width(), 6 * cell.width());

    m->clearChanged();
    m->setId(9);
    QVERIFY(m->isChanged());
    QCOMPARE(m->text(), QString());
}

// The list holds the positions of the latest change only, and only those
// that fall in the box.
void TestVarTextModule::updateTextKeepsTheLastChangeInTheBox()
{
    const auto m = field(1, 5);
    QVERIFY(!m->updateText()); // "" as before
    setFieldTexts(QJsonObject { { "1", "ABCDEFG" } });
    QVERIFY(m->updateText());
    QCOMPARE(m->changedChars(), (QVector<int> { 0, 1, 2, 3, 4 }));
    setFieldTexts(QJsonObject { { "1", "ABXDEFY" } });
    QVERIFY(m->updateText());
    QCOMPARE(m->changedChars(), QVector<int> { 2 });
    QVERIFY(!m->updateText());
    QCOMPARE(m->changedChars(), QVector<int> { 2 });
    setFieldTexts(QJsonObject { { "1", "AB" } });
    QVERIFY(m->updateText());
    QCOMPARE(m->changedChars(), (QVector<int> { 2, 3, 4 }));
    QVERIFY(!m->isChanged());
}

// The field text changes without any change of the element: it is read at
// every render, and the element's own flag stays clear.
void TestVarTextModule::fieldFollowsTheProtocol()
{
    const auto m = field(3, 5);
    QCOMPARE(m->text(), QString());
    QCOMPARE(framePixelsWrong(m->image()), 0);

    setFieldTexts(QJsonObject { { "2", "two" }, { "3", "123" } });
    QCOMPARE(m->text(), QStringLiteral("123"));
    QCOMPARE(m->contentText(), QStringLiteral("123"));
    QCOMPARE(inkedCells(m->image(), fixedCellOf(*m).width()), QStringLiteral("###.."));
    QVERIFY(!m->isChanged());

    m->setId(2);
    QCOMPARE(m->text(), QStringLiteral("two"));

    // Without a protocol record there is no text, and no dangling access.
    m_protocol.reset();
    QCOMPARE(m->text(), QString());
    QCOMPARE(framePixelsWrong(m->image()), 0);
    m_protocol = std::make_unique<DevProtocolManagement>();
}

void TestVarTextModule::databaseReadsTheColumnCache()
{
    TestWorkDir wd;
    QVERIFY(wd.writeFile(kDataDir + "lot.csv", "a0,b0,c0\na1,b1,c1\na2,,c2\n"));
    std::unique_ptr<ComDatabase> db { ComDatabase::instance() };
    QCOMPARE(db->loadFile(QStringLiteral("lot.csv")), int(ComDatabase::FileOk));

    ComDataBaseModule m;
    QCOMPARE(m.column(), -1);
    QCOMPARE(m.text(), QString());
    m.setColumn(1); // caches the column
    QVERIFY(m.isChanged());
    QCOMPARE(m.text(), QStringLiteral("b0"));
    db->setCurrentRow(1);
    QCOMPARE(m.text(), QStringLiteral("b1"));
    db->setCurrentRow(2);
    QCOMPARE(m.text(), QString()); // an empty field
    db->setCurrentRow(3);
    QCOMPARE(m.text(), QString()); // past the last row
    QCOMPARE(framePixelsWrong(m.image()), 0);
    db->setCurrentRow(0);
    m.setColumn(7); // beyond the file's columns
    QCOMPARE(m.text(), QString());

    // Reading a message loads its column even when the element already had
    // it: the cache may have been emptied meanwhile.
    m.setColumn(2);
    QCOMPARE(m.text(), QStringLiteral("c0"));
    db->removeColumn(2);
    QCOMPARE(m.text(), QString());
    m.clearChanged();
    QVERIFY(!m.fromJson(QJsonObject { { "column", 2 } }));
    QCOMPARE(m.text(), QStringLiteral("c0"));
    QVERIFY(!m.isChanged());

    // A new element reading its column from a message.
    ComDataBaseModule n;
    QVERIFY(n.fromJson(QJsonObject { { "mtype", 7 }, { "column", 0 } }));
    QCOMPARE(n.text(), QStringLiteral("a0"));
}

// The part's marker in brackets before its text, a box of exactly that
// many cells, and the part's index, all without marking the new element.
void TestVarTextModule::barcodeTextOfItsPart()
{
    const auto part = textPart(QStringLiteral("01"), QStringLiteral("12345"));
    ComBarcodeTextModule m(part.get());
    m.setFamily(kMono);
    m.clearChanged();
    QCOMPARE(m.part(), part.get());
    QCOMPARE(m.prefix(), QStringLiteral("(01)"));
    QCOMPARE(m.text(), QStringLiteral("(01)12345"));
    QCOMPARE(m.length(), 9);
    QCOMPARE(m.index(), 77);
    const int cell = fixedCellOf(m).width();
    QCOMPARE(m.width(), 9 * cell);
    QCOMPARE(inkedCells(m.image(), cell), QStringLiteral("#########"));

    // The text is read at every render.
    part->setText(QStringLiteral("12"));
    QCOMPARE(m.text(), QStringLiteral("(01)12"));

    // A fresh index from the part is taken over, as no edit of the element.
    m.clearChanged();
    part->newIndex();
    QVERIFY(part->index() != 77);
    QCOMPARE(m.index(), part->index());
    QVERIFY(!m.isChanged());

    // The user's own prefix: the box stays as it is.
    m.setPrefix(QStringLiteral("LOT "));
    QVERIFY(m.isChanged());
    QCOMPARE(m.text(), QStringLiteral("LOT 12"));
    QCOMPARE(m.length(), 6);
}

void TestVarTextModule::markerShiftsTheLength_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<int>("userLength"); // -1: as the element was made
    QTest::addColumn<QString>("newMarker");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("changed");

    // The part's text "12345" throughout.
    QTest::newRow("user length 12, marker 10") << "01" << 12 << "10" << "(10)" << 12 << false;
    QTest::newRow("user length 12, marker emptied") << "01" << 12 << "" << "" << 8 << true;
    QTest::newRow("fitted, marker emptied") << "01" << -1 << "" << "" << 5 << true;
    QTest::newRow("fitted, marker added") << "" << -1 << "01" << "(01)" << 9 << true;
    QTest::newRow("user length 3, longer marker") << "01" << 3 << "4711" << "(4711)" << 5 << true;
    QTest::newRow("the same marker") << "01" << 12 << "01" << "(01)" << 12 << false;
}

// A new marker replaces the prefix and moves the length by the prefix's
// change only, so a length the user set keeps its adjustment.
void TestVarTextModule::markerShiftsTheLength()
{
    QFETCH(QString, marker);
    QFETCH(int, userLength);
    QFETCH(QString, newMarker);
    QFETCH(QString, prefix);
    QFETCH(int, length);
    QFETCH(bool, changed);

    const auto part = textPart(marker, QStringLiteral("12345"));
    ComBarcodeTextModule m(part.get());
    if (userLength >= 0)
        m.setLength(userLength);
    m.clearChanged();
    part->setMarker(newMarker);
    QCOMPARE(m.prefix(), prefix);
    QCOMPARE(m.length(), length);
    QCOMPARE(m.width(), length * fixedCellOf(m).width());
    QCOMPARE(m.text(), prefix + QStringLiteral("12345"));
    QCOMPARE(m.isChanged(), changed);
}

// A new part length fits the box to prefix and part again, whatever the
// user had set.
void TestVarTextModule::partLengthRefitsTheBox()
{
    const auto part = textPart(QStringLiteral("10"), QStringLiteral("ABC"));
    ComBarcodeTextModule m(part.get());
    m.setLength(20);
    m.clearChanged();
    part->setText(QStringLiteral("ABCDEFG"));
    QCOMPARE(m.length(), 11);
    QCOMPARE(m.width(), 11 * fixedCellOf(m).width());
    QVERIFY(m.isChanged());
}

// Deleting the element goes to whoever holds both; until then the element
// holds no dangling pointer and shows its prefix alone.
void TestVarTextModule::destroyedPartLeavesThePrefix()
{
    auto part = textPart(QStringLiteral("01"), QStringLiteral("12345"));
    ComBarcodeTextModule m(part.get());
    m.setFamily(kMono);
    m.clearChanged();
    part.reset();

    QCOMPARE(m.part(), nullptr);
    QCOMPARE(m.text(), QStringLiteral("(01)"));
    QCOMPARE(m.length(), 9);
    const int cell = fixedCellOf(m).width();
    QCOMPARE(inkedCells(m.image(), cell), QStringLiteral("####....."));
    QCOMPARE(m.toJson(true).value("index").toInt(), 77);
    QVERIFY(!m.isChanged());
}

// Made without a part (nothing to bind to), it is a plain variable-text
// element with an empty prefix.
void TestVarTextModule::barcodeTextWithoutPart()
{
    ComBarcodeTextModule m(nullptr);
    QCOMPARE(m.length(), 5);
    QCOMPARE(m.index(), -1);
    QCOMPARE(m.text(), QString());
    QCOMPARE(m.width(), 5 * fixedCellOf(m).width());
    QCOMPARE(framePixelsWrong(m.image()), 0);
    QVERIFY(!m.isChanged());
}

void TestVarTextModule::composedTextStackingMarks_data()
{
    QTest::addColumn<QJsonObject>("part"); // a barcode part's entry
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("shown");

    const QString acute(QChar(0x0301));
    // Every year in 14 digits of two combining marks: 300 years stack 4200
    // marks on nothing, each digit and the base within the bound.
    QJsonArray years;
    for (int i = 0; i < 300; ++i)
        years.append(0);
    const QJsonObject marksBase {{"name", "MARKS"}, {"bits", QString(QChar(0x0301)) + QChar(0x0300)}};
    QTest::newRow("date/time part, digits of marks")
        << QJsonObject {{"type", 2}, {"list", years}, {"dec", false}, {"CustomBase", marksBase}} << QString() << false;
    QTest::newRow("prefix and text part, 30 marks each")
        << QJsonObject {{"type", 0}, {"text", acute.repeated(30)}} << "a" + acute.repeated(30) << false;
    QTest::newRow("prefix and text part, 15 marks each")
        << QJsonObject {{"type", 0}, {"text", acute.repeated(15)}} << "a" + acute.repeated(15) << true;
}

// A barcode's text element lays its prefix and its part's text out as one
// line. Each piece is held to the bound on stacked marks where it comes
// from, but their sum need not be: a date/time part's text repeats the
// codes and digits of its tokens, which may be marks themselves. A text that
// stacks more than a message's text may shows the reserved box, unmeasured
// (the shaper's time grows with the square of such a stack); the most a
// letter may carry is drawn.
void TestVarTextModule::composedTextStackingMarks()
{
    QFETCH(QJsonObject, part);
    QFETCH(QString, prefix);
    QFETCH(bool, shown);

    std::unique_ptr<ComBarCodePart> bound;
    if (part.value("type").toInt() == ComBarCodePart::TimeType)
        bound = std::make_unique<ComBarCodeTimePart>();
    else
        bound = std::make_unique<ComBarCodeTextPart>();
    bound->fromJson(part);
    // Each piece as a message holds it.
    QVERIFY(MessageLimits::marksFit({QJsonObject {{"mtype", 5}, {"part", QJsonArray {part}}}}, nullptr));
    QVERIFY(TextMarks::fits(prefix, nullptr));

    ComBarcodeTextModule m(bound.get());
    m.setFamily(QStringLiteral("DejaVu Sans"));
    m.setPrefix(prefix);
    m.setLength(8);
    m.setCharSet(1);
    QCOMPARE(TextMarks::fits(m.text(), nullptr), shown);
    const QImage img = m.image();
    QCOMPARE(img.size(), QSize(m.width(), m.height()));
    QCOMPARE(framePixelsWrong(img) == 0, !shown);
    QCOMPARE(hasInk(img, img.rect().adjusted(1, 1, -1, -1)), shown);
}

void TestVarTextModule::jsonRoundTrip_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<int>("cells"); // unrotated box, in cells
    QTest::newRow("field") << kFieldState << 7;
    QTest::newRow("database") << kDatabaseState << 12;
    QTest::newRow("barcode text") << kBarcodeTextState << 9;
}

void TestVarTextModule::jsonRoundTrip()
{
    QFETCH(QJsonObject, state);
    QFETCH(int, cells);
    const int mtype = state.value("mtype").toInt();

    const auto a = makeElement(mtype);
    QCOMPARE(int(a->mtype()), mtype);
    QVERIFY(a->fromJson(state));
    QVERIFY(!a->isChanged());
    const QJsonObject json = a->toJson(false);
    QCOMPARE(json, a->toJson(true));
    // Every member as read; the size computed from length and font, stood up
    // by a quarter turn.
    QJsonObject expected = state;
    const QSize cell = fixedCellOf(*a);
    const QSize flat(cells * cell.width(), cell.height());
    const QSize box = state.value("direc").toInt() % 180 == 0 ? flat : flat.transposed();
    expected.insert("width", box.width());
    expected.insert("height", box.height());
    QCOMPARE(json, expected);

    const auto b = makeElement(mtype);
    verifyRoundTrip(*a, *b);
}

void TestVarTextModule::fromJsonIgnoresBadMembers_data()
{
    QTest::addColumn<QJsonObject>("state");
    QTest::addColumn<QJsonObject>("obj");

    for (const QJsonObject &state : {kFieldState, kDatabaseState, kBarcodeTextState}) {
        const QByteArray kind = state.value("mtype").toInt() == 6 ? "field: "
            : state.value("mtype").toInt() == 7                 ? "database: "
                                                                : "barcode text: ";
        const auto row = [&](const char *name, const QJsonObject &obj) {
            QTest::newRow((kind + name).constData()) << state << obj;
        };
        row("empty", QJsonObject());
        row("only mtype", QJsonObject { { "mtype", state.value("mtype") } });
        row("the same state", state);
        row("length as a string", QJsonObject { { "length", "9" } });
        row("length as an array", QJsonObject { { "length", QJsonArray { 9 } } });
        row("charSet as a bool", QJsonObject { { "charSet", false } });
        row("align null", QJsonObject { { "align", QJsonValue() } });
        row("id as a string", QJsonObject { { "id", "4" } });
        row("column as a string", QJsonObject { { "column", "1" } });
        row("prefix as a number", QJsonObject { { "prefix", 17 } });
        row("index as a string", QJsonObject { { "index", "5" } });
    }
}

// A missing or mistyped member leaves its field as it is, and reading never
// marks the element.
void TestVarTextModule::fromJsonIgnoresBadMembers()
{
    QFETCH(QJsonObject, state);
    QFETCH(QJsonObject, obj);
    const auto m = makeElement(state.value("mtype").toInt());
    QVERIFY(m->fromJson(state));
    verifyReadsNothing(*m, obj);
}

MARKHOST_TEST_MAIN(TestVarTextModule)
#include "tst_vartextmodule.moc"
