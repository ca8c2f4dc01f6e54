#include "message/ColourGlyphs.h"

#include "message/FontsInForce.h"
#include "message/GlyphCoverage.h"
#include "message/TextFonts.h"

#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>
#include <QVector>

#include <algorithm>

namespace {

// The size fonts are asked at: which font has a character does not
// depend on it.
constexpr int ProbeSize = 30;

// What a family's text is drawn with, as far as colour goes: its own font,
// and the colour fonts the system falls back to for pictographs it lacks.
struct FamilyFonts
{
    QRawFont own;
    bool ownInColour = false;
    QVector<QRawFont> colourFallbacks;
};

FamilyFonts fontsOf(const QString &family)
{
    FamilyFonts fonts;
    const QFont font = askedOfTheFontsInForce(TextFonts::asked(family, ProbeSize, 0));
    fonts.own = QRawFont::fromFont(font);
    fonts.ownInColour = fonts.own.isValid() && !GlyphCoverage::coverable(fonts.own);
    // The fonts a line of this family falls back to for pictographs of
    // every kind: a face, a flag, a star, a joined sequence. The layout
    // asks the system as a line of text does.
    const QString probe = QStringLiteral("\U0001F600\U0001F1E8\U0001F1F3\u2B50\u2764\uFE0F\U0001F468\u200D\U0001F469"
                                         "\u0031\uFE0F\u20E3");
    QImage device(1, 1, QImage::Format_Grayscale8);
    QTextLayout layout(probe, font, &device);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun &run : runs) {
        const QRawFont used = run.rawFont();
        if (!used.isValid() || GlyphCoverage::coverable(used))
            continue;
        const bool known = std::any_of(fonts.colourFallbacks.cbegin(), fonts.colourFallbacks.cend(),
                                       [&used](const QRawFont &kept) {
                                           return kept.familyName() == used.familyName()
                                               && kept.styleName() == used.styleName();
                                       });
        if (!known)
            fonts.colourFallbacks.append(used);
    }
    return fonts;
}

// What the fonts of each family asked for tell of colour, as the fonts in
// force have it (foundInThisThread()).
class Families
{
public:
    bool inColour(const QString &family, uint code)
    {
        // The characters of a text are asked one after the other, of one
        // family.
        if (m_last && family == m_lastFamily)
            return inColour(*m_last, code);
        // A family Qt does not know is asked as the font standing in for
        // it: a hundred names of no font are one family to ask.
        auto standIn = m_standIns.constFind(family);
        if (standIn == m_standIns.constEnd()) {
            if (m_standIns.size() >= MaxFamiliesKept)
                m_standIns.clear();
            const TextFonts::Plan plan = TextFonts::plan(family, QString());
            standIn = m_standIns.insert(family, plan.settled ? plan.primary : family);
        }
        const QString &asked = *standIn;
        auto fonts = m_families.constFind(asked);
        if (fonts == m_families.constEnd()) {
            // A family name Qt reads as several is asked as it is: kept
            // within a bound, as a printer may name new ones in every reply.
            if (m_families.size() >= MaxFamiliesKept)
                m_families.clear();
            fonts = m_families.insert(asked, fontsOf(asked));
        }
        m_lastFamily = family;
        m_last = &*fonts;
        return inColour(*fonts, code);
    }

private:
    static bool inColour(const FamilyFonts &fonts, uint code)
    {
        if (fonts.own.isValid() && fonts.own.supportsCharacter(code))
            return fonts.ownInColour;
        for (const QRawFont &fallback : fonts.colourFallbacks) {
            if (fallback.supportsCharacter(code))
                return true;
        }
        return false;
    }

    static constexpr int MaxFamiliesKept = 1024;
    QHash<QString, QString> m_standIns; // the family asked for each family named
    QHash<QString, FamilyFonts> m_families;
    // The family asked last, and its fonts in m_families (which only grows
    // or is emptied as a family is added, which sets these anew).
    QString m_lastFamily;
    const FamilyFonts *m_last = nullptr;
};

} // namespace

bool ColourGlyphs::drawnInColour(const QString &family, uint code)
{
    return foundInThisThread<Families>().inColour(family, code);
}
