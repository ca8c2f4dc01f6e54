#ifndef RENAMEDFONT_H
#define RENAMEDFONT_H

#include <QByteArray>
#include <QString>

// Fonts for the tests that need a family Qt does not know until the program
// registers a file of the user's font folder: an installed font under
// another family name, made at run time (no font file is kept in the tests).

// The file the test fontconfig picks for family (fc-match); empty when
// fc-match cannot be run.
QString installedFontFile(const QString &family);

// The TrueType or OpenType file at path with every name-table string that
// spells oldFamily (in the one-byte and the UTF-16BE encodings) spelt
// newFamily instead. The names are overwritten in place, so newFamily must
// be exactly as long as oldFamily; the table's check sum is left as it was,
// which neither FreeType nor fontconfig reads. Empty when the file cannot be
// read, has no name table or no such name, or the lengths differ.
QByteArray renamedFont(const QString &path, const QByteArray &oldFamily, const QByteArray &newFamily);

// "Liberation Mono" renamed "Userfont Probe1": a family no machine has, in
// a font unlike the stand-in for an unknown family (DejaVu Sans).
constexpr const char *ProbeFamily = "Userfont Probe1";
QByteArray probeFont();

#endif // RENAMEDFONT_H
