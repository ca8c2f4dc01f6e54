#ifndef WIDECHECKS_H
#define WIDECHECKS_H

#include "message/ComParentTextModule.h"
#include "message/ComVarTextModule.h"

#include <QByteArray>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTextLayout>

#include <cmath>

// Elements wider than a painter draws (QPainter draws nothing past dot
// 32,767 of its device), each a run of one letter: its glyphs repeat with
// their advance, so the dots past the painter's limit are the dots a whole
// number of repeats before it.
namespace WideChecks {

// The dots of either axis a painter draws on its device: from this one on
// it draws nothing.
const int PainterLimit = 32767;

// The data file of the data-file elements below, in "config/datafile":
// 800 H in the first column of the first row.
const QString DataFile = QStringLiteral("wide.csv");
inline QByteArray dataFileBytes()
{
    return QByteArray(800, 'H') + ",x\nrow2,y\n";
}

inline QString bold(int count)
{
    return QString::fromUcs4(U"\U0001D400").repeated(count); // MATHEMATICAL BOLD CAPITAL A
}

inline QJsonArray literals(const QString &text)
{
    QJsonArray list;
    for (const QChar c : text)
        list.append(int(c.unicode()));
    return list;
}

// An element as a message file's entry holds it, and the letter it repeats.
struct Wide
{
    const char *name;
    QJsonObject element;
    QString letter;
    bool inkPast; // the text reaches past the painter's limit
};

// The three wide elements that came out black past the painter's limit (a
// text of 600 H at 100 dots, a data-file element of 800 cells at 48 dots,
// 10,240 bold A at 5 dots), and the same kinds drawn otherwise.
inline QList<Wide> wideElements()
{
    const QJsonObject dataFile {{"mtype", 7}, {"pixelSize", 48}, {"family", "DejaVu Sans"}, {"length", 800},
                                {"charSet", 1}, {"align", 1}, {"column", 0}};
    QJsonObject flushRight = dataFile;
    flushRight.insert("align", 2);
    QJsonObject inCells = dataFile;
    inCells.insert("charSet", 0);
    return {
        {"600 H at 100 dots",
         {{"mtype", 0}, {"pixelSize", 100}, {"family", "DejaVu Sans"}, {"text", QString(600, QLatin1Char('H'))}},
         "H", true},
        // 800 H of 36 dots end at dot 28,875 of its 37,600: white beyond.
        {"data-file text of 800 cells at 48 dots", dataFile, "H", false},
        {"data-file text flush right", flushRight, "H", true},
        {"data-file text in cells", inCells, "H", true},
        {"10,240 bold A at 5 dots",
         {{"mtype", 0}, {"pixelSize", 5}, {"family", "Liberation Sans"}, {"text", bold(10240)}}, bold(1), true},
        {"date/time literals in cells",
         {{"mtype", 2}, {"pixelSize", 48}, {"family", "DejaVu Sans"}, {"list", literals(QString(800, QLatin1Char('H')))}},
         "H", true},
    };
}

// The dots after which a run of one letter in font repeats exactly: the
// first of its glyphs that the line places at a whole dot; 0 for none
// among 256.
inline int repeatOf(const QFont &font, const QString &letter)
{
    QTextLayout layout(letter.repeated(256), font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e7);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return 0;
    const QVector<QPointF> positions = runs.first().positions();
    for (int i = 1; i < positions.size(); ++i) {
        if (positions.at(i).x() == std::floor(positions.at(i).x()))
            return int(positions.at(i).x());
    }
    return 0;
}

// The period of an element's text of one letter: its cell when it draws a
// letter to a cell, else the repeat of the letter in its font; 0 for an
// element that draws no text.
inline int periodOf(const ComParentModule &element, const QString &letter)
{
    const auto *text = qobject_cast<const ComParentTextModule *>(&element);
    if (!text)
        return 0;
    const auto *variable = qobject_cast<const ComVarTextModule *>(&element);
    const bool inCells = element.mtype() == ComParentModule::TimeType || (variable && variable->charSet() != 1);
    return inCells ? text->cellWidth() : repeatOf(text->font(), letter);
}

// Where a Format_Grayscale8 image past column `from` should repeat what it
// shows before it: the column a whole number of periods before x among the
// `period` columns just before `from`.
inline int sameColumn(int x, int from, int period)
{
    return x < from ? x : from - period + (x - from) % period;
}

// Each dot at or past column `from` against its sameColumn(): the first
// that differs, or an empty text.
inline QString firstDifference(const QImage &image, int from, int period)
{
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = from; x < image.width(); ++x) {
            const int same = sameColumn(x, from, period);
            if (line[x] != line[same])
                return QStringLiteral("dot (%1, %2) is %3, the same glyph's dot (%4, %2) %5")
                    .arg(x).arg(y).arg(line[x]).arg(same).arg(line[same]);
        }
    }
    return QString();
}

// Dots of a Format_Grayscale8 image at or past column `from` that are not
// white (a letter at 5 dots has none darker than mid-grey).
inline int inkFrom(const QImage &image, int from)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = from; x < image.width(); ++x)
            ink += line[x] != 255 ? 1 : 0;
    }
    return ink;
}

} // namespace WideChecks

#endif // WIDECHECKS_H
