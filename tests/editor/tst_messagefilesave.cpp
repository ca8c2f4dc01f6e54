// No save of the open message writes a file, nor a working copy, that
// reading would refuse as larger than 64 MiB, however the message got there
// (typed text, which steps judge on the texts alone; a file opened under a
// longer name than its document gives); and the largest that fits, to the
// byte, is saved and opens again.
#include "TestMain.h"

#include "HubFixture.h"
#include "MessageRoom.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComMesg.h"
#include "message/ComTextModule.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

const qint64 MaxFileBytes = ComMesg::messageFileBudget().maxBytes;

// The size of the message file as the save writes it, written whole.
qint64 writtenSize(const QJsonObject &document)
{
    return QJsonDocument(QJsonObject {{"Mesg", document}}).toJson(QJsonDocument::Indented).size();
}

// The refusal of a file of size bytes.
QString tooLarge(qint64 size)
{
    return QStringLiteral("信息文件过大: %1 字节 (最多 67108864 字节, 即 64 MiB)").arg(size);
}

QStringList mesgFiles()
{
    return QDir("config/mesg").entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestMessageFileSave : public QObject
{
    Q_OBJECT
private slots:
    void saveAtTheFileBound();
};

// At the bound, the file as large as it may be to the byte, the message is
// saved and opens again (as its file; the working copy holds the same
// bytes, read the same way at the next start). Past it, where no step
// judged on the file leads but typed text at the bound, or the file opened
// under a longer name than its document gives, can (the name corrected in
// the file would take two bytes more), nothing is written: neither its
// file nor the working copy, which the next start would set aside. A save
// says why; the message stays open.
void TestMessageFileSave::saveAtTheFileBound()
{
    HubFixture f;
    EditMesg *mesg = f.mesg();
    QVERIFY(f.wd.mkpath("config/mesg"));
    QVERIFY(mesg->setFileName(QStringLiteral("ab.msg")));
    const QByteArray workingCopy = f.wd.readFile("config/profile/Mesg.json");
    QVERIFY(!workingCopy.isEmpty());
    ParentEditModule *text = f.addElement(ComParentModule::TextType);
    auto *model = qobject_cast<ComTextModule *>(text->module());
    model->setText(QString());
    // The smallest letters, so that the thousands of them stay within the
    // printer's largest message.
    model->setPixelSize(5);
    MessageRoom::leaveFileBytes([&f](int mtype) { return f.addElement(mtype); }, mesg, 0);
    qint64 left = MessageRoom::fileBytesLeft(mesg);
    QVERIFY2(left >= 0 && left < 4096, qPrintable(QString::number(left)));
    // A text that takes what is left, to the byte; its width's digits
    // change with it.
    int letters = 0;
    for (int i = 0; i < 3 && left != 0; ++i) {
        letters += int(left);
        model->setText(QString(letters, QLatin1Char('i')));
        left = MessageRoom::fileBytesLeft(mesg);
    }
    QCOMPARE(left, qint64(0));
    const QString atTheBound = model->text();

    // Typed text, 5,000 letters more, judged on its texts alone.
    QString reason;
    const QString past = atTheBound + QString(5000, QLatin1Char('i'));
    const auto typed = [&past](ComParentModule &trial) { static_cast<ComTextModule &>(trial).setText(past); };
    QVERIFY2(mesg->changeFits(text, typed, &reason), qPrintable(reason));
    model->setText(past);
    const QList<ParentEditModule *> elements = mesg->modules();
    const qint64 size = writtenSize(mesg->toJson(true));
    QVERIFY(!mesg->opensAgain(&reason));
    QCOMPARE(reason, tooLarge(size));
    QVERIFY(!mesg->saveAs(QString()));
    QCOMPARE(mesg->errorString(), tooLarge(size));
    QVERIFY(!mesg->saveAs(QStringLiteral("cd")));
    QCOMPARE(mesg->errorString(), tooLarge(size));
    QCOMPARE(mesgFiles(), QStringList());
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json"), workingCopy);
    QCOMPARE(mesg->modules(), elements);
    QCOMPARE(model->text(), past);
    QCOMPARE(mesg->fileName(), QStringLiteral("ab.msg"));

    // At the bound.
    model->setText(atTheBound);
    QVERIFY2(mesg->saveAs(QString()), qPrintable(mesg->errorString()));
    const QJsonObject saved = mesg->toJson(true);
    const QByteArray file = f.wd.readFile("config/mesg/ab.msg");
    QCOMPARE(file.size(), MaxFileBytes);
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json"), file);

    // Opened under a longer name: the document's name stays as it is in
    // the file, and the working copy as it was.
    QVERIFY(QFile::rename("config/mesg/ab.msg", "config/mesg/abcd.msg"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Not written, as it would not be read again: .*Mesg.json"));
    QVERIFY2(mesg->loadMesg(QStringLiteral("abcd")), qPrintable(mesg->errorString()));
    QCOMPARE(mesg->fileName(), QStringLiteral("abcd.msg"));
    QJsonObject renamed = saved;
    renamed.insert("fileName", "abcd.msg");
    QCOMPARE(mesg->toJson(true), renamed);
    QCOMPARE(f.wd.readFile("config/mesg/abcd.msg"), file);
    QCOMPARE(f.wd.readFile("config/profile/Mesg.json"), file);
    QVERIFY(!mesg->saveAs(QString()));
    QCOMPARE(mesg->errorString(), tooLarge(MaxFileBytes + 2));
}

MARKHOST_TEST_MAIN(TestMessageFileSave)
#include "tst_messagefilesave.moc"
