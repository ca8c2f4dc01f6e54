#ifndef JSONTEXT_H
#define JSONTEXT_H

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

// The one way JSON text from outside becomes a document: printer frames,
// profile files and message files all come through here.
//
// It is QJsonDocument::fromJson with a screening pass in front. Qt's parser
// leaks the earlier value of a member name that appears twice in one object
// when that value is a non-empty array or object, so a peer or a file could
// make the program grow without bound. The screen reads the text with a SAX
// reader (RapidJSON, iterative, so nesting depth costs no stack) and refuses:
//   - an object that names one member twice (names compared after their
//     escapes are decoded, so "a" and "\u0061" are the same name);
//   - text that is not strict JSON: the screen has to read a text to its end
//     to vouch for it, so the few loose forms Qt's parser lets through
//     ("1.", ".5", raw control characters in strings, a lone high surrogate
//     escape) are refused with everything else the screen cannot read.
// A refused text gives what malformed text gives: a null document and an
// error (QJsonParseError::IllegalValue at the offset where the screen
// stopped). A UTF-8 byte order mark in front is passed over, as Qt does.
// Everything else is Qt's: a text the screen accepts is parsed by
// QJsonDocument::fromJson, which still refuses what it refuses today (a
// top-level scalar, invalid UTF-8, too deep nesting, ...).
QJsonDocument parseJsonText(const QByteArray &text, QJsonParseError *error = nullptr);

// Largest JSON file read at all: far beyond any profile or message file the
// program writes (pictures and logos are bounded), far below what parsing it
// could fail on. A larger file is treated as unreadable.
constexpr qint64 MaxJsonFileSize = 64 * 1024 * 1024;

#endif // JSONTEXT_H
