// The exact-height rule of the fixed-text element with a font installed under
// the family name the rule is for. A process of its own: Qt keeps font engines it has matched for
// a family, so the font must be installed before anything asks for it.
#include "TestMain.h"

#include "message/ComTextModule.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QtEndian>

namespace {

const QString kMonoFont = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");

// The font file with every family, full and PostScript name rewritten to
// `family`, so that the font is installed under that name. Only names at
// least as long as `family` are rewritten (in place, shortened).
QByteArray renamedFont(const QByteArray &ttf, const QString &family)
{
    QByteArray out = ttf;
    auto u16 = [&](int at) { return qFromBigEndian<quint16>(out.constData() + at); };
    auto u32 = [&](int at) { return qFromBigEndian<quint32>(out.constData() + at); };
    const int numTables = u16(4);
    for (int t = 0; t < numTables; ++t) {
        const int rec = 12 + 16 * t;
        if (out.mid(rec, 4) != "name")
            continue;
        const int table = static_cast<int>(u32(rec + 8));
        const int count = u16(table + 2);
        const int strings = table + u16(table + 4);
        for (int i = 0; i < count; ++i) {
            const int r = table + 6 + 12 * i;
            const int platform = u16(r);
            const int nameId = u16(r + 6);
            if (nameId != 1 && nameId != 4 && nameId != 6 && nameId != 16)
                continue;
            QByteArray text;
            if (platform == 0 || platform == 3) {
                for (const QChar c : family) {
                    text.append(char(c.unicode() >> 8));
                    text.append(char(c.unicode() & 0xFF));
                }
            } else {
                text = family.toLatin1();
            }
            if (text.size() > u16(r + 8))
                continue;
            out.replace(strings + u16(r + 10), text.size(), text);
            qToBigEndian<quint16>(static_cast<quint16>(text.size()), out.data() + r + 8);
        }
    }
    return out;
}
} // namespace

class TestTextExactHeight : public QObject
{
    Q_OBJECT
private slots:
    void familyInstalledUnderItsName();
};

// With a font installed under the exact-height family's name the box is still
// exactly the pixel size high, although that font's own height is larger.
void TestTextExactHeight::familyInstalledUnderItsName()
{
    const QString family = QString::fromLatin1(ComTextModule::ExactHeightFamily);
    QFile file(kMonoFont);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(kMonoFont));
    const int id = QFontDatabase::addApplicationFontFromData(renamedFont(file.readAll(), family));
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList {family});

    ComTextModule m;
    m.setFamily(family);
    m.setPixelSize(50);
    m.setText(QStringLiteral("Best before"));
    QCOMPARE(QFontInfo(m.font()).family(), family);
    QVERIFY(QFontMetrics(m.font()).height() > 50);
    QCOMPARE(m.height(), 50);
    QCOMPARE(m.image().height(), 50);
    QCOMPARE(m.width(), QFontMetrics(m.font()).horizontalAdvance(m.text()));

    QVERIFY(QFontDatabase::removeApplicationFont(id));
}

MARKHOST_TEST_MAIN(TestTextExactHeight)
#include "tst_textexactheight.moc"
