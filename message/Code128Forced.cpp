#include "message/Code128Forced.h"

#include "message/SymbolRecord.h"

#include <cstring>
#include <vector>

namespace {

// Bar and space widths of the symbol characters 0 to 105 and of Stop (106),
// bar first.
const char *const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

constexpr int kMaxBytes = 160;
constexpr int kMaxSymbolChars = 60; // data characters after the start, before the check character
constexpr int kStartA = 103;
constexpr int kStop = 106;
constexpr int kFnc4SetA = 101;
constexpr int kFnc4SetB = 100;
constexpr int kNoPath = 1 << 20;

bool isExtended(unsigned char byte)
{
    return byte >= 0x80;
}

// Value of a byte's low seven bits in set A (controls at 64-95) or set B.
int valueInSet(unsigned char byte, bool setA)
{
    const int c = byte & 0x7F;
    if (setA && c < 0x20)
        return c + 64;
    return c - 32;
}

// Data characters of set A or B. A byte from 0x80 up is its low seven bits
// with FNC4 meaning "+128": a single FNC4 shifts the next character, two in a
// row latch every following character until the next pair, and while latched
// a single FNC4 shifts one character back. Each byte is reached in the state
// that needs the fewest characters; on a tie the state is kept, so short runs
// use shifts and a latch is never followed by a shift.
void appendSetAOrB(std::vector<int> &out, const unsigned char *data, int length, bool setA)
{
    const int fnc4 = setA ? kFnc4SetA : kFnc4SetB;
    // fewest[i][latched]: characters for the bytes from i on, in that state before byte i.
    std::vector<int> fewest(2 * (length + 1), 0);
    auto at = [&](int i, int latched) -> int & { return fewest[2 * i + latched]; };
    auto costs = [&](int i, int latched, int &stay, int &change) {
        const bool shift = isExtended(data[i]) != (latched == 1);
        stay = 1 + (shift ? 1 : 0) + at(i + 1, latched);
        // Changing the latch pays off only into the state the byte itself needs.
        change = shift ? 3 + at(i + 1, 1 - latched) : kNoPath;
    };
    for (int i = length - 1; i >= 0; --i) {
        for (int latched = 0; latched < 2; ++latched) {
            int stay = 0;
            int change = 0;
            costs(i, latched, stay, change);
            at(i, latched) = change < stay ? change : stay;
        }
    }
    int latched = 0;
    for (int i = 0; i < length; ++i) {
        int stay = 0;
        int change = 0;
        costs(i, latched, stay, change);
        if (change < stay) {
            out.push_back(fnc4);
            out.push_back(fnc4);
            latched = 1 - latched;
        }
        if (isExtended(data[i]) != (latched == 1))
            out.push_back(fnc4);
        out.push_back(valueInSet(data[i], setA));
    }
}

void appendSetC(std::vector<int> &out, const unsigned char *data, int length)
{
    for (int i = 0; i + 1 < length; i += 2)
        out.push_back((data[i] - '0') * 10 + (data[i + 1] - '0'));
}

// The library's checks of options that plain Code 128 does not accept,
// with its own codes and texts, so the forced sets refuse what it refuses.
int checkOptions(zint_symbol &symbol)
{
    if (!(symbol.height >= 0.0f && symbol.height <= 2000.0f))
        return symbolSetError(symbol, ZINT_ERROR_INVALID_OPTION, "765: Height out of range (0 to 2000)");
    if (symbol.whitespace_width < 0 || symbol.whitespace_width > 100)
        return symbolSetError(symbol, ZINT_ERROR_INVALID_OPTION, "766: Whitespace width out of range (0 to 100)");
    if (symbol.border_width < 0 || symbol.border_width > 100)
        return symbolSetError(symbol, ZINT_ERROR_INVALID_OPTION, "768: Border width out of range (0 to 100)");
    if ((symbol.input_mode & 0x07) == GS1_MODE)
        return symbolSetError(symbol, ZINT_ERROR_INVALID_OPTION, "220: Selected symbology does not support GS1 mode");
    if (symbol.eci != 0)
        return symbolSetError(symbol, ZINT_ERROR_INVALID_OPTION, "217: Symbology does not support ECI switching");
    return 0;
}

// UTF-8 to Latin-1; false for a character beyond Latin-1 or broken UTF-8.
bool utf8ToLatin1(const unsigned char *source, int length, std::vector<unsigned char> &out)
{
    out.clear();
    for (int i = 0; i < length; ++i) {
        const unsigned char b = source[i];
        if (b < 0x80) {
            out.push_back(b);
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < length && (source[i + 1] & 0xC0) == 0x80) {
            out.push_back(static_cast<unsigned char>(((b & 0x03) << 6) | (source[i + 1] & 0x3F)));
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// The human-readable text as the library's Code 128 writes it: control
// characters (0x00-0x1F, 0x7F-0x9F) as spaces, 0xA0 and up as UTF-8,
// cut at a whole character when the record's text is full.
void fillText(zint_symbol &symbol, const unsigned char *data, int length)
{
    const size_t room = sizeof symbol.text - 1;
    size_t n = 0;
    for (int i = 0; i < length; ++i) {
        const unsigned char b = data[i];
        if (b >= 0xA0) {
            if (n + 2 > room)
                break;
            symbol.text[n++] = static_cast<unsigned char>(0xC0 | (b >> 6));
            symbol.text[n++] = static_cast<unsigned char>(0x80 | (b & 0x3F));
        } else {
            if (n + 1 > room)
                break;
            symbol.text[n++] = (b < 0x20 || b >= 0x7F) ? ' ' : b;
        }
    }
    symbol.text[n] = '\0';
}

void fillModules(zint_symbol &symbol, const std::vector<int> &characters)
{
    int x = 0;
    for (int value : characters) {
        bool bar = true;
        for (const char *w = kPatterns[value]; *w; ++w, bar = !bar) {
            for (int k = 0; k < *w - '0'; ++k, ++x) {
                if (bar)
                    symbol.encoded_data[0][x >> 3] |= static_cast<unsigned char>(1 << (x & 7));
            }
        }
    }
    symbol.width = x;
}

} // namespace

bool code128SetAValid(const unsigned char *data, int length)
{
    for (int i = 0; i < length; ++i) {
        if ((data[i] & 0x7F) > 0x5F)
            return false;
    }
    return true;
}

bool code128SetBValid(const unsigned char *data, int length)
{
    for (int i = 0; i < length; ++i) {
        if ((data[i] & 0x7F) < 0x20)
            return false;
    }
    return true;
}

bool code128SetCValid(const unsigned char *data, int length)
{
    if (length % 2 != 0)
        return false;
    for (int i = 0; i < length; ++i) {
        if (data[i] < '0' || data[i] > '9')
            return false;
    }
    return true;
}

int code128EncodeForced(zint_symbol &symbol, int variant, const unsigned char *source, int length)
{
    // Each encoding makes a fresh one-row symbol (no stacking onto earlier rows).
    ZBarcode_Clear(&symbol);
    if (const int refused = checkOptions(symbol))
        return refused;
    if (length == 0 && source)
        length = int(std::strlen(reinterpret_cast<const char *>(source)));
    if (!source || length <= 0)
        return symbolSetError(symbol, ZINT_ERROR_INVALID_DATA, "778: No input data");
    if (length > kMaxBytes)
        return symbolSetError(symbol, ZINT_ERROR_TOO_LONG, "340: Input too long");

    std::vector<unsigned char> bytes(source, source + length);
    bool valid = (symbol.input_mode & 0x07) != UNICODE_MODE || utf8ToLatin1(source, length, bytes);
    const unsigned char *data = bytes.data();
    const int n = int(bytes.size());
    if (valid) {
        switch (variant) {
        case SymbolVariant::Code128A: valid = code128SetAValid(data, n); break;
        case SymbolVariant::Code128B: valid = code128SetBValid(data, n); break;
        case SymbolVariant::Code128C: valid = code128SetCValid(data, n); break;
        default: valid = false; break;
        }
    }
    if (!valid)
        return symbolSetError(symbol, ZINT_ERROR_INVALID_DATA, "1020: Invalid characters in input");

    const int start = kStartA + (variant - SymbolVariant::Code128A);
    std::vector<int> characters {start};
    if (variant == SymbolVariant::Code128C)
        appendSetC(characters, data, n);
    else
        appendSetAOrB(characters, data, n, variant == SymbolVariant::Code128A);
    // Plain Code 128 counts neither the start nor the check character.
    if (int(characters.size()) - 1 > kMaxSymbolChars)
        return symbolSetError(symbol, ZINT_ERROR_TOO_LONG, "341: Input too long");

    int sum = start;
    for (size_t i = 1; i < characters.size(); ++i)
        sum += int(i) * characters[i];
    characters.push_back(sum % 103);
    characters.push_back(kStop);

    fillModules(symbol, characters);
    symbol.rows = 1;
    symbol.row_height[0] = 0.0f; // one row of the whole height, as the library leaves it
    if (symbol.height == 0.0f)
        symbol.height = 50.0f;
    fillText(symbol, data, n);
    return 0;
}
