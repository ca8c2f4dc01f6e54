#ifndef XLSXPACKAGE_H
#define XLSXPACKAGE_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

struct zip;

// Read-only access to the zip container of a workbook. Entries are unpacked
// whole into memory (read()) or chunk by chunk to a caller who keeps what
// it needs (inspect()), and every unpacking is bounded: an entry whose
// header claims more than entrySizeLimit() bytes is refused before it is
// opened, and an entry whose header lies is cut off as soon as the unpacked
// bytes pass the limit, never read to its end.
class XlsxPackage
{
public:
    static constexpr qint64 DefaultEntrySizeLimit = qint64(64) * 1024 * 1024;
    // An entry is held in one QByteArray, which cannot grow past this.
    static constexpr qint64 MaxEntrySizeLimit = qint64(1024) * 1024 * 1024;

    XlsxPackage();
    ~XlsxPackage();

    // Opens fileName (closing whatever was open); false when it is missing,
    // unreadable or not a zip file.
    bool open(const QString &fileName);
    void close();

    // Entry names are matched without regard to letter case, as the package
    // format wants; false when missing.
    bool contains(const QString &entryName) const;
    // The unpacked bytes of an entry; false (and bytes emptied) when the entry
    // is missing, cannot be unpacked or is larger than the limit.
    bool read(const QString &entryName, QByteArray *bytes);

    // Takes each chunk of an entry's bytes as it is unpacked, in order;
    // false, with the reason in *reason, stops the unpacking.
    using Inspector = std::function<bool(const QByteArray &chunk, QString *reason)>;
    // Unpacks an entry chunk by chunk into inspect, keeping none of it: a part
    // can be looked at before it is held whole. False as read() is, and when
    // inspect stops it (with its reason).
    bool inspect(const QString &entryName, const Inspector &inspect);

    qint64 entrySizeLimit() const { return m_entrySizeLimit; }
    // Held within 0 .. MaxEntrySizeLimit.
    void setEntrySizeLimit(qint64 bytes) { m_entrySizeLimit = qBound<qint64>(0, bytes, MaxEntrySizeLimit); }

    // Why the last open() or read() failed.
    QString errorString() const { return m_errorString; }

    XlsxPackage(const XlsxPackage &) = delete;
    XlsxPackage &operator=(const XlsxPackage &) = delete;

private:
    bool fail(const QString &reason);
    qint64 locate(const QString &entryName) const;
    // The entry's bytes, chunk by chunk, into take, counted against the limit.
    bool unpack(const QString &entryName, const Inspector &take);

    std::unique_ptr<zip, void (*)(zip *)> m_zip;
    qint64 m_entrySizeLimit = DefaultEntrySizeLimit;
    QString m_errorString;
};

#endif // XLSXPACKAGE_H
