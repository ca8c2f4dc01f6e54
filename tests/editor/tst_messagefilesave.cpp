// No save of the open message writes a file, nor a working copy, that
// opening it would refuse, however the message got there (a picture loaded
// into an element without a step judging it); and the largest that fits,
// to the pixel its pictures and logos decode, is saved and opens again.
#include "TestMain.h"

#include "HubFixture.h"
#include "MessageRoom.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComMesg.h"
#include "message/ComPictureModule.h"
#include "message/MessageLimits.h"

#include <QDir>
#include <QFile>

namespace {

QStringList mesgFiles()
{
    return QDir("config/mesg").entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestMessageFileSave : public QObject
{
    Q_OBJECT
private slots:
    void saveAtThePixelBound();
};

// At the bound, six logos and two pictures of the largest size and one of
// 1200 x 600 (as many pixels as a message may decode, in logos and in
// all), the message is
// saved and opens again, as its file and as the working copy, which holds
// the same bytes. A pixel past it, through a picture loaded without a
// step judging it, nothing is written: neither its file nor the working
// copy, which the next start would set aside. A save says why; the
// message stays open.
void TestMessageFileSave::saveAtThePixelBound()
{
    HubFixture f;
    EditMesg *mesg = f.mesg();
    QVERIFY(f.wd.mkpath("config/mesg"));
    QVERIFY(mesg->setFileName(QStringLiteral("ab.msg")));
    const QByteArray workingCopy = f.wd.readFile("config/profile/Mesg.json");
    QVERIFY(!workingCopy.isEmpty());
    QJsonArray entries;
    for (int i = 0; i < 6; ++i)
        entries.append(MessageRoom::logoEntry(MessageRoom::logoText()));
    QImage largest(1280, 960, QImage::Format_Mono);
    largest.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    largest.fill(0);
    const QJsonObject picture {{"mtype", 3}, {"img", ComPictureModule::encodeImg(largest)},
                               {"sWidth", 1280}, {"sHeight", 960}};
    entries.append(picture);
    entries.append(picture);
    entries.append(QJsonObject {{"mtype", 3}, {"img", ComPictureModule::encodeImg(largest.copy(0, 0, 1200, 600))},
                                {"sWidth", 1200}, {"sHeight", 600}});
    MessageRoom::addEntries([&f](int mtype) { return f.addElement(mtype); }, entries);

    // A pixel past.
    QImage pixel(1, 1, QImage::Format_Mono);
    pixel.fill(1);
    QVERIFY(pixel.save("pixel.png"));
    ParentEditModule *extra = f.addElement(ComParentModule::PictureType);
    QVERIFY(static_cast<ComPictureModule *>(extra->module())->load(QStringLiteral("pixel.png")));
    const QList<ParentEditModule *> elements = mesg->modules();
    const QString past = QStringLiteral("信息图片过多: 图片和条码标志共 5337601 像素以上 (最多 5337600 像素)");
    QString reason;
    QVERIFY(!mesg->opensAgain(&reason));
    QCOMPARE(reason, past);
    QVERIFY(!mesg->saveAs(QString()));
    QCOMPARE(mesg->errorString(), past);
    QVERIFY(!mesg->saveAs(QStringLiteral("cd")));
    QCOMPARE(mesg->errorString(), past);
    QCOMPARE(mesgFiles(), QStringList());
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json"), workingCopy);
    QCOMPARE(mesg->modules(), elements);
    QCOMPARE(mesg->fileName(), QStringLiteral("ab.msg"));

    // At the bound.
    QVERIFY(mesg->removeModule(extra));
    delete extra;
    QVERIFY2(mesg->opensAgain(&reason), qPrintable(reason));
    QVERIFY2(mesg->saveAs(QString()), qPrintable(mesg->errorString()));
    const QJsonObject saved = mesg->toJson(true);
    const QByteArray file = f.wd.readFile("config/mesg/ab.msg");
    QVERIFY(!file.isEmpty());
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json"), file);
    QVERIFY2(mesg->loadMesg(QStringLiteral("ab")), qPrintable(mesg->errorString()));
    QCOMPARE(mesg->toJson(true), saved);
    QCOMPARE(mesg->modules().size(), 9);
    QWidget sheet;
    EditMesg started(&sheet);
    QCOMPARE(started.toJson(true), saved);
    QVERIFY(!QFile::exists("config/profile/Mesg.json.bad"));
}

MARKHOST_TEST_MAIN(TestMessageFileSave)
#include "tst_messagefilesave.moc"
