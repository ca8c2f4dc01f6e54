/*
 * Builds the bytes of the file-transfer connection: a send header for a file and a fetch request
 * for a name. Both keep only the name after the last "/", encode it as UTF-8 and prefix its
 * one-byte length through appendName. Each returns an empty array instead when the name is too
 * long, and sendHeader also when the size is out of range, so callers must test for empty.
 */
#include "files/FileTransferProtocol.h"

#include "model/FileKinds.h"

namespace FileTransferProtocol {

namespace {

const char kEscape = '\x1B';
const char kSend = '\x02';
const char kFetch = '\x06';

void appendName(QByteArray &out, const QByteArray &utf8)
{
    // Exact only because both callers check the size against kMaxNameBytes first, so the length
    // byte cannot wrap.
    out.append(char(quint8(utf8.size())));
    out.append(utf8);
}

} // namespace

QString wireName(const QString &path)
{
    // With no "/", lastIndexOf gives -1 and mid(0) keeps the whole path; "fonts/a.ttf" gives
    // "a.ttf".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool nameFits(const QString &name)
{
    return name.toUtf8().size() <= FileKinds::kMaxNameBytes;
}

bool sizeFits(qint64 size)
{
    return size >= 0 && size <= kMaxFileBytes;
}

QByteArray sendHeader(const QString &path, qint64 size)
{
    const QByteArray name = wireName(path).toUtf8();
    if (name.size() > FileKinds::kMaxNameBytes || !sizeFits(size))
        return QByteArray();
    const quint32 size32 = quint32(size);
    QByteArray header;
    header.reserve(kHeaderBytes + name.size());
    header.append(kEscape);
    header.append(kSend);
    // Most significant byte first: size 0x00012345 goes out as 00 01 23 45.
    for (int shift = 24; shift >= 0; shift -= 8)
        header.append(char(quint8(size32 >> shift)));
    appendName(header, name);
    return header;
}

QByteArray fetchRequest(const QString &name)
{
    const QByteArray utf8 = wireName(name).toUtf8();
    if (utf8.size() > FileKinds::kMaxNameBytes)
        return QByteArray();
    QByteArray request;
    request.append(kEscape);
    request.append(kFetch);
    appendName(request, utf8);
    return request;
}

} // namespace FileTransferProtocol
