// What a picture file from outside costs the thread that reads it: the
// largest honest file of each format (1280 x 960 of noise, which nothing
// packs; an icon of 18 bitmaps of 256 x 256), and the hostile files that
// are refused before decoding, each at its costliest: a PNG stream that
// inflates to 64 MiB under a head of 1 x 1 (refused after its row), the
// same under a head of 1280 x 960 (refused after 3.7 MB of rows, the most
// a refusal inflates), and a JPEG of the most scans allowed, taken. Then
// pictures whose metadata outweigh their pixels, which the decoder is not
// handed: a PNG of 1 x 1 carrying ten, or 999, compressed texts of 7.9 MB
// (78 KB, 7.7 MB), a PNG of 200 x 100 padded to 16 MiB by one text chunk,
// a JPEG of 200 x 100 padded to 16 MiB by comments, and one of 100,000
// empty comments (400 KB). Then pictures cut into many small pieces, each
// of which the decoder reads on its own: a PNG of 1280 x 960 whose image
// data comes in chunks of at most a byte up to 16 MiB (1.3 million), an
// icon of 48 such streams together, a JPEG of 200 x 100 padded to 16 MiB
// by restart-interval segments (2.8 million) or by restart markers (8.4
// million), all refused after the most pieces allowed; and the costliest
// taken: the largest PNG and an icon of 48 streams in the most chunks
// allowed, the largest JPEG with the most segments and restart markers
// allowed; and an icon of 48 streams each carrying a text of 340 KB, each
// handed on anew less its text.
//   judge/NAME         PictureFile reads the file and judges it
//   element/NAME       a picture element loads it: judged, decoded, reduced
//                      to one bit (refused files: judged only)
//   start-logo/NAME    the start reads its logo from it
//   window-icon/NAME   the start makes the window icon of it
//   shown/NAME         a picture element draws its shown picture anew:
//                      sampled, and where that shows none of the black
//                      the picture has (a thin line), each dot black where
//                      any pixel of its area is (AreaInk); a picture of
//                      noise, whose sampled picture keeps black, beside
// Each file is written once into a temporary working directory.
#include "BenchSupport.h"
#include "PictureBytes.h"
#include "app/StartUp.h"
#include "message/ComPictureModule.h"
#include "message/PictureFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

using namespace PictureBytes;

// An icon of 18 bitmaps of 256 x 256 at 32 bits with their masks: 1,179,648
// pixels of the 1,228,800 allowed.
QByteArray largestIcon()
{
    QList<QByteArray> bitmaps;
    for (int i = 0; i < 18; ++i)
        bitmaps << iconBitmap(256, 256, 256, 256);
    return iconFile(bitmaps);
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

void startLogo(benchmark::State &state, const QString &name, StartUp::PictureResult result)
{
    for (auto _ : state) {
        QImage logo;
        if (StartUp::readPicture(name, &logo) != result) {
            state.SkipWithError("not the result expected");
            return;
        }
    }
}

void windowIcon(benchmark::State &state, const QString &name, bool shown)
{
    for (auto _ : state) {
        const QIcon icon = StartUp::windowIcon(name);
        if (icon.isNull() == shown) {
            state.SkipWithError(shown ? "no icon" : "an icon");
            return;
        }
    }
}

// A w x h white picture whose black is its column 0, or noise.
QImage onePicture(int w, int h, bool noisy)
{
    QImage picture(w, h, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    picture.fill(0);
    quint32 seed = 92;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            if (x == 0 || (noisy && (seed >> 16) % 2))
                picture.setPixel(x, y, 1);
        }
    }
    return picture;
}

void shown(benchmark::State &state, const QImage &picture, const QSize &size)
{
    ComPictureModule element;
    element.fromJson(QJsonObject {{"img", ComPictureModule::encodeImg(picture)},
                                  {"sWidth", size.width()},
                                  {"sHeight", size.height()}});
    for (auto _ : state) {
        element.rebuild();
        if (element.image().size() != size) {
            state.SkipWithError("not drawn at its size");
            return;
        }
    }
}

// Chunks a PNG stream holds but its image data's.
int chunksBesideImageData(const QByteArray &png)
{
    int chunks = 0;
    for (int at = 8; at + 12 <= png.size();) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        chunks += png.mid(at + 4, 4) != "IDAT";
        at += 12 + length;
    }
    return chunks;
}

// Segments of a JPEG up to and with its first scan's.
int segmentsToData(const QByteArray &jpeg)
{
    int segments = 0;
    for (int at = 2; at + 4 <= jpeg.size(); ++segments) {
        if (quint8(jpeg.at(at + 1)) == 0xda)
            return segments + 1;
        at += 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
    }
    return segments;
}

// An icon of 48 grey PNG streams of 160 x 160 (1,228,800 pixels together),
// each in as many chunks as the icon's share of chunks says.
QByteArray iconInChunks(int chunksTogether)
{
    const QByteArray stream = encoded(noise(QImage::Format_Grayscale8, 160, 160), "PNG");
    QList<QByteArray> streams;
    QList<int> sides;
    for (int i = 0; i < 48; ++i) {
        streams << pngInChunks(stream, chunksTogether / 48 - chunksBesideImageData(stream));
        sides << 160;
    }
    return iconFile(streams, sides);
}

// An icon of 48 grey PNG streams of 160 x 160, each carrying a text that
// makes the icon 16 MiB: each stream is handed on less its text.
QByteArray iconOfTexts()
{
    const QByteArray stream = encoded(noise(QImage::Format_Grayscale8, 160, 160), "PNG");
    const int textBytes = int(PictureFile::MaxBytes / 48) - 16 - stream.size() - 12 - 8 - 1;
    const QByteArray text = pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(textBytes, 'x'));
    QList<QByteArray> streams;
    QList<int> sides;
    for (int i = 0; i < 48; ++i) {
        streams << withChunksAfterHead(stream, text);
        sides << 160;
    }
    return iconFile(streams, sides);
}

} // namespace

int main(int argc, char **argv)
{
    offscreenByDefault();
    QApplication app(argc, argv);
    dropDebugTraces();

    QTemporaryDir workDir;
    if (!workIn(workDir))
        return 2;
    const qint64 inflated = 64 << 20;
    if (!write("largest-16-bit.png", encoded(noise(QImage::Format_RGBA64), "PNG"))
        || !write("largest.bmp", encoded(noise(QImage::Format_ARGB32), "BMP"))
        || !write("largest.jpg", encoded(noise(QImage::Format_RGB32), "JPG", 100))
        || !write("largest.ico", largestIcon()) || !write("inflating-1x1.png", inflatingPng(1, 1, inflated))
        || !write("inflating-1280x960.png", inflatingPng(1280, 960, inflated))
        || !write("most-scans.jpg", jpegOfScans(1280, 960, PictureFile::MaxJpegScans)))
        return 2;
    const QByteArray onePixel = png(1, 1, 8, 2, QByteArray("\0\xff\xff\xff", 4));
    const QByteArray texts = zTxtChunk("Comment", 7900000);
    const QByteArray picture = encoded(noise(QImage::Format_RGB32, 200, 100), "PNG");
    const int textBytes = int(PictureFile::MaxBytes) - 1 - picture.size() - 12 - 8;
    const QByteArray text = pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + QByteArray(textBytes, 'x'));
    const QByteArray photo = encoded(noise(QImage::Format_RGB32, 200, 100), "JPG");
    const int comments = int((PictureFile::MaxBytes - photo.size() - 100) / (65533 + 4));
    const QByteArray comment = jpegSegment(0xfe, QByteArray(65533, 'x'));
    const QByteArray emptyComment = jpegSegment(0xfe, QByteArray());
    if (!write("ztxt10.png", withChunksAfterHead(onePixel, texts.repeated(10)))
        || !write("ztxt999.png", withChunksAfterHead(onePixel, texts.repeated(999)))
        || !write("text16.png", withChunksAfterHead(picture, text))
        || !write("comments16.jpg", withSegmentsAfterStart(photo, comment.repeated(comments)))
        || !write("empty-comments.jpg", withSegmentsAfterStart(photo, emptyComment.repeated(100000))))
        return 2;
    // Pieces: one-byte image data chunks of 13 bytes each, up to the bytes
    // allowed, and the most taken.
    const QByteArray grey = encoded(noise(QImage::Format_Grayscale8), "PNG");
    const QByteArray largest = encoded(noise(QImage::Format_RGBA64), "PNG");
    const int chunksIn16MiB = int((PictureFile::MaxBytes - grey.size()) / 12);
    const QByteArray interval = jpegSegment(0xdd, QByteArray(2, '\0'));
    const QByteArray largestJpeg = encoded(noise(QImage::Format_RGB32), "JPG", 100);
    const QByteArray mostSegments = withSegmentsAfterStart(
        largestJpeg, interval.repeated(PictureFile::MaxJpegSegments - segmentsToData(largestJpeg)));
    if (!write("chunks-1-byte.png", pngInChunks(grey, chunksIn16MiB))
        || !write("icon-chunks-1-byte.ico", iconInChunks(int(PictureFile::MaxBytes / 13)))
        || !write("intervals-16MiB.jpg",
                  withSegmentsAfterStart(photo, interval.repeated(int((PictureFile::MaxBytes - photo.size()) / 6))))
        || !write("restarts-16MiB.jpg",
                  withRestartMarkersAtEnd(photo, int((PictureFile::MaxBytes - photo.size()) / 2)))
        || !write("most-chunks.png",
                  pngInChunks(largest, PictureFile::MaxPngChunks - chunksBesideImageData(largest)))
        || !write("icon-most-chunks.ico", iconInChunks(PictureFile::MaxPngChunks))
        || !write("icon-texts.ico", iconOfTexts())
        || !write("most-pieces.jpg", withRestartMarkersAtEnd(mostSegments, PictureFile::MaxJpegRestarts)))
        return 2;

    using V = PictureFile::Verdict;
    const PictureFile::Formats all = PictureFile::StartFormats | PictureFile::ElementFormats;
    const struct {
        const char *name;
        V verdict;
        bool start; // also read as the start logo and the window icon
    } files[] = {
        {"largest-16-bit.png", V::Read, false},
        {"largest.bmp", V::Read, false},
        {"largest.jpg", V::Read, false},
        {"largest.ico", V::Read, false},
        {"inflating-1x1.png", V::TooMuchData, false},
        {"inflating-1280x960.png", V::TooMuchData, false},
        {"most-scans.jpg", V::Read, false},
        {"ztxt10.png", V::Read, true},
        {"ztxt999.png", V::Read, true},
        {"text16.png", V::Read, true},
        {"comments16.jpg", V::Read, false},
        {"empty-comments.jpg", V::Read, false},
        {"chunks-1-byte.png", V::TooMuchData, true},
        {"icon-chunks-1-byte.ico", V::TooMuchData, false},
        {"intervals-16MiB.jpg", V::TooMuchData, false},
        {"restarts-16MiB.jpg", V::TooMuchData, false},
        {"most-chunks.png", V::Read, true},
        {"icon-most-chunks.ico", V::Read, false},
        {"icon-texts.ico", V::Read, false},
        {"most-pieces.jpg", V::Read, false},
    };
    for (const auto &file : files) {
        const QString name = QString::fromLatin1(file.name);
        benchmark::RegisterBenchmark((std::string("judge/") + file.name).c_str(), judge, name, all, file.verdict)
            ->Unit(benchmark::kMillisecond);
        if (!name.endsWith(QLatin1String(".ico")))
            benchmark::RegisterBenchmark((std::string("element/") + file.name).c_str(), element, name,
                                         file.verdict == V::Read)
                ->Unit(benchmark::kMillisecond);
        if (file.start)
            benchmark::RegisterBenchmark((std::string("start-logo/") + file.name).c_str(), startLogo, name,
                                         file.verdict)
                ->Unit(benchmark::kMillisecond);
        if (file.start || name.endsWith(QLatin1String(".ico")))
            benchmark::RegisterBenchmark((std::string("window-icon/") + file.name).c_str(), windowIcon, name,
                                         file.verdict == V::Read)
                ->Unit(benchmark::kMillisecond);
    }
    // Sampled, each dot of these takes a white pixel beside the black column.
    const struct {
        const char *name;
        QSize pixels;
        bool noisy;
        QSize size;
    } pictures[] = {
        {"2x1200-line-at-1x300", {2, 1200}, false, {1, 300}},
        {"1280x960-line-at-640x480", {1280, 960}, false, {640, 480}},
        {"1280x960-line-at-1x1919", {1280, 960}, false, {1, 1919}},
        {"65535x18-line-at-25558x7", {65535, 18}, false, {25558, 7}},
        {"1280x960-noise-at-640x480", {1280, 960}, true, {640, 480}},
    };
    for (const auto &p : pictures)
        benchmark::RegisterBenchmark((std::string("shown/") + p.name).c_str(), shown,
                                     onePicture(p.pixels.width(), p.pixels.height(), p.noisy), p.size)
            ->Unit(benchmark::kMillisecond);
    return runBenchmarks(argc, argv);
}
