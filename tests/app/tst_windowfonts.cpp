// The user's fonts as the main window loads them: known to Qt from the
// start, before the first message is drawn and before any panel opens.
#include "RenamedFont.h"
#include "TestMain.h"
#include "WindowFixture.h"

#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComTextModule.h"
#include "model/DevParam.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

class TestWindowFonts : public QObject
{
    Q_OBJECT
private slots:
    void userFontsKnownFromTheStart();
};

// A font placed in the font folder before start-up is known to Qt once the
// window is built, before any panel opens: a message the printer sends is
// drawn in it.
void TestWindowFonts::userFontsKnownFromTheStart()
{
    const QByteArray probe = probeFont();
    QVERIFY2(!probe.isEmpty(), "no font to rename");
    const QString family = QString::fromLatin1(ProbeFamily);
    QVERIFY(!QFontDatabase().families().contains(family));
    WindowFixture f([&probe](const TestWorkDir &wd) {
        QVERIFY(wd.writeFile(QStringLiteral("userdata/fonts/probe.ttf"), probe));
    });
    QVERIFY(QFontDatabase().families().contains(family));

    f.wd.mkpath(QStringLiteral("config/mesg"));
    const QJsonObject module {{"mtype", 0}, {"text", "Lot 12 iI"}, {"family", family}, {"pixelSize", 40}};
    QVERIFY(DevParam::instance()->fromJson(
        {{"Mesg", QJsonObject {{"fileName", "sent.msg"}, {"modules", QJsonArray {module}}}}}));
    const QList<ParentEditModule *> &modules = DevParam::instance()->editMesg()->modules();
    QCOMPARE(modules.size(), 1);
    const auto *text = qobject_cast<const ComTextModule *>(modules.first()->module());
    QVERIFY(text);
    QCOMPARE(text->family(), family);
    QCOMPARE(QFontInfo(text->font()).family(), family);
    // Not what the stand-in for a family Qt does not know draws.
    ComTextModule standIn;
    standIn.setFamily(QStringLiteral("Userfont Probe2"));
    standIn.setPixelSize(40);
    standIn.setText(QStringLiteral("Lot 12 iI"));
    QVERIFY(QFontInfo(standIn.font()).family() != family);
    QVERIFY(!text->image().isNull());
    QVERIFY(text->image() != standIn.image());
}

MARKHOST_TEST_MAIN(TestWindowFonts)
#include "tst_windowfonts.moc"
