#ifndef VERTICALRESOLUTION_H
#define VERTICALRESOLUTION_H

#include <QString>
#include <QVector>

// The encoder record's vertical resolution code ("yDpi", 0..9): how densely
// the heads print across the line, and whether the printer drives them in
// its high-speed mode. The print pages list the codes, the service page's
// calculator names one, the line-speed limit and the sheet's ruler follow
// from one: all of them read this one table.
class VerticalResolution
{
public:
    VerticalResolution() = delete;

    struct Code
    {
        int code;         // "yDpi"
        const char *dpi;  // "300dpi", "150*300dpi": not translated
        const char *mode; // "(标准)", "(高速)", "(加黑)", translated by the page; nullptr: none
        int sheetDpi;     // dots per inch across the sheet, as the editor's ruler counts them
        bool highSpeed;   // doubles the highest line speed
        bool listed;      // offered in the print page's choice box
        bool model1;      // offered on printer model 1 as well
    };

    // Every code, in the order the print page lists them (unlisted codes last).
    static const QVector<Code> &codes();
    // The entry of a code; an unknown code reads as the standard 300 dpi (3).
    static const Code &of(int code);
    // "300dpi(标准)", "150*300dpi": the dpi text and the mode, translated in
    // the context of the page that shows it.
    static QString text(const Code &entry, const char *context);
    static QString text(int code, const char *context) { return text(of(code), context); }
};

#endif // VERTICALRESOLUTION_H
