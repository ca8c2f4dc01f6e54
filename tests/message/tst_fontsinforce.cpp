// What the program knows of the fonts follows the fonts in force: a colour
// font fetched into the font folder while the program runs is counted at
// the next judgement as if it had been there from the start, in the
// window's thread and in a thread that asked before it came, and counted
// no more once it goes. The process sees the tests' fonts without the
// colour font until a test brings it.
#include "TestMain.h"

#include "message/ComMesg.h"
#include "message/FontRegistry.h"
#include "message/MessageLimits.h"
#include "message/TextFonts.h"
#include "model/WorkPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace {

// The colour font the tests' fonts hold, which this process does not see.
QString &colourFontFile()
{
    static QString path;
    return path;
}

// The tests' fonts without the colour font, for this process: written
// before Qt reads them.
bool withoutTheColourFont()
{
    QFile conf(qEnvironmentVariable("FONTCONFIG_FILE"));
    if (!conf.open(QIODevice::ReadOnly))
        return false;
    static QTemporaryDir dir;
    QFile kept(dir.filePath(QStringLiteral("fonts.conf")));
    if (!dir.isValid() || !kept.open(QIODevice::WriteOnly))
        return false;
    const QRegularExpression colour(QStringLiteral("<glob>(.*NotoColorEmoji\\.ttf)</glob>"));
    for (const QByteArray &line : conf.readAll().split('\n')) {
        const QRegularExpressionMatch match = colour.match(QString::fromUtf8(line));
        if (match.hasMatch())
            colourFontFile() = match.captured(1);
        else
            kept.write(line + '\n');
    }
    if (!kept.flush())
        return false;
    qputenv("FONTCONFIG_FILE", QFile::encodeName(kept.fileName()));
    return QFileInfo(colourFontFile()).isFile();
}

QString ucs4(uint code)
{
    return QString::fromUcs4(&code, 1);
}

// A reply's message: a hundred texts of 150 faces at 5 dots, which a text
// font draws in outline or not at all, and a colour font at every place.
QJsonArray faces()
{
    QJsonArray modules;
    for (int i = 0; i < 100; ++i) {
        QString text;
        for (int k = 0; k < 150; ++k)
            text += ucs4(0x1F600 + uint(i + k) % 80);
        modules.append(QJsonObject {{"mtype", 0}, {"pixelSize", 5}, {"text", text}});
    }
    return modules;
}

// What is judged of a message and of one pictograph no text font has.
struct Judged
{
    qint64 glyphDots = 0;
    bool admitted = false;
    QString reason;
    bool settled = false; // the pictograph's text found the fonts it falls back to
    QStringList fallbacks;

    bool operator==(const Judged &other) const
    {
        return glyphDots == other.glyphDots && admitted == other.admitted && reason == other.reason
            && settled == other.settled && fallbacks == other.fallbacks;
    }
};

Judged judged()
{
    Judged j;
    const QJsonArray modules = faces();
    j.glyphDots = MessageLimits::newGlyphDots(modules);
    j.admitted = ComMesg::withinLimits(ComMesg::documentJson(QStringLiteral("faces.msg"), modules), &j.reason);
    const TextFonts::Plan plan = TextFonts::plan(QStringLiteral("DejaVu Sans"), ucs4(0x1F300));
    j.settled = plan.settled;
    j.fallbacks = plan.fallbacks;
    return j;
}

char *toString(const Judged &j)
{
    return QTest::toString(QStringLiteral("%1 dots, %2 (%3), %4 %5")
                               .arg(j.glyphDots)
                               .arg(j.admitted ? "admitted" : "refused", j.reason)
                               .arg(j.settled ? "settled" : "not settled", j.fallbacks.join(',')));
}

// A thread that asks the fonts in turn, as the render service's does, and
// keeps what it found between asks.
class Asker
{
public:
    Asker()
        : m_thread([this] { run(); })
    {
    }
    ~Asker()
    {
        ask(false);
        m_thread.join();
    }

    Judged ask(bool more = true)
    {
        std::promise<Judged> answer;
        std::future<Judged> future = answer.get_future();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_more = more;
            m_answer = &answer;
        }
        m_wake.notify_one();
        return future.get();
    }

private:
    void run()
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_answer != nullptr; });
            std::promise<Judged> *answer = m_answer;
            m_answer = nullptr;
            const bool more = m_more;
            lock.unlock();
            answer->set_value(more ? judged() : Judged());
            if (!more)
                return;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::promise<Judged> *m_answer = nullptr;
    bool m_more = true;
    std::thread m_thread;
};

} // namespace

class TestFontsInForce : public QObject
{
    Q_OBJECT
private slots:
    void colourFontFetchedWhileRunning();
};

// Without the colour font the faces are a text font's outlines, counted
// once a font and size, and the message is admitted; the pictograph no text
// font has is drawn as nothing, and Qt searches every font for it at each
// size. The font fetched into the font folder and loaded as the fetch
// loads it: the next judgement counts every face at every place, as with
// the font there from the start, and refuses the message (for its glyphs,
// or the colour pictures it decodes); the pictograph
// falls back to the colour font. Gone again: as before it came. A thread
// that asked before, and keeps what it found, is answered the same.
void TestFontsInForce::colourFontFetchedWhileRunning()
{
    QVERIFY(!QFontDatabase().families().contains(QStringLiteral("Noto Color Emoji")));
    TestWorkDir wd;
    Asker render;
    const Judged before = judged();
    QVERIFY2(before.admitted, qPrintable(before.reason));
    QVERIFY(!before.settled);
    QCOMPARE(render.ask(), before);

    const QString fonts = WorkPaths::current().fontDir;
    QVERIFY(wd.mkpath(fonts));
    QVERIFY(QFile::copy(colourFontFile(), fonts + QStringLiteral("/emoji.ttf")));
    QVERIFY(FontRegistry::loadUserFonts());
    const Judged fetched = judged();
    QCOMPARE(fetched.glyphDots, 100 * 150 * MessageLimits::colourGlyphDots(5));
    QVERIFY(!fetched.admitted);
    QVERIFY2(fetched.reason.contains(QStringLiteral("字形")) || fetched.reason.contains(QStringLiteral("字体设置")),
             qPrintable(fetched.reason));
    QVERIFY(fetched.settled);
    QCOMPARE(fetched.fallbacks, QStringList {QStringLiteral("Noto Color Emoji")});
    QCOMPARE(render.ask(), fetched);

    QVERIFY(QFile::remove(fonts + QStringLiteral("/emoji.ttf")));
    QVERIFY(FontRegistry::loadUserFonts());
    QCOMPARE(judged(), before);
    QCOMPARE(render.ask(), before);
}

MARKHOST_TEST_MAIN_PREPARED(TestFontsInForce, withoutTheColourFont)
#include "tst_fontsinforce.moc"
