#include "RenamedFont.h"

#include "Patience.h"

#include <QFile>
#include <QProcess>
#include <QtEndian>

namespace {

// The same text as UTF-16BE, as Windows and Unicode name records hold it.
QByteArray utf16be(const QByteArray &latin1)
{
    QByteArray out;
    for (char c : latin1)
        out.append('\0').append(c);
    return out;
}

// Overwrites every occurrence of from with to (same length) inside
// bytes[begin, end); returns how many.
int replaceWithin(QByteArray &bytes, int begin, int end, const QByteArray &from, const QByteArray &to)
{
    int count = 0;
    for (int at = bytes.indexOf(from, begin); at >= 0 && at + from.size() <= end; at = bytes.indexOf(from, at + 1)) {
        bytes.replace(at, to.size(), to);
        ++count;
    }
    return count;
}

} // namespace

QString installedFontFile(const QString &family)
{
    QProcess match;
    match.start(QStringLiteral("fc-match"), {QStringLiteral("--format=%{file}"), family});
    if (!match.waitForFinished(kPatienceMs))
        return QString();
    return QString::fromLocal8Bit(match.readAllStandardOutput());
}

QByteArray renamedFont(const QString &path, const QByteArray &oldFamily, const QByteArray &newFamily)
{
    if (oldFamily.size() != newFamily.size() || oldFamily.isEmpty())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QByteArray font = file.readAll();
    // The offset table: version (4 bytes), table count (2), then from byte
    // 12 one 16-byte record per table: tag, check sum, offset, length.
    if (font.size() < 12)
        return QByteArray();
    const auto *data = reinterpret_cast<const uchar *>(font.constData());
    const int tables = qFromBigEndian<quint16>(data + 4);
    for (int i = 0; i < tables && 12 + 16 * (i + 1) <= font.size(); ++i) {
        const uchar *record = data + 12 + 16 * i;
        if (QByteArray(reinterpret_cast<const char *>(record), 4) != "name")
            continue;
        const quint32 offset = qFromBigEndian<quint32>(record + 8);
        const quint32 length = qFromBigEndian<quint32>(record + 12);
        if (quint64(offset) + length > quint64(font.size()))
            return QByteArray();
        const int begin = int(offset);
        const int end = int(offset + length);
        const int count = replaceWithin(font, begin, end, oldFamily, newFamily)
            + replaceWithin(font, begin, end, utf16be(oldFamily), utf16be(newFamily));
        return count > 0 ? font : QByteArray();
    }
    return QByteArray();
}

QByteArray probeFont()
{
    return renamedFont(installedFontFile(QStringLiteral("Liberation Mono")), "Liberation Mono", ProbeFamily);
}
