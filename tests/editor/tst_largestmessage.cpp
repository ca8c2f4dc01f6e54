// The largest message the bounds accept, in the worst escaping, opens as a
// file and as the working copy at start, and one character or one pixel
// more is refused.
#include "TestMain.h"

#include "EventLogLines.h"
#include "HubFixture.h"
#include "MessageFiles.h"
#include "PictureBytes.h"
#include "editor/EditMesg.h"
#include "message/ComMesg.h"
#include "message/MessageLimits.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

namespace {

QJsonObject document(const QString &fileName, const QJsonArray &modules)
{
    return {{"Mesg", QJsonObject {{"fileName", fileName}, {"modules", modules}}}};
}

} // namespace

class TestLargestMessage : public QObject
{
    Q_OBJECT
private slots:
    void largestMessageOpens();
};

// The largest message the bounds accept opens as a file and as the working
// copy at start, written in the worst escaping: a hundred elements, six
// QR Codes each with a logo of the largest size, four of them of the most
// digits one holds, pictures of the pixels left, a barcode of seven
// parts and texts of characters beyond the Basic Multilingual Plane, as
// many characters in all as a message may hold (one more is refused), as
// many pixels decoded as a message may decode (one more is refused).
void TestLargestMessage::largestMessageOpens()
{
    HubFixture f;
    QVERIFY(f.wd.mkpath("config/mesg"));
    const QJsonArray entries = MessageFiles::largestEntries();
    QCOMPARE(entries.size(), MessageLimits::MaxElements);
    QVERIFY(MessageLimits::marksFit(entries, nullptr));
    QJsonArray oneMore = entries;
    QJsonObject last = oneMore.last().toObject();
    last.insert("text", last.value("text").toString() + QStringLiteral("A"));
    oneMore.replace(oneMore.size() - 1, last);
    QVERIFY(!MessageLimits::marksFit(oneMore, nullptr));
    {
        // The pixels: one more, a logo of one pixel on a barcode that shows
        // none, in place of the last text.
        QImage pixel(1, 1, QImage::Format_RGB32);
        pixel.fill(Qt::white);
        const QByteArray bmp = PictureBytes::encoded(pixel, "BMP");
        QJsonArray onePixelMore = entries;
        onePixelMore.replace(onePixelMore.size() - 1,
                             QJsonObject {{"mtype", 5},
                                          {"BarCode", QJsonObject {{"symbol", 20},
                                                                   {"logo_image", QString::fromLatin1(bmp.toBase64())}}},
                                          {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", 99}, {"text", "1"}}}}});
        QString reason;
        QVERIFY(!ComMesg::withinLimits(document("largest.msg", onePixelMore).value("Mesg").toObject(), &reason));
        QCOMPARE(reason, QStringLiteral("信息条码标志过多: 标志共 2160001 像素以上 (最多 2160000 像素)"));
    }
    const QByteArray text = MessageFiles::file("largest.msg", entries);

    QVERIFY(f.wd.writeFile("config/mesg/largest.msg", text));
    QVERIFY2(f.mesg()->loadMesg(QStringLiteral("largest")), qPrintable(f.mesg()->errorString()));
    const QJsonArray expected = MessageFiles::withoutDataCopies(entries);
    QCOMPARE(MessageFiles::withoutDataCopies(f.mesg()->toJson(true).value("modules").toArray()), expected);

    QVERIFY(f.wd.writeFile("config/profile/Mesg.json", text));
    QWidget sheet;
    EditMesg started(&sheet);
    QCOMPARE(started.fileName(), QStringLiteral("largest.msg"));
    QCOMPARE(MessageFiles::withoutDataCopies(started.toJson(true).value("modules").toArray()), expected);
    QVERIFY(!QFile::exists("config/profile/Mesg.json.bad"));
    QVERIFY(eventLogLines().isEmpty());
}

MARKHOST_TEST_MAIN(TestLargestMessage)
#include "tst_largestmessage.moc"
