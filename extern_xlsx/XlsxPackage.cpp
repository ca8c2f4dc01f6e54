/*
 * Opens a workbook's zip container read-only through libzip and unpacks named entries under a byte
 * limit. read() and inspect() both go through unpack(), which checks the header's size and then
 * streams the entry in 64 KiB chunks, counting the bytes that really come out. Each failure
 * records its reason through fail(), and each successful open or unpacking clears it.
 */
#include "XlsxPackage.h"

#include <QFile>

#include <zip.h>

namespace {

// Bytes asked of the decompressor at a time: small enough that an entry
// going over the limit is stopped within one chunk of it.
constexpr zip_uint64_t ChunkSize = 64 * 1024;

using ZipFile = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

// Copies libzip's message for the code into a QString before the error struct is released.
QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

} // namespace

// zip_discard is the deleter, so dropping the archive never writes to the file.
XlsxPackage::XlsxPackage()
    : m_zip(nullptr, &zip_discard)
{
}

XlsxPackage::~XlsxPackage() = default;

bool XlsxPackage::open(const QString &fileName)
{
    // The old archive is dropped first, so a failed open leaves none open.
    close();
    int code = ZIP_ER_OK;
    zip_t *archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return fail(QStringLiteral("Cannot open %1: %2").arg(fileName, zipErrorText(code)));
    m_zip.reset(archive);
    m_errorString.clear();
    return true;
}

void XlsxPackage::close()
{
    m_zip.reset();
}

qint64 XlsxPackage::locate(const QString &entryName) const
{
    if (!m_zip)
        return -1;
    return zip_name_locate(m_zip.get(), entryName.toUtf8().constData(), ZIP_FL_NOCASE);
}

bool XlsxPackage::contains(const QString &entryName) const
{
    return locate(entryName) >= 0;
}

bool XlsxPackage::read(const QString &entryName, QByteArray *bytes)
{
    // The bytes are handed over only after the whole entry came out, so a failure partway leaves
    // bytes empty rather than partial.
    bytes->clear();
    QByteArray result;
    const bool read = unpack(entryName, [&result](const QByteArray &chunk, QString *) {
        result.append(chunk);
        return true;
    });
    if (read)
        *bytes = result;
    return read;
}

bool XlsxPackage::inspect(const QString &entryName, const Inspector &inspect)
{
    return unpack(entryName, inspect);
}

bool XlsxPackage::unpack(const QString &entryName, const Inspector &take)
{
    const qint64 index = locate(entryName);
    if (index < 0)
        return fail(QStringLiteral("The workbook has no entry %1").arg(entryName));

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_zip.get(), zip_uint64_t(index), 0, &stat) != 0)
        return fail(QStringLiteral("Cannot read the entry %1: %2")
                        .arg(entryName, QString::fromLocal8Bit(zip_strerror(m_zip.get()))));
    const auto limit = zip_uint64_t(m_entrySizeLimit);
    const QString tooLarge = QStringLiteral("The entry %1 is larger than %2 bytes").arg(entryName).arg(limit);
    // The header's size is trusted only when stat marks it valid; otherwise the loop's count is
    // the only bound.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit)
        return fail(tooLarge);

    ZipFile file(zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0), &zip_fclose);
    if (!file)
        return fail(QStringLiteral("Cannot unpack the entry %1: %2")
                        .arg(entryName, QString::fromLocal8Bit(zip_strerror(m_zip.get()))));

    // The header's size is only a claim: count what really comes out.
    QByteArray chunk(int(ChunkSize), Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk.data(), ChunkSize);
        if (n < 0)
            return fail(QStringLiteral("Cannot unpack the entry %1: %2")
                            .arg(entryName, QString::fromLocal8Bit(zip_file_strerror(file.get()))));
        if (n == 0)
            break;
        // Counted before take sees the chunk: with the default 64 MiB limit, 1024 full chunks
        // reach exactly the limit and pass, and the 1025th is refused.
        total += zip_uint64_t(n);
        if (total > limit)
            return fail(tooLarge);
        QString reason;
        // fromRawData wraps the buffer without copying, and the next zip_fread overwrites it, so
        // take must copy whatever it keeps.
        if (!take(QByteArray::fromRawData(chunk.constData(), int(n)), &reason))
            return fail(reason);
    }
    m_errorString.clear();
    return true;
}

// Returns false so callers can return its result directly.
bool XlsxPackage::fail(const QString &reason)
{
    m_errorString = reason;
    return false;
}
