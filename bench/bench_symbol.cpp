// Our encode-and-raster (one byte per pixel, module scale 5) against the
// library's own ZBarcode_Encode_and_Buffer (RGB, 2 pixels per module at scale
// 1, so scale 2.5) for the symbols a printer label typically carries, with
// the human-readable text shown on both sides or hidden on both.
//
// Heights: our linear heights are pixels, the library's are modules that it
// draws 5 pixels high at this scale, so the library gets a fifth of ours and
// both images have bars of the same size. The "pixels" counter gives each
// side's image size.
#include "message/SymbolRecord.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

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

void ourRaster(benchmark::State &state, const Case &c, bool showText)
{
    const auto *data = reinterpret_cast<const unsigned char *>(c.data.data());
    const int length = int(c.data.size());
    long long pixels = 0;
    for (auto _ : state) {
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
        if (symbolEncodeAndBuffer(*rec, data, length, 0) != 0) {
            state.SkipWithError(rec->zint->errtxt);
            return;
        }
        benchmark::DoNotOptimize(rec->bitmap.get());
        pixels = (long long)rec->bitmapWidth * rec->bitmapHeight;
    }
    state.counters["pixels"] = double(pixels);
}

void libraryRaster(benchmark::State &state, const Case &c, bool showText)
{
    const auto *data = reinterpret_cast<const unsigned char *>(c.data.data());
    const int length = int(c.data.size());
    long long pixels = 0;
    for (auto _ : state) {
        ZintSymbolPtr symbol(ZBarcode_Create());
        symbol->symbology = c.symbology;
        symbol->height = kOurHeight / (2 * kLibraryScale);
        symbol->show_hrt = showText ? 1 : 0;
        symbol->scale = kLibraryScale;
        if (ZBarcode_Encode_and_Buffer(symbol.get(), data, length, 0) != 0) {
            state.SkipWithError(symbol->errtxt);
            return;
        }
        benchmark::DoNotOptimize(symbol->bitmap);
        pixels = (long long)symbol->bitmap_width * symbol->bitmap_height;
    }
    state.counters["pixels"] = double(pixels);
}

} // namespace

int main(int argc, char **argv)
{
    for (const Case &c : kCases) {
        for (bool showText : {true, false}) {
            const std::string suffix = std::string("/") + c.name + (showText ? "/text" : "/notext");
            benchmark::RegisterBenchmark(("ours" + suffix).c_str(), ourRaster, c, showText);
            benchmark::RegisterBenchmark(("library" + suffix).c_str(), libraryRaster, c, showText);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
