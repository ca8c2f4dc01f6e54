#ifndef BASE64TEXT_H
#define BASE64TEXT_H

#include <QByteArray>
#include <QString>

// Base64 text (the standard alphabet) decoded straight from the string a
// JSON value gives: a picture's "img" and a barcode's logo, up to
// megabytes each. The image library's decoder takes a byte at a time
// through a branch for every case (120 MB/s: 16 ms for the text of a logo
// of the largest size, most of what reading the logo costs), and wants
// the text as bytes first, another copy. Text of whole groups of four,
// padded or not, of the alphabet alone is decoded four characters at a
// time through a table; any other text goes to the library's decoder, so
// that the result is the library's in every case.
class Base64Text
{
public:
    // What an invalid character does (QByteArray's Base64 options).
    enum class Errors {
        Abort, // the text is refused (AbortOnBase64DecodingErrors)
        Skip,  // the character is passed over, as the library's default does
    };

    // text from index `from` on, decoded as
    // QByteArray::fromBase64Encoding(text.mid(from).toLatin1(), Base64Encoding
    // [| AbortOnBase64DecodingErrors]) decodes it, into *out. False, with
    // *out empty, where that reports an error.
    static bool decode(const QString &text, int from, Errors errors, QByteArray *out);
};

#endif // BASE64TEXT_H
