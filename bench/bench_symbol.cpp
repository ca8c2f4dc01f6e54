// Our encode-and-raster (one byte per pixel, module scale 5) against the
// library's own ZBarcode_Encode_and_Buffer (RGB, 2 pixels per module at scale
// 1, so scale 2.5) for the symbols a printer label typically carries, with
// the human-readable text shown on both sides or hidden on both.
//
// Heights: our linear heights are pixels, the library's are modules that it
// draws 5 pixels high at this scale, so the library gets a fifth of ours and
// both images have bars of the same size. The "pixels" counter gives each
// side's image size.
//
// The allocator's thresholds are fixed before anything runs: with glibc's
// defaults, whether the library's bitmap buffer comes from the heap or
// from a fresh mmap (page faults on every call) depends on what was freed
// before, so the same call measured anywhere between microseconds and a
// millisecond and the printed ratio said nothing. Each side also runs once
// untimed before its measurement. "library-encode" times the library's
// encoding alone, without its bitmap.
#include "BenchSupport.h"

#include "message/SymbolRecord.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <malloc.h>

namespace {

struct Case
{
    const char *name;
    int symbology;
    std::string data;
};

const std::string kUrl = "https://example.com/products/batch?id=1234567890"; // 50 bytes

const Case kCases[] = {
    {"Code128", BARCODE_CODE128, "000000"},
    {"QRCode", BARCODE_QRCODE, kUrl},
    {"DataMatrix", BARCODE_DATAMATRIX, kUrl},
    {"EAN13", BARCODE_EANX, "123456789012"},
};

constexpr float kOurScale = 5.0f;
constexpr float kLibraryScale = 2.5f;
constexpr float kOurHeight = 100.0f; // pixels
constexpr int kGlyphWidth = 16;
constexpr int kGlyphHeight = 24;

// A glyph table of the size a 30-pixel font gives, with a pattern in every
// glyph so that drawing it costs what real glyphs cost.
std::vector<unsigned char> makeGlyphs()
{
    const int stride = (kGlyphWidth + 7) / 8;
    std::vector<unsigned char> table(size_t(95 * kGlyphHeight * stride + 1), 0);
    for (int code = 0; code < 95; ++code) {
        for (int r = 0; r < kGlyphHeight; ++r) {
            for (int k = 0; k < kGlyphWidth; ++k) {
                if ((r + k + code) % 3 == 0)
                    table[size_t((code * kGlyphHeight + r) * stride + k / 8)] |= 0x80 >> (k % 8);
            }
        }
    }
    return table;
}

const std::vector<unsigned char> &glyphs()
{
    static const std::vector<unsigned char> table = makeGlyphs();
    return table;
}

// One encode-and-raster of ours; false, with the state skipped, on an error.
bool ourOnce(benchmark::State &state, const Case &c, bool showText, long long &pixels)
{
    std::unique_ptr<SymbolRecord> rec = SymbolRecord::create();
    symbolSetSymbology(*rec, c.symbology);
    rec->zint->height = kOurHeight;
    rec->zint->show_hrt = showText ? 1 : 0;
    rec->moduleScale = kOurScale;
    rec->stretch = 1;
    rec->letterSpacing = 8;
    rec->glyphData = glyphs().data();
    rec->glyphWidth = kGlyphWidth;
    rec->glyphHeight = kGlyphHeight;
    if (symbolEncodeAndBuffer(*rec, reinterpret_cast<const unsigned char *>(c.data.data()), int(c.data.size()), 0)
        != 0) {
        state.SkipWithError(rec->zint->errtxt);
        return false;
    }
    benchmark::DoNotOptimize(rec->bitmap.get());
    pixels = (long long)rec->bitmapWidth * rec->bitmapHeight;
    return true;
}

void ourRaster(benchmark::State &state, const Case &c, bool showText)
{
    long long pixels = 0;
    if (!ourOnce(state, c, showText, pixels)) // warm-up, untimed
        return;
    for (auto _ : state) {
        if (!ourOnce(state, c, showText, pixels))
            return;
    }
    state.counters["pixels"] = double(pixels);
}

enum class LibraryStep { EncodeAndBuffer, EncodeOnly };

// One call of the library; false, with the state skipped, on an error.
bool libraryOnce(benchmark::State &state, const Case &c, bool showText, LibraryStep step, long long &pixels)
{
    const auto *data = reinterpret_cast<const unsigned char *>(c.data.data());
    const int length = int(c.data.size());
    ZintSymbolPtr symbol(ZBarcode_Create());
    symbol->symbology = c.symbology;
    symbol->height = kOurHeight / (2 * kLibraryScale);
    symbol->show_hrt = showText ? 1 : 0;
    symbol->scale = kLibraryScale;
    const int error = step == LibraryStep::EncodeOnly ? ZBarcode_Encode(symbol.get(), data, length)
                                                      : ZBarcode_Encode_and_Buffer(symbol.get(), data, length, 0);
    if (error != 0) {
        state.SkipWithError(symbol->errtxt);
        return false;
    }
    benchmark::DoNotOptimize(symbol->bitmap);
    benchmark::DoNotOptimize(symbol->encoded_data);
    pixels = (long long)symbol->bitmap_width * symbol->bitmap_height;
    return true;
}

void libraryRaster(benchmark::State &state, const Case &c, bool showText, LibraryStep step)
{
    long long pixels = 0;
    if (!libraryOnce(state, c, showText, step, pixels)) // warm-up, untimed
        return;
    for (auto _ : state) {
        if (!libraryOnce(state, c, showText, step, pixels))
            return;
    }
    if (step == LibraryStep::EncodeAndBuffer)
        state.counters["pixels"] = double(pixels);
}

} // namespace

int main(int argc, char **argv)
{
    // Fixed thresholds (which also stop glibc from moving them as blocks
    // are freed): every buffer of these sizes comes from the heap, and the
    // heap's top is not given back between calls.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    for (const Case &c : kCases) {
        for (bool showText : {true, false}) {
            const std::string suffix = std::string("/") + c.name + (showText ? "/text" : "/notext");
            benchmark::RegisterBenchmark(("ours" + suffix).c_str(), ourRaster, c, showText);
            benchmark::RegisterBenchmark(("library" + suffix).c_str(), libraryRaster, c, showText,
                                         LibraryStep::EncodeAndBuffer);
            benchmark::RegisterBenchmark(("library-encode" + suffix).c_str(), libraryRaster, c, showText,
                                         LibraryStep::EncodeOnly);
        }
    }
    return runBenchmarks(argc, argv);
}
