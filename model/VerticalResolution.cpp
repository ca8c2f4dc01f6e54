/*
 * Keeps the one table of vertical resolution codes and answers lookups from it: of() finds a
 * code's entry, falling back to the standard 300 dpi entry, and text() builds its label from the
 * table's untranslated dpi text and its mode, translated in the caller's context.
 */
#include "model/VerticalResolution.h"

#include <QCoreApplication>

namespace {

// The code of() falls back to; the table holds it, so the fallback is always found.
const int kStandard300 = 3;

} // namespace

const QVector<VerticalResolution::Code> &VerticalResolution::codes()
{
    static const QVector<Code> kCodes {
        {1, "300dpi", QT_TR_NOOP("(高速)"), 300, true, true, false},
        {2, "300dpi", QT_TR_NOOP("(加黑)"), 300, false, true, false},
        {3, "300dpi", QT_TR_NOOP("(标准)"), 300, false, true, true},
        {6, "150dpi", QT_TR_NOOP("(标准)"), 150, false, true, false},
        {7, "150dpi", QT_TR_NOOP("(高速)"), 150, true, true, false},
        {8, "100dpi", QT_TR_NOOP("(标准)"), 100, false, true, false},
        {9, "100dpi", QT_TR_NOOP("(高速)"), 100, true, true, false},
        // Interleaved: the ruler counts the 300 dpi of the heads.
        {4, "150*300dpi", nullptr, 300, false, true, true},
        {5, "100*300dpi", nullptr, 300, false, true, true},
        // The printer may report it; the page does not offer it.
        {0, "600dpi", QT_TR_NOOP("(标准)"), 600, false, false, false},
    };
    return kCodes;
}

const VerticalResolution::Code &VerticalResolution::of(int code)
{
    const QVector<Code> &all = codes();
    const Code *standard = nullptr;
    for (const Code &entry : all) {
        if (entry.code == code)
            return entry;
        // Noted during the same pass, so one scan serves both cases: of(42) returns code 3's
        // entry.
        if (entry.code == kStandard300)
            standard = &entry;
    }
    return *standard;
}

QString VerticalResolution::text(const Code &entry, const char *context)
{
    QString text = QString::fromLatin1(entry.dpi);
    // Interleaved codes have no mode: text(4, …) gives "150*300dpi" alone.
    if (entry.mode)
        text += QCoreApplication::translate(context, entry.mode);
    return text;
}
