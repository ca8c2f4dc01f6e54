#ifndef TEXTFONTS_H
#define TEXTFONTS_H

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

// The font a text element's text is laid out and drawn in: the one its
// family, size and spacing ask for (asked()), drawn
// glyph for glyph as Qt draws it, but set up at a new size at the cost of
// its faces, not of Qt's search through every font of the system.
//
// Qt draws a character its font lacks in the first font of a list of every
// family of the system (sorted by fontconfig for the family, its style and
// the script of the character's run) that has it, and asks fontconfig of
// each family on the way, once for each font and size it sets up: with the
// fonts an operator's PC has (some 270 families), a text of one pictograph
// cost 150 ms at each new size, and a message of a hundred texts each at a
// size of its own held the window for seconds. Which font it takes depends
// on the character, the family and the script of its run, never on the
// size: so it is found once (from ProbeSize up, a size for each script,
// where the search is made once for each family and script), kept for
// each character, and a text is handed to Qt in its family with the fonts
// its characters fall back to named before Qt's own list, in an order in
// which each character still finds its font first. Qt then finds each at
// once, at every size.
//
// For a family Qt does not know by its name it takes another font, which
// fontconfig chooses for the name and the script of the run (a Thai run
// of "NoSuchFamily" may be drawn in another font than a Latin one); that
// stand-in is asked once for each name and script, and a text whose runs
// all have the same stand-in is handed to Qt in that font, whose set-up is
// then shared by every unknown name it stands in for.
//
// A text is left in the font asked for where that could draw it otherwise:
// characters no font has (Qt searches its whole list for each, at every
// new size, whatever comes before), runs of scripts whose stand-ins differ,
// fallbacks no order serves, a family name Qt reads as several (commas,
// quotes, a foundry in brackets). Plan::settled says so; such a text's
// set-ups cost what they cost, and the message bound counts them so.
//
// Qt itself answers some characters by what it set up before (a font of a
// fallback loaded for another character may take one fontconfig says it
// lacks): a character so placed may come out in another font of the list
// than a first drawing would give it, as it does in Qt's own drawing.
//
// What each thread found is its own and is dropped when the fonts in force
// change (FontsInForce.h). Any thread.
class TextFonts
{
public:
    // How the text is drawn: as one line, or each UTF-16 unit alone in a
    // cell of its own (ComParentTextModule::drawCells()).
    enum class Layout {
        Line,
        EachCharacter,
    };

    struct Plan
    {
        // The family the text's own characters are drawn in: family, or
        // the stand-in of an unknown family.
        QString primary;
        // The families the characters primary lacks are drawn in, in the
        // order Qt is to ask them.
        QStringList fallbacks;
        // Whether the text is handed to Qt as primary with fallbacks; if
        // not, as the family asked for, set up at each size by Qt's own
        // search.
        bool settled = false;
        // Whether the family is one Qt does not know by that name, found
        // among fontconfig's stand-ins: a sort of every font of the system
        // for each such name and each script of a run.
        bool standIn = false;
        // The scripts Qt asks fonts for the text's runs in (QChar::Script, a
        // latin run's as one of no script of its own), each once; none for
        // an empty text, whose line is one of no script of its own.
        QVector<int> scripts;

        // The font request a text of this plan is drawn with, one name for
        // each set-up Qt makes of it at a size: "primary,fallback,..." or,
        // unsettled, the family asked for.
        QString request(const QString &family) const;
    };

    // The size characters' fonts are found at.
    static constexpr int ProbeSize = 30;

    // The font a text element's family, size and letter spacing ask for,
    // before any plan: unhinted, of fixed pitch, as the printer draws it.
    static QFont asked(const QString &family, int pixelSize, int letterSpace);

    static Plan plan(const QString &family, const QString &text, Layout layout = Layout::Line);
    // Whether Qt knows family by that name (and reads it as one name):
    // asked of the font database, nothing set up.
    static bool known(const QString &family);
    // The scripts of the runs of text (Plan::scripts), found without a font.
    static QVector<int> runScripts(const QString &text, Layout layout = Layout::Line);
    // The font text is drawn in: asked() of the plan's
    // primary with its fallbacks, or of family where the plan is not
    // settled.
    static QFont font(const QString &family, int pixelSize, int letterSpace, const QString &text,
                      Layout layout = Layout::Line);
};

#endif // TEXTFONTS_H
