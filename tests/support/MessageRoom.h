#ifndef MESSAGEROOM_H
#define MESSAGEROOM_H

#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "message/ComMesg.h"
#include "message/ComTextModule.h"
#include "message/ElementLimits.h"
#include "message/MessageLimits.h"
#include "model/JsonText.h"
#include "model/TextMarks.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>

// What the open message may take yet before its bounds, counted as opening
// its file counts it (MessageLimits), and texts that fill it up to a room
// of the test's choosing. Elements are added by the fixture's own add(),
// which makes an element of a kind on the open message.
namespace MessageRoom {

using Add = std::function<ParentEditModule *(int mtype)>;

inline QJsonArray entriesOf(const EditMesg *mesg)
{
    return const_cast<EditMesg *>(mesg)->toJson(true).value(QStringLiteral("modules")).toArray();
}

// Elements made from entries as a message file makes them.
inline void addEntries(const Add &add, const QJsonArray &entries)
{
    for (const QJsonValue &value : entries) {
        ParentEditModule *element = add(value.toObject().value(QStringLiteral("mtype")).toInt());
        element->module()->fromJson(value.toObject());
        element->updatePixmap(false);
    }
}

// The characters the message may take yet, as the bound on all its strings
// counts them (MessageLimits::marksFit()).
inline int charactersLeft(const EditMesg *mesg)
{
    const QJsonArray entries = entriesOf(mesg);
    const auto fits = [&entries](int characters) {
        QJsonArray probe = entries;
        for (; characters > 0; characters -= TextMarks::MaxLength)
            probe.append(QJsonObject {{"text", QString(std::min(characters, TextMarks::MaxLength), QLatin1Char('i'))}});
        return MessageLimits::marksFit(probe, nullptr);
    };
    int fitting = -1;
    int past = MessageLimits::MaxCharactersInMessage + 1;
    while (past - fitting > 1) {
        const int middle = (fitting + past) / 2;
        (fits(middle) ? fitting : past) = middle;
    }
    return fitting;
}

// Texts of narrow letters at the smallest size, in a font of no name,
// until the message may take exactly `left` characters more.
inline void leaveCharacters(const Add &add, const EditMesg *mesg, int left)
{
    for (int more = charactersLeft(mesg) - left; more > 0; more -= 10000) {
        addEntries(add, {QJsonObject {{"mtype", 0},
                                      {"pixelSize", 5},
                                      {"family", ""},
                                      {"text", QString(std::min(more, 10000), QLatin1Char('i'))}}});
    }
}

// `count` ideographs from the count-th after U+4E00 on, each its own.
inline QString ideographs(int first, int count)
{
    QString text;
    for (int k = 0; k < count; ++k)
        text.append(QChar(0x4E00 + first + k));
    return text;
}

// Texts at pixelSize in the default font, of count ideographs from the
// first-th on, 300 a text (a line of a label, within the sheet's width).
inline QJsonArray ideographTexts(int first, int count, int pixelSize)
{
    constexpr int PerText = 300;
    QJsonArray texts;
    for (int done = 0; done < count; done += PerText) {
        const int length = std::min(count - done, PerText);
        texts.append(QJsonObject {{"mtype", 0}, {"pixelSize", pixelSize}, {"text", ideographs(first + done, length)}});
    }
    return texts;
}

// The new glyphs at pixelSize (ideographs the message does not draw yet)
// that the message may take yet, as the bound on the glyphs its texts draw
// counts them (MessageLimits::newGlyphsFit()). Probed with ideographs from
// U+7E00 on: fewer than 8,000 fit there.
inline int glyphsLeft(const EditMesg *mesg, int pixelSize)
{
    const QJsonArray entries = entriesOf(mesg);
    const auto fits = [&entries, pixelSize](int glyphs) {
        QJsonArray probe = entries;
        for (const QJsonValue &text : ideographTexts(0x3000, glyphs, pixelSize))
            probe.append(text);
        return MessageLimits::newGlyphsFit(probe, nullptr);
    };
    int fitting = 0;
    int past = 1;
    while (fits(past))
        fitting = past, past *= 2;
    while (past - fitting > 1) {
        const int middle = (fitting + past) / 2;
        (fits(middle) ? fitting : past) = middle;
    }
    return fitting;
}

// Texts at pixelSize of ideographs from the first-th on, each its own,
// until the message may take exactly `left` new glyphs of that size more.
inline void leaveGlyphs(const Add &add, const EditMesg *mesg, int first, int left, int pixelSize)
{
    addEntries(add, ideographTexts(first, glyphsLeft(mesg, pixelSize) - left, pixelSize));
}

// The dots the message's elements may take yet to draw, the glyph sets of
// its barcodes' fonts included.
inline qint64 dotsLeft(const EditMesg *mesg)
{
    MessageLimits sum;
    sum.addEntries(entriesOf(mesg), nullptr);
    for (ParentEditModule *element : mesg->modules())
        sum.add(*element->module(), nullptr);
    return MessageLimits::MaxImagePixels - sum.pixels();
}

// Texts of large letters at 600 dots until the message may take between
// `least` dots and that plus one such letter's more.
inline void leaveDots(const Add &add, const EditMesg *mesg, qint64 least)
{
    const QJsonObject large {{"mtype", 0}, {"pixelSize", 600}, {"family", ""}};
    ComTextModule letter;
    letter.fromJson(large);
    letter.setText(QStringLiteral("W"));
    const qint64 perLetter = MessageLimits::imagePixels(letter);
    // Each text at most as wide as the widest sheet.
    const int perText = int(ElementLimits::MaxImagePixels / perLetter);
    for (qint64 letters = (dotsLeft(mesg) - least) / perLetter; letters > 0; letters -= perText) {
        QJsonObject text = large;
        text.insert("text", QString(int(std::min<qint64>(letters, perText)), QLatin1Char('W')));
        addEntries(add, {text});
    }
}

// The bytes the open message's file may take yet before reading refuses
// it as too large (64 MiB), as the file under the message's name counts them.
inline qint64 fileBytesLeft(const EditMesg *mesg)
{
    qint64 size = 0;
    isWrittenWithinBudget(QJsonObject {{"Mesg", const_cast<EditMesg *>(mesg)->toJson(true)}},
                          QJsonDocument::Indented, ComMesg::messageFileBudget(), &size, nullptr);
    return ComMesg::messageFileBudget().maxBytes - size;
}

// A logo as the program writes it, a 24-bit BMP in Base64: 72 characters
// and 2,400 for each row of 600 dots; of the largest size (600 rows),
// 1,440,072.
inline QString logoText(int rows = ElementLimits::MaxLogoSide)
{
    QImage logo(ElementLimits::MaxLogoSide, rows, QImage::Format_RGB32);
    logo.fill(Qt::darkCyan);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "BMP");
    return QString::fromLatin1(bmp.toBase64());
}

// A QR Code of one digit at level H under a logo of that text.
inline QJsonObject logoEntry(const QString &logo)
{
    const QJsonObject settings {{"symbol", 58}, {"option_1", 4}, {"text", "1"}, {"qrlogo", 1}, {"logo_image", logo}};
    return {{"mtype", 5},
            {"BarCode", settings},
            {"part", QJsonArray {QJsonObject {{"type", 0}, {"index", 1}, {"text", "1"}}}}};
}

// QR Codes with logos of the largest size, then one with a logo of fewer
// rows, until the message's file may take between `least` bytes and that
// plus 4 KB more (a QR Code's members and a row of a logo).
inline void leaveFileBytes(const Add &add, const EditMesg *mesg, qint64 least)
{
    const QString largest = logoText();
    const qint64 before = fileBytesLeft(mesg);
    addEntries(add, {logoEntry(largest)});
    const qint64 perLogo = before - fileBytesLeft(mesg);
    const qint64 more = (fileBytesLeft(mesg) - least) / perLogo;
    QJsonArray logos;
    for (qint64 i = 0; i < more; ++i)
        logos.append(logoEntry(largest));
    addEntries(add, logos);
    // The members beside the logo's text, and a row of it.
    const qint64 members = perLogo - largest.size();
    constexpr qint64 PerRow = 2400;
    const qint64 rows = (fileBytesLeft(mesg) - least - members - 72) / PerRow;
    if (rows > 0)
        addEntries(add, {logoEntry(logoText(int(rows)))});
}

} // namespace MessageRoom

#endif // MESSAGEROOM_H
