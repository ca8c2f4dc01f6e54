/*
 * Decodes Base64 from a QString. A fast path looks each UTF-16 unit up in a 128-entry table built
 * at compile time and packs four 6-bit values into three bytes. Text it refuses goes to
 * QByteArray::fromBase64Encoding, so the result matches the library's. Trailing padding is trimmed
 * only for the fast path; the fallback gets the untrimmed text from `from` on.
 */
#include "message/Base64Text.h"

#include <array>

namespace {

// Its high bits survive the OR into `invalid`, so one check after the loops catches any character
// outside the alphabet.
constexpr quint8 NotBase64 = 0xFF;

constexpr std::array<quint8, 128> alphabet()
{
    std::array<quint8, 128> table {};
    for (auto &value : table)
        value = NotBase64;
    // Values follow the standard order: A–Z give 0–25, a–z 26–51, 0–9 52–61, '+' 62 and '/' 63.
    int value = 0;
    for (char c = 'A'; c <= 'Z'; ++c)
        table[size_t(c)] = quint8(value++);
    for (char c = 'a'; c <= 'z'; ++c)
        table[size_t(c)] = quint8(value++);
    for (char c = '0'; c <= '9'; ++c)
        table[size_t(c)] = quint8(value++);
    table[size_t('+')] = quint8(value++);
    table[size_t('/')] = quint8(value);
    return table;
}

constexpr std::array<quint8, 128> Alphabet = alphabet();

quint32 valueOf(ushort c)
{
    // A unit of 128 or more is never in the alphabet.
    return c < 128 ? Alphabet[c] : NotBase64;
}

// Decodes n characters of the alphabet alone (n a multiple of 4 but for
// the last group, which holds 2 or 3); false at the first other character.
bool decodeAlphabet(const ushort *in, int n, QByteArray *out)
{
    const int whole = n / 4;
    const int rest = n % 4;
    // One leftover character carries 6 bits, less than a byte, so the fast path refuses it and the
    // library decides.
    if (rest == 1)
        return false;
    // For n = 10: two whole groups give 6 bytes, and a rest of 2 gives 1 more, 7 in all.
    QByteArray bytes(whole * 3 + (rest ? rest - 1 : 0), Qt::Uninitialized);
    auto *o = reinterpret_cast<uchar *>(bytes.data());
    quint32 invalid = 0;
    for (int i = 0; i < whole; ++i, in += 4, o += 3) {
        const quint32 a = valueOf(in[0]);
        const quint32 b = valueOf(in[1]);
        const quint32 c = valueOf(in[2]);
        const quint32 d = valueOf(in[3]);
        // Every value of the alphabet fits in 6 bits; NotBase64 does not.
        invalid |= a | b | c | d;
        const quint32 group = (a << 18) | (b << 12) | (c << 6) | d;
        o[0] = uchar(group >> 16);
        o[1] = uchar(group >> 8);
        o[2] = uchar(group);
    }
    if (rest) {
        quint32 group = 0;
        for (int i = 0; i < rest; ++i) {
            const quint32 v = valueOf(in[i]);
            invalid |= v;
            // Leftover values take the same bit places as in a full group: 2 values give 12 bits,
            // one byte; 3 give 18 bits, two bytes.
            group |= v << (18 - 6 * i);
        }
        o[0] = uchar(group >> 16);
        if (rest == 3)
            o[1] = uchar(group >> 8);
    }
    // *out is written only when every value fitted in 6 bits.
    if (invalid & ~quint32(0x3F))
        return false;
    *out = bytes;
    return true;
}

} // namespace

bool Base64Text::decode(const QString &text, int from, Errors errors, QByteArray *out)
{
    out->clear();
    // A `from` past the end leaves n at 0, which decodes to an empty array and returns true.
    from = qBound(0, from, text.size());
    const ushort *in = text.utf16() + from;
    int n = text.size() - from;
    // Padding: the text of whole groups ends in at most two "=".
    if (n % 4 == 0 && n > 0 && in[n - 1] == u'=')
        n -= (in[n - 2] == u'=') ? 2 : 1;
    if (decodeAlphabet(in, n, out))
        return true;
    // Only reached when the fast path refused; Skip makes the library drop invalid characters.
    const QByteArray::Base64Options options = errors == Errors::Abort
        ? QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors
        : QByteArray::Base64Encoding;
    const auto decoded = QByteArray::fromBase64Encoding(text.mid(from).toLatin1(), options);
    // On failure *out stays as cleared above.
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return false;
    *out = decoded.decoded;
    return true;
}
