#ifndef FONTFAMILY_H
#define FONTFAMILY_H

#include <QByteArray>
#include <QString>

// The family name a font file gives itself, read from its "name" table, as
// a printer reports the families of its font files. Reads TrueType and
// OpenType files and the first font of a collection (.ttc); prefers the
// Windows name in US English, then any Windows name, then a Macintosh Roman
// or Unicode one. Empty when the bytes are no such font or hold no family
// name; every offset is checked against the bytes.
namespace FontFamily {

QString read(const QByteArray &font);

} // namespace FontFamily

#endif // FONTFAMILY_H
