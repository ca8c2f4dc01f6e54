// The registry of the user's fonts: which files of the folder it takes,
// what Qt knows and draws with after each load, and the program's own font
// kept through a font that goes.
#include "RenamedFont.h"
#include "TestMain.h"

#include "message/ComTextModule.h"
#include "message/FontRegistry.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QtTest>

namespace {

const QString kFolder = QStringLiteral("userdata/fonts");

bool qtKnows(const QString &family)
{
    return QFontDatabase().families().contains(family);
}

} // namespace

class TestFontRegistry : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void folderFollowed();
    void textDrawnInTheRegisteredFamily();
    void anotherWorkingDirectory();
    void programFontKeptWhenAFontGoes();
};

void TestFontRegistry::init()
{
    QVERIFY2(!probeFont().isEmpty(), "no font to rename");
}

// Each function starts with no fonts registered.
void TestFontRegistry::cleanup()
{
    FontRegistry::load(QStringLiteral("no such folder"));
    QCOMPARE(FontRegistry::families(), QStringList());
}

void TestFontRegistry::folderFollowed()
{
    TestWorkDir wd;
    const QString probe = QString::fromLatin1(ProbeFamily);
    // No folder: no fonts.
    QVERIFY(!FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), QStringList());
    QVERIFY(!qtKnows(probe));

    const QString sans = installedFontFile(QStringLiteral("DejaVu Sans"));
    QVERIFY2(sans.endsWith(".ttf"), qPrintable(sans));
    QVERIFY(wd.mkpath(kFolder));
    QVERIFY(wd.writeFile(kFolder + "/b.ttf", probeFont()));
    // Another file of the same family, in the other letter case.
    QVERIFY(wd.writeFile(kFolder + "/a.TTF", probeFont()));
    QVERIFY(QFile::copy(sans, wd.filePath(kFolder + "/c.otf")));
    // Not fonts by name, or no file.
    QVERIFY(wd.writeFile(kFolder + "/d.txt", probeFont()));
    QVERIFY(wd.mkpath(kFolder + "/e.ttf"));
    // A font by name that Qt cannot read.
    QVERIFY(wd.writeFile(kFolder + "/f.ttf", "not a font"));

    const QStringList both {probe, QStringLiteral("DejaVu Sans")};
    QVERIFY(FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), both);
    QVERIFY(qtKnows(probe));

    // Nothing new.
    QVERIFY(!FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), both);

    // One of two files of a family goes: the family stays.
    QVERIFY(QFile::remove(wd.filePath(kFolder + "/a.TTF")));
    QVERIFY(!FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), both);
    QVERIFY(qtKnows(probe));

    // The only file of a family goes.
    QVERIFY(QFile::remove(wd.filePath(kFolder + "/c.otf")));
    QVERIFY(FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), QStringList {probe});

    // The file that was no font is one now (a fetch completed it).
    QVERIFY(QFile::remove(wd.filePath(kFolder + "/f.ttf")));
    QVERIFY(QFile::copy(sans, wd.filePath(kFolder + "/f.ttf")));
    QVERIFY(FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), both);

    // The last file of a family is spoilt: its family goes, from Qt too.
    QVERIFY(wd.writeFile(kFolder + "/b.ttf", "spoilt"));
    QVERIFY(FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), QStringList {"DejaVu Sans"});
    QVERIFY(!qtKnows(probe));

    // And comes back with the file.
    QVERIFY(wd.writeFile(kFolder + "/b.ttf", probeFont()));
    QVERIFY(FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), both);
    QVERIFY(qtKnows(probe));

    // The folder goes.
    QVERIFY(QDir(wd.filePath(kFolder)).removeRecursively());
    QVERIFY(FontRegistry::load(wd.filePath(kFolder)));
    QCOMPARE(FontRegistry::families(), QStringList());
    QVERIFY(!qtKnows(probe));
}

// What the sheet, the ink count and the render service draw: the element's
// font is the registered family, and its picture is not the stand-in's.
void TestFontRegistry::textDrawnInTheRegisteredFamily()
{
    TestWorkDir wd;
    const QString probe = QString::fromLatin1(ProbeFamily);
    ComTextModule standIn;
    standIn.setFamily(probe);
    standIn.setText(QStringLiteral("Lot 12 iI"));
    const QImage before = standIn.image();
    QVERIFY(QFontInfo(standIn.font()).family() != probe);

    QVERIFY(wd.writeFile(kFolder + "/probe.ttf", probeFont()));
    QVERIFY(FontRegistry::loadUserFonts());
    ComTextModule m;
    m.setFamily(probe);
    m.setText(QStringLiteral("Lot 12 iI"));
    QCOMPARE(QFontInfo(m.font()).family(), probe);
    QVERIFY(!m.image().isNull());
    QVERIFY(m.image() != before);
}

void TestFontRegistry::anotherWorkingDirectory()
{
    const QString probe = QString::fromLatin1(ProbeFamily);
    {
        TestWorkDir wd;
        QVERIFY(wd.writeFile(kFolder + "/probe.ttf", probeFont()));
        QVERIFY(FontRegistry::loadUserFonts());
        QCOMPARE(FontRegistry::families(), QStringList {probe});
    }
    // The same relative name, another file: the first one's fonts go.
    TestWorkDir other;
    QVERIFY(other.mkpath(kFolder));
    QVERIFY(FontRegistry::loadUserFonts());
    QCOMPARE(FontRegistry::families(), QStringList());
    QVERIFY(!qtKnows(probe));
}

void TestFontRegistry::programFontKeptWhenAFontGoes()
{
    TestWorkDir wd;
    const QFont before = QGuiApplication::font();
    QFont own(QStringLiteral("Liberation Serif"));
    own.setPixelSize(17);
    QGuiApplication::setFont(own);
    QVERIFY(wd.writeFile(kFolder + "/probe.ttf", probeFont()));
    QVERIFY(FontRegistry::loadUserFonts());
    QVERIFY(QFile::remove(wd.filePath(kFolder + "/probe.ttf")));
    QVERIFY(FontRegistry::loadUserFonts());
    QCOMPARE(QGuiApplication::font(), own);
    QGuiApplication::setFont(before);
}

MARKHOST_TEST_MAIN(TestFontRegistry)
#include "tst_fontregistry.moc"
