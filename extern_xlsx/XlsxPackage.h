#ifndef XLSXPACKAGE_H
#define XLSXPACKAGE_H

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

struct zip;

// Read-only access to the zip container of a workbook. Entries are unpacked
// whole into memory, so every read is bounded: an entry whose header claims
// more than entrySizeLimit() bytes is refused before it is opened, and an
// entry whose header lies is cut off as soon as the unpacked bytes pass the
// limit, never read to its end.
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
    // Looks at the bytes of an entry unpacked so far, after each chunk;
    // false, with the reason in *reason, stops the unpacking.
    using Inspector = std::function<bool(const QByteArray &unpacked, QString *reason)>;

    // The unpacked bytes of an entry; false (and bytes emptied) when the entry
    // is missing, cannot be unpacked, is larger than the limit or was stopped
    // by inspect.
    bool read(const QString &entryName, QByteArray *bytes, const Inspector &inspect = Inspector());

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

    std::unique_ptr<zip, void (*)(zip *)> m_zip;
    qint64 m_entrySizeLimit = DefaultEntrySizeLimit;
    QString m_errorString;
};

#endif // XLSXPACKAGE_H
