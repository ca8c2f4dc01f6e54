// What a picture file from outside costs the thread that reads it: the
// largest honest file of each format (1280 x 960 of noise, which nothing
// packs; an icon of 18 bitmaps of 256 x 256), and the hostile files that
// are refused before decoding, each at its costliest: a PNG stream that
// inflates to 64 MiB under a head of 1 x 1 (refused after its row), the
// same under a head of 1280 x 960 (refused after 3.7 MB of rows, the most
// a refusal inflates), and a JPEG of the most scans allowed, taken.
//   judge/NAME         PictureFile reads the file and judges it
//   element/NAME       a picture element loads it: judged, decoded, reduced
//                      to one bit (refused files: judged only)
//   window-icon/NAME   the start makes the window icon of it
// Each file is written once into a temporary working directory.
#include "BenchSupport.h"
#include "app/StartUp.h"
#include "message/ComPictureModule.h"
#include "message/PictureFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

namespace {

QImage noise(QImage::Format format, int width = 1280, int height = 960)
{
    QImage image(width, height, format);
    QRandomGenerator random(63);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int i = 0; i < image.bytesPerLine() / 4; ++i)
            line[i] = random.generate();
    }
    return image;
}

QByteArray encoded(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    return writer.write(image) ? bytes : QByteArray();
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, Qt::Uninitialized);
    const QByteArray covered = type + data;
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(covered.constData()), uInt(covered.size()))),
                          crc.data());
    return chunk + crc;
}

// An 8-bit RGB PNG announcing width x height whose stream inflates to 64 MiB.
QByteArray inflatingPng(quint32 width, quint32 height)
{
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(width, header.data());
    qToBigEndian<quint32>(height, header.data() + 4);
    header[8] = 8;
    header[9] = 2;
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
        + pngChunk("IDAT", qCompress(QByteArray(64 << 20, '\0'), 9).mid(4)) + pngChunk("IEND", QByteArray());
}

// An icon of 18 bitmaps of 256 x 256 at 32 bits with their masks.
QByteArray largestIcon()
{
    const int count = 18;
    QByteArray icon(6, '\0');
    qToLittleEndian<quint16>(1, icon.data() + 2);
    qToLittleEndian<quint16>(count, icon.data() + 4);
    char info[40] = {};
    qToLittleEndian<quint32>(40, info);
    qToLittleEndian<qint32>(256, info + 4);
    qToLittleEndian<qint32>(512, info + 8);
    qToLittleEndian<quint16>(1, info + 12);
    qToLittleEndian<quint16>(32, info + 14);
    const QImage pixels = noise(QImage::Format_ARGB32, 256, 256);
    const QByteArray bitmap = QByteArray(info, int(sizeof info))
        + QByteArray(reinterpret_cast<const char *>(pixels.constBits()), int(pixels.sizeInBytes()))
        + QByteArray(32 * 256, '\0');
    QByteArray entries;
    for (int i = 0; i < count; ++i) {
        QByteArray entry(16, '\0');
        qToLittleEndian<quint16>(1, entry.data() + 4);
        qToLittleEndian<quint16>(32, entry.data() + 6);
        qToLittleEndian<quint32>(quint32(bitmap.size()), entry.data() + 8);
        qToLittleEndian<quint32>(quint32(6 + 16 * count + i * bitmap.size()), entry.data() + 12);
        entries += entry;
    }
    icon += entries;
    for (int i = 0; i < count; ++i)
        icon += bitmap;
    return icon;
}

// A grey 1280 x 960 progressive JPEG of the most scans allowed: its DC scan,
// then one AC scan over and over, runs of empty blocks over the whole
// picture (19,200 blocks: a run of 16,384 and one of 2,816).
QByteArray jpegOfMostScans()
{
    const auto segment = [](quint8 marker, const QByteArray &data) {
        QByteArray length(2, Qt::Uninitialized);
        qToBigEndian<quint16>(quint16(data.size() + 2), length.data());
        return QByteArray(1, '\xff') + char(marker) + length + data;
    };
    QByteArray jpeg("\xff\xd8", 2);
    jpeg += segment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\1'));
    jpeg += segment(0xc2, QByteArray::fromHex("0803c0050001011100"));
    // DC: one code "0" for no difference; AC: end-of-block runs 0x00 ..
    // 0xE0, each a 4-bit code of its own number.
    jpeg += segment(0xc4, QByteArray::fromHex("00" "01000000000000000000000000000000" "00"));
    jpeg += segment(0xc4, QByteArray::fromHex("10" "000000" "0f" "000000000000000000000000" "00102030405060708090a0b0c0d0e0"));
    jpeg += segment(0xda, QByteArray::fromHex("010100000000")) + QByteArray(19200 / 8, '\0');
    // Coefficients 1 to 63: a run of 2^14 (code 1110, 14 bits 0), a run of
    // 2,816 = 2^11 + 768 (code 1011, 11 bits 01100000000), padded with ones.
    const QByteArray scan = segment(0xda, QByteArray::fromHex("010100013f00")) + QByteArray::fromHex("e0002d807f");
    for (int i = 1; i < PictureFile::MaxJpegScans; ++i)
        jpeg += scan;
    return jpeg + QByteArray("\xff\xd9", 2);
}

bool write(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    return !bytes.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

void judge(benchmark::State &state, const QString &name, PictureFile::Formats formats, PictureFile::Verdict verdict)
{
    for (auto _ : state) {
        PictureFile file(formats);
        if (file.read(name) != verdict) {
            state.SkipWithError("not the verdict expected");
            return;
        }
    }
}

void element(benchmark::State &state, const QString &name, bool taken)
{
    for (auto _ : state) {
        ComPictureModule picture;
        if (picture.load(name) != taken) {
            state.SkipWithError(taken ? "refused" : "taken");
            return;
        }
    }
}

void windowIcon(benchmark::State &state, const QString &name)
{
    for (auto _ : state) {
        const QIcon icon = StartUp::windowIcon(name);
        if (icon.isNull()) {
            state.SkipWithError("no icon");
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();

    QTemporaryDir workDir;
    if (!workDir.isValid() || !QDir::setCurrent(workDir.path()))
        return 2;
    if (!write("largest-16-bit.png", encoded(noise(QImage::Format_RGBA64), "PNG"))
        || !write("largest.bmp", encoded(noise(QImage::Format_ARGB32), "BMP"))
        || !write("largest.jpg", encoded(noise(QImage::Format_RGB32), "JPG", 100))
        || !write("largest.ico", largestIcon()) || !write("inflating-1x1.png", inflatingPng(1, 1))
        || !write("inflating-1280x960.png", inflatingPng(1280, 960)) || !write("most-scans.jpg", jpegOfMostScans()))
        return 2;

    using V = PictureFile::Verdict;
    const PictureFile::Formats all = PictureFile::StartFormats | PictureFile::ElementFormats;
    const struct {
        const char *name;
        V verdict;
    } files[] = {
        {"largest-16-bit.png", V::Read},       {"largest.bmp", V::Read},
        {"largest.jpg", V::Read},              {"largest.ico", V::Read},
        {"inflating-1x1.png", V::TooMuchData}, {"inflating-1280x960.png", V::TooMuchData},
        {"most-scans.jpg", V::Read},
    };
    for (const auto &file : files) {
        const QString name = QString::fromLatin1(file.name);
        benchmark::RegisterBenchmark((std::string("judge/") + file.name).c_str(), judge, name, all, file.verdict)
            ->Unit(benchmark::kMillisecond);
        if (!name.endsWith(QLatin1String(".ico")))
            benchmark::RegisterBenchmark((std::string("element/") + file.name).c_str(), element, name,
                                         file.verdict == V::Read)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("window-icon/largest.ico", windowIcon, QStringLiteral("largest.ico"))
        ->Unit(benchmark::kMillisecond);
    return runBenchmarks(argc, argv);
}
