#ifndef MESSAGEFILES_H
#define MESSAGEFILES_H

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>

// Message files made text by text for the tests and the benchmark of
// reading them: the largest one a message may be, in the worst escaping a
// writer may choose, and the hostile ones the fuzz findings brought. Each
// is the text of a file {"Mesg": {"fileName": ..., "modules": ...}}.
namespace MessageFiles {

// The JSON text of value, indented as the program writes it, with every
// character of every name and string escaped as \uXXXX (one beyond the
// Basic Multilingual Plane as a surrogate pair, 12 bytes), but the values
// of pictures ("img", "logo_image"), which are Base64 and keep their
// characters, each "/" escaped as "\/".
QByteArray escaped(const QJsonValue &value);

// The entries of the largest message the bounds accept, each as its
// element writes it (toJson(true)): MessageLimits::MaxElements elements,
// as many QR Codes as the logo pixels a message may decode hold logos of
// the largest size (600 x 600, as a 24-bit BMP of noise, 1.4 MB in
// Base64), six, the first four of the most digits one holds (7,089),
// pictures of noise of the pixels left (two of 1280 x 960 and one of 1280 x
// 562), a barcode with a part of each kind and seven in all, and texts of
// characters beyond the Basic Multilingual Plane holding together as many
// characters as MessageLimits::marksFit() lets the message hold, extra
// more.
QJsonArray largestEntries(int extra = 0);

// {"Mesg": {"fileName": fileName, "modules": entries}} as escaped() writes it.
QByteArray file(const QString &fileName, const QJsonArray &entries);

// `count` picture elements, each holding picture (its "img") shown at
// scale, or, unless shown, at a size of 0 x 0 dots: decoded all the same.
QJsonArray pictures(int count, const QImage &picture, double scale = 1.0, bool shown = true);

// `count` QR Codes of the data "1", each holding logo as a BMP (its
// "logo_image", Base64), each of its own part index.
QJsonArray logos(int count, const QImage &logo);

// {"Mesg": {"fileName": fileName, "modules": entries}} as the program writes
// it (indented, nothing escaped that need not be).
QByteArray plainFile(const QString &fileName, const QJsonArray &entries);

// A message file of one text and then entries of an unknown kind (mtype
// 99), each with a "logo_image" of `each` letters "A" (a barcode's logo, in
// length), as many as make the file `total` bytes long: text that no element
// reads.
QByteArray unknownKinds(const QString &fileName, qint64 total, int each);

// A message file of one text of one letter under `tags` tag characters
// (U+E0020 to U+E007E in turn, 4 bytes each), written as UTF-8: the fuzz
// findings' tags63.msg holds 15,700,000 (63 MB).
QByteArray tags(const QString &fileName, int tags);

// The entries without the barcodes' copies of their data ("text" under
// "BarCode"), which a random-number or date/time part changes as it is read.
QJsonArray withoutDataCopies(const QJsonArray &entries);

} // namespace MessageFiles

#endif // MESSAGEFILES_H
