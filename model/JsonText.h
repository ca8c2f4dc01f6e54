#ifndef JSONTEXT_H
#define JSONTEXT_H

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLatin1String>
#include <QString>
#include <QVector>

class QIODevice;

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
// *fault (may be null) says why a refused text was refused, in the words an
// operator reads in a box or the event log: what was wrong and the byte
// where, counted from 1 (the opening quote of a name met twice, the bracket
// one level too deep, the first byte of a number), "名称 "text" 在同一对象中出现两次
// (第 75 字节)", "嵌套过深 (最多 1024 层) (第 1161 字节)", or the last byte of a
// text cut short, "文件不完整: 在第 262144 字节之后中断"; a member name shown
// in it shows control and format characters as "?"; empty for a text that
// is read.
QJsonDocument parseJsonText(const QByteArray &text, QJsonParseError *error = nullptr, QString *fault = nullptr);

// Largest JSON file read at all: far beyond any profile or message file the
// program writes (pictures and logos are bounded), far below what parsing it
// could fail on. A larger file is treated as unreadable.
constexpr qint64 MaxJsonFileSize = 64 * 1024 * 1024;

// What reading a JSON file may take, for a file whose size says little about
// what reading it costs: of a message file's 64 MiB, pictures in Base64 cost
// next to nothing a byte to read, and text a second for 60 MB (parsed twice,
// turned into UTF-16 and counted character by character before its first
// bound is seen), numbers and names several seconds for as many. The file is
// counted as it is read, and reading stops where it passes a bound.
struct JsonBudget
{
    // A member whose string value holds a picture as text (Base64), where
    // an entry of the kind that reads it holds it (see entries).
    struct Picture
    {
        QLatin1String name; // the member's name
        qint64 maxLength;   // bytes of its value once the escapes are read
        int maxCount;       // values of this name that may be that long
        // The entry's member whose object holds it; empty: the entry itself.
        QLatin1String within = QLatin1String();
        double kind = 0; // the entry's kind (its kindName member) that reads it
    };

    // The whole file; a larger one is not read at all.
    qint64 maxBytes = MaxJsonFileSize;
    // Member names and values: each name, each number, string, literal,
    // object and array once.
    qint64 maxTokens = 0;
    // Bytes of the file but the pictures' values: names, values, punctuation
    // and white space. A picture's value longer than its maxLength, one
    // more than its maxCount or one past maxPictureBytes, or one anywhere
    // but in an entry of its kind, counts here (no room is kept for text
    // that nothing decodes). A picture's value may take twice its
    // maxLength in the file: a writer may escape each "/" of Base64.
    qint64 maxPlainBytes = 0;
    // The values taken as pictures, all of them together, once their
    // escapes are read.
    qint64 maxPictureBytes = MaxJsonFileSize;
    QVector<Picture> pictures;
    // Where pictures are: the entries are the objects of the array that
    // these names lead to from the top object, each of the kind its member
    // kindName says (a number; one that has none, or another kind, holds no
    // picture). An entry's pictures are taken as such at first and counted
    // as plain bytes once the entry ends without the kind that reads them,
    // so a file reads no further than one entry's pictures past its bound.
    // Without entries, a value of a picture's name is one at any depth.
    QVector<QLatin1String> entries;
    QLatin1String kindName;
};

// The JSON text of in, read from its position to its end, within budget,
// screened as parseJsonText() screens it and then parsed by Qt. Reading
// stops as soon as the text passes a bound of budget, whatever follows:
// the document is then null, *reason (may be null) says which bound, and
// *text (may be null) is left null. Otherwise *text receives the whole text
// and the document and *error are what parseJsonText() gives for it
// (*reason empty). A device that fails to read gives a null document, a
// null *text and an empty *reason. Text refused for its form, by the screen
// or by Qt, leaves *reason empty and says why in *fault (may be null), as
// parseJsonText() says it; so does a device that fails to read.
QJsonDocument readJsonText(QIODevice &in, const JsonBudget &budget, QByteArray *text, QJsonParseError *error,
                           QString *reason, QString *fault = nullptr);

// Whether readJsonText() would read QJsonDocument(root).toJson(format) to
// its end within budget and screen it whole: false, with the reason in
// *reason (may be null), for a text that passes a bound (the reason
// readJsonText() gives) or is no JSON the screen reads (where it stops).
// For a writer that must never leave a file its reader refuses. Qt's parser
// is not run, and the text is judged without writing the values budget
// takes as pictures: each is written empty, which reading takes as a
// picture as well, and its length is added to the size (a value Qt's
// writer would escape, or one reading would not take as a picture, is
// written whole). At the 64 MiB of a message file of logos, writing it
// whole takes 100 to 300 ms and reading it 100 more; this, 20 to 40.
// *size (may be null) receives the size of the text written whole.
bool isWrittenWithinBudget(const QJsonObject &root, QJsonDocument::JsonFormat format, const JsonBudget &budget,
                           qint64 *size, QString *reason);

#endif // JSONTEXT_H
