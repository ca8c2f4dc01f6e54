// Elements wider than a painter draws: QPainter draws nothing past dot
// 32,767 of its device, and the text elements' canvases were both filled
// and drawn through it, so everything past that dot was the canvas's memory
// as it came. Each element, read as a message reads it, is compared past
// that dot with the same glyphs drawn before it: a run of one letter
// repeats with its advance, dot for dot. Every canvas comes from fresh
// memory that the allocator fills with a byte that is not white
// (DirtyHeap), so a dot left unwritten shows in an optimised build too.
#include "DirtyHeap.h"
#include "TestMain.h"
#include "TestWorkDir.h"
#include "WideChecks.h"

#include "message/CanvasPool.h"
#include "message/ComDatabase.h"
#include "message/ComMesg.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTransform>

#include <memory>

using namespace WideChecks;

class TestWideElements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void drawnWhole_data();
    void drawnWhole();
    void turnedWhole_data();
    void turnedWhole();
    void emptyBoxFramedWhole();
    void messageFileOpensWhole();

private:
    // The first element of a message holding element, read by the
    // document as a message file's entry is.
    ComParentModule *readInMessage(const QJsonObject &element);

    TestWorkDir m_workDir;
    std::unique_ptr<ComDatabase> m_database;
    std::unique_ptr<ComMesg> m_message;
};

void TestWideElements::initTestCase()
{
    dirtyHeap();
    QVERIFY(m_workDir.isValid());
    // 800 H in the first column of the first row.
    QVERIFY(m_workDir.writeFile("config/datafile/" + DataFile, dataFileBytes()));
    m_database.reset(ComDatabase::instance());
    QCOMPARE(m_database->loadFile(DataFile), int(ComDatabase::FileOk));
    m_message = std::make_unique<ComMesg>();
}

void TestWideElements::init()
{
    // Every canvas in new memory, as the allocator hands it out.
    CanvasPool::release();
}

void TestWideElements::cleanupTestCase()
{
    m_message.reset();
    m_database.reset();
    CanvasPool::release();
}

ComParentModule *TestWideElements::readInMessage(const QJsonObject &element)
{
    const QJsonObject document {{"fileName", "wide.msg"}, {"modules", QJsonArray {element}}};
    if (!m_message->fromJson(document) || m_message->modules().size() != 1) {
        qWarning() << m_message->errorString();
        return nullptr;
    }
    return m_message->modules().first();
}

void TestWideElements::drawnWhole_data()
{
    QTest::addColumn<QJsonObject>("element");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("inkPast");
    for (const Wide &row : wideElements())
        QTest::newRow(row.name) << row.element << row.letter << row.inkPast;
}

// Past the painter's last dot each element shows the glyphs it shows
// before it, dot for dot, and white where it shows nothing.
void TestWideElements::drawnWhole()
{
    QFETCH(QJsonObject, element);
    QFETCH(QString, letter);
    QFETCH(bool, inkPast);

    const ComParentModule *module = readInMessage(element);
    QVERIFY(module);
    const int period = periodOf(*module, letter);
    QVERIFY(period > 0);
    const QImage image = module->image();
    QCOMPARE(image.format(), QImage::Format_Grayscale8);
    QCOMPARE(image.size(), QSize(module->width(), module->height()));
    QVERIFY2(image.width() > PainterLimit + period, qPrintable(QString::number(image.width())));

    const QString difference = firstDifference(image, PainterLimit, period);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    if (inkPast)
        QVERIFY(inkFrom(image, PainterLimit) > 0);
    else
        QCOMPARE(inkFrom(image, PainterLimit - period), 0);
}

void TestWideElements::turnedWhole_data()
{
    QTest::addColumn<int>("direc");
    QTest::newRow("quarter turn") << 90;
    QTest::newRow("half turn") << 180;
    QTest::newRow("three quarters") << 270;
}

// A wide element turned is the same image turned: its quarter and half
// turns are copies of the canvas, which is drawn whole. (An element turned
// askew within the bound on its area stays within the painter's reach:
// turned by a degree, a line of 32,768 dots is 572 dots high, already more
// than the largest sheet's area.)
void TestWideElements::turnedWhole()
{
    QFETCH(int, direc);

    QJsonObject element = wideElements().first().element;
    const ComParentModule *module = readInMessage(element);
    QVERIFY(module);
    const int period = periodOf(*module, "H");
    const QImage upright = module->image();
    element.insert("direc", direc);
    module = readInMessage(element);
    QVERIFY(module);
    const QImage turned = module->image();
    QCOMPARE(turned.size(), QSize(module->width(), module->height()));
    const QImage back = turned.transformed(QTransform().rotate(-direc), Qt::FastTransformation);
    QCOMPARE(back.size(), upright.size());
    const QString difference = firstDifference(back, PainterLimit, period);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(back == upright);
}

// A data-file element with nothing to show has its reserved box framed
// all round, white inside, however wide.
void TestWideElements::emptyBoxFramedWhole()
{
    const ComParentModule *module = readInMessage({{"mtype", 7}, {"pixelSize", 48}, {"family", "DejaVu Sans"},
                                                   {"length", 800}, {"column", 5}});
    QVERIFY(module);
    const QImage image = module->image();
    QVERIFY(image.width() > PainterLimit);
    int wrong = 0;
    QString first;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            if (line[x] != (edge ? 0 : 255) && wrong++ == 0)
                first = QStringLiteral("dot (%1, %2) is %3").arg(x).arg(y).arg(line[x]);
        }
    }
    QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 dots wrong, the first: %2").arg(wrong).arg(first)));
}

// The message file of the wide text opens, and its text is drawn whole.
void TestWideElements::messageFileOpensWhole()
{
    const QJsonObject entry = wideElements().first().element;
    const QJsonObject file {{"Mesg", QJsonObject {{"fileName", "w.msg"}, {"modules", QJsonArray {entry}}}}};
    QVERIFY(m_workDir.writeFile(ComMesg::mesgDir() + "/w.msg", QJsonDocument(file).toJson()));
    ComMesg message;
    QVERIFY(message.load("w.msg"));
    QCOMPARE(message.modules().size(), 1);
    const ComParentModule *text = message.modules().first();
    QCOMPARE(text->width(), 45113);
    const QString difference = firstDifference(text->image(), PainterLimit, periodOf(*text, "H"));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

MARKHOST_TEST_MAIN(TestWideElements)
#include "tst_wideelements.moc"
