// Base64 text decoded as the image library decodes it, in both of its
// modes, whatever the text holds: the fast way for text of the alphabet
// alone, the library's own for every other.
#include "TestMain.h"

#include "message/Base64Text.h"

#include <QRandomGenerator>

class TestBase64Text : public QObject
{
    Q_OBJECT
private slots:
    void asTheLibraryDecodes_data();
    void asTheLibraryDecodes();
};

void TestBase64Text::asTheLibraryDecodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("from");

    QByteArray bytes(3000, Qt::Uninitialized);
    QRandomGenerator random(5);
    for (char &byte : bytes)
        byte = char(random.generate());
    const QString whole = QString::fromLatin1(bytes.toBase64());
    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("groups of four") << whole << 0;
    // Each length of the last group, padded and not.
    for (int cut = 1; cut <= 3; ++cut) {
        const QByteArray part = bytes.left(bytes.size() - cut);
        const QString padded = QString::fromLatin1(part.toBase64());
        QTest::addRow("%d bytes short, padded", cut) << padded << 0;
        QTest::addRow("%d bytes short, unpadded", cut)
            << QString::fromLatin1(part.toBase64(QByteArray::OmitTrailingEquals)) << 0;
    }
    QTest::newRow("a prefix passed over") << QStringLiteral("Zlib64:") + whole << 7;
    QTest::newRow("from past the end") << whole << whole.size() + 5;
    QTest::newRow("from before the start") << whole << -3;
    // Bits past the last byte that are set: the library drops them.
    QTest::newRow("set bits after the last byte") << QStringLiteral("QR==") << 0;
    QTest::newRow("one character of a group") << QStringLiteral("QUJD" "Q") << 0;
    QTest::newRow("padding in the middle") << QStringLiteral("QQ==QUJD") << 0;
    QTest::newRow("three padding characters") << QStringLiteral("Q===") << 0;
    QTest::newRow("padding alone") << QStringLiteral("====") << 0;
    QTest::newRow("a line break") << whole.left(76) + "\n" + whole.mid(76) << 0;
    QTest::newRow("a space") << whole.left(8) + " " + whole.mid(8) << 0;
    QTest::newRow("URL alphabet") << QStringLiteral("ab-_") << 0;
    QTest::newRow("a letter beyond Latin-1") << whole.left(4) + QChar(0x0141) + whole.mid(5) << 0;
    QTest::newRow("a Latin-1 letter") << whole.left(4) + QChar(0xC1) + whole.mid(5) << 0;
    QTest::newRow("NUL") << whole.left(4) + QChar(0) + whole.mid(5) << 0;
}

// The bytes and the verdict of QByteArray::fromBase64Encoding() of the
// text's Latin-1 form, in the mode that refuses errors and in the one
// that passes them over.
void TestBase64Text::asTheLibraryDecodes()
{
    QFETCH(QString, text);
    QFETCH(int, from);

    for (const auto errors : {Base64Text::Errors::Abort, Base64Text::Errors::Skip}) {
        const QByteArray::Base64Options options = errors == Base64Text::Errors::Abort
            ? QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors
            : QByteArray::Base64Encoding;
        const auto expected = QByteArray::fromBase64Encoding(text.mid(qMax(from, 0)).toLatin1(), options);
        const bool expectedOk = expected.decodingStatus == QByteArray::Base64DecodingStatus::Ok;
        QByteArray out("left");
        QCOMPARE(Base64Text::decode(text, from, errors, &out), expectedOk);
        QCOMPARE(out, expectedOk ? expected.decoded : QByteArray());
    }
}

MARKHOST_TEST_MAIN(TestBase64Text)
#include "tst_base64text.moc"
