#include "message/TextFonts.h"

#include "message/FontsInForce.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>
#include <QVector>

#include <algorithm>

namespace {

constexpr int CommonScript = QChar::Script_Common;
// What the plans keep for a character no font of the list has.
constexpr int NoFont = -1;

bool isMark(uint code)
{
    const QChar::Category category = QChar::category(code);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining
        || category == QChar::Mark_Enclosing;
}

// The script of the run each UTF-16 unit of a line falls in, as Qt's layout
// finds its runs (UAX #24, as Qt reads it): a character of a script of its
// own starts a run of that script, but for a combining mark, which stays
// with its base; a character of no script of its own (common punctuation,
// digits, pictographs, marks of inherited script) is in the run before it,
// and those that open the line in the first run that follows. A line with
// no script of its own is one common run. Qt asks a font for each run's
// script, and searches the fallbacks sorted for it.
QVector<int> lineScripts(const QString &text)
{
    const int length = text.size();
    QVector<int> scripts(length, CommonScript);
    int start = 0; // of the run being read
    int end = 0;   // of what has been read
    int script = CommonScript;
    for (int i = 0; i < length; ++i, end = i) {
        uint code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < length && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        const int own = QChar::script(code);
        if (own == script || own <= CommonScript)
            continue;
        if (script <= CommonScript) {
            script = own;
            continue;
        }
        if (isMark(code))
            continue;
        std::fill(scripts.begin() + start, scripts.begin() + end, script);
        start = end;
        script = own;
    }
    std::fill(scripts.begin() + start, scripts.end(), script);
    return scripts;
}

// The script Qt asks a font for a run of: a latin run is set up as one of
// no script of its own.
int engineScript(int runScript)
{
    return runScript <= QChar::Script_Latin ? CommonScript : runScript;
}

// A character of a text: its code as a font's character map is asked for
// it (a lone surrogate as U+FFFD, as Qt reads it) and the script Qt asks a
// font for its run.
struct Character
{
    uint code = 0;
    int script = CommonScript;
};

QVector<Character> charactersOf(const QString &text, TextFonts::Layout layout)
{
    QVector<Character> characters;
    characters.reserve(text.size());
    if (layout == TextFonts::Layout::EachCharacter) {
        // Each unit alone is a run of its own script, or a common one.
        for (const QChar unit : text) {
            const uint code = unit.isSurrogate() ? uint(QChar::ReplacementCharacter) : unit.unicode();
            characters.append({code, engineScript(QChar::script(unit.unicode()))});
        }
        return characters;
    }
    const QVector<int> scripts = lineScripts(text);
    for (int i = 0; i < text.size(); ++i) {
        uint code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        else if (text.at(i).isSurrogate())
            code = QChar::ReplacementCharacter;
        characters.append({code, engineScript(scripts.at(i))});
        if (code > 0xFFFF)
            ++i;
    }
    return characters;
}

// What opens a run of script in a probe: the text's first character of
// that script; none for the common script, whose probe holds only
// characters of no script of their own.
QString openerOf(const QString &text, int script)
{
    if (script == CommonScript)
        return QString();
    for (int i = 0; i < text.size(); ++i) {
        uint code = text.at(i).unicode();
        int units = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            units = 2;
        }
        if (int(QChar::script(code)) == script)
            return text.mid(i, units);
        i += units - 1;
    }
    return QString();
}

quint64 pickKey(int script, uint code)
{
    return (quint64(uint(script)) << 32) | code;
}

// The size runs of script are probed at: a size of each script's own. Qt
// keeps a font it set up for one script's run as the font of a run of no
// script of its own too (where the font lacks the script's shaping, the
// font standing in for it): probed at one size, a run of another script
// could change which font a later probe finds.
int probeSize(int script)
{
    return TextFonts::ProbeSize + (script > CommonScript ? script : 0);
}

// A probe's font is shaped only where it must be: which font draws a
// character does not depend on its shaping, and a glyph left as the
// font's map of characters gives it is known by it.
QFont unshaped(QFont font)
{
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// A line laid out at the size of script's probes.
class Probe
{
public:
    Probe(const QString &text, const QString &family, int script)
        : m_layout(text, unshaped(askedOfTheFontsInForce(TextFonts::asked(family, probeSize(script), 0))), &m_device)
    {
        m_layout.beginLayout();
        m_layout.createLine();
        m_layout.endLayout();
    }
    Q_DISABLE_COPY(Probe)

    QList<QGlyphRun> runs() const { return m_layout.glyphRuns(); }
    QList<QGlyphRun> runs(int from, int length) const { return m_layout.glyphRuns(from, length); }

private:
    QImage m_device {1, 1, QImage::Format_Grayscale8};
    QTextLayout m_layout;
};

// A font a family's characters fall back to.
struct Face
{
    QString family;
    QRawFont font; // at ProbeSize: its character map
};

// What the text of one primary family falls back to, character by
// character.
struct Fallbacks
{
    QRawFont primary; // at ProbeSize
    QVector<Face> faces;
    QHash<quint64, int> picks; // (script, code): into faces, or NoFont
};

// A plan's text, family and layout.
struct PlanKey
{
    int layout = 0;
    QString family;
    QString text;

    bool operator==(const PlanKey &other) const
    {
        return layout == other.layout && family == other.family && text == other.text;
    }
};

uint qHash(const PlanKey &key, uint seed = 0)
{
    return ::qHash(key.text, ::qHash(key.family, seed ^ uint(key.layout)));
}

struct Found
{
    QHash<QString, bool> known;                  // family names Qt knows
    QHash<QString, QHash<int, QString>> standIns; // an unknown name's, by script; empty: none usable
    QHash<QString, Fallbacks> fallbacks;          // by primary family
    // The plans made, by layout, family and text: a text is measured,
    // judged and drawn, each asking its font.
    QHash<PlanKey, TextFonts::Plan> plans;
    qint64 plannedCharacters = 0; // of the texts planned
};

// What is kept of the names asked, and of the characters found for each
// primary font, at most: a printer that names new families in every reply
// would otherwise grow them for as long as the program runs. Past it they
// are found again (a name a message may hold costs its search anyway).
constexpr int MaxNamesKept = 4096;
constexpr int MaxPicksKept = 1 << 16;
constexpr int MaxPlansKept = 1024;
constexpr qint64 MaxPlannedCharacters = 1 << 20;

template <typename Hash>
void keepWithin(Hash &hash, int most)
{
    if (hash.size() >= most)
        hash.clear();
}

bool known(Found &found, const QString &family)
{
    auto it = found.known.constFind(family);
    if (it == found.known.constEnd()) {
        keepWithin(found.known, MaxNamesKept);
        it = found.known.insert(family, QFontDatabase().families().contains(family, Qt::CaseInsensitive));
    }
    return *it;
}

Fallbacks &fallbacksOf(Found &found, const QString &primary)
{
    auto it = found.fallbacks.find(primary);
    if (it == found.fallbacks.end()) {
        Fallbacks fallbacks;
        fallbacks.primary =
            QRawFont::fromFont(askedOfTheFontsInForce(TextFonts::asked(primary, TextFonts::ProbeSize, 0)));
        it = found.fallbacks.insert(primary, fallbacks);
    }
    return *it;
}

// The font Qt draws a run of script in for family, which it does not know:
// the one a space of such a run is drawn in (every font has a space, so
// its own is taken). Empty where that is no family Qt knows.
QString standInFor(Found &found, const QString &family, int script, const QString &opener)
{
    if (!found.standIns.contains(family))
        keepWithin(found.standIns, MaxNamesKept);
    QHash<int, QString> &byScript = found.standIns[family];
    auto it = byScript.constFind(script);
    if (it != byScript.constEnd())
        return *it;
    QString standIn;
    if (script == CommonScript || !opener.isEmpty()) {
        const QString text = opener + QLatin1Char(' ');
        const Probe probe(text, family, script);
        const QList<QGlyphRun> runs = probe.runs(text.size() - 1, 1);
        if (runs.size() == 1) {
            const QString name = runs.first().rawFont().familyName();
            if (known(found, name) && fallbacksOf(found, name).primary.supportsCharacter(uint(' ')))
                standIn = name;
        }
    }
    byScript.insert(script, standIn);
    return standIn;
}

int faceIndex(Fallbacks &fallbacks, const QRawFont &font)
{
    const QString family = font.familyName();
    for (int i = 0; i < fallbacks.faces.size(); ++i) {
        if (fallbacks.faces.at(i).family == family)
            return i;
    }
    fallbacks.faces.append({family, font});
    return fallbacks.faces.size() - 1;
}

QString codeText(uint code)
{
    return QString::fromUcs4(&code, 1);
}

// Finds which font each of codes, in a run of script, falls back to from
// primary, laid out after opener (a joiner after a space of the
// primary's: it takes the font of a character before it that fell back):
// the fallback of the runs that drew its glyph where only one did; the
// few others by the run it lies in.
void probe(Fallbacks &fallbacks, const QString &primary, int script, const QString &opener,
           const QVector<uint> &codes)
{
    QString text = opener;
    QVector<int> at;
    for (const uint code : codes) {
        if (code == 0x200C || code == 0x200D)
            text += QLatin1Char(' ');
        at.append(text.size());
        text += codeText(code);
    }
    const Probe laid(text, primary, script);
    QHash<int, QSet<quint32>> drawnBy; // the glyphs each fallback drew
    for (const QGlyphRun &run : laid.runs()) {
        const QRawFont font = run.rawFont();
        if (font.familyName().compare(primary, Qt::CaseInsensitive) == 0)
            continue;
        QSet<quint32> &glyphs = drawnBy[faceIndex(fallbacks, font)];
        for (const quint32 glyph : run.glyphIndexes())
            glyphs.insert(glyph);
    }
    for (int k = 0; k < codes.size(); ++k) {
        const uint code = codes.at(k);
        // The fallbacks that have it, and those of them that drew its
        // glyph: one that drew it is the one, none that has it none. (A
        // font's map of characters is not always what fontconfig says it
        // holds: one that has it may not be the one Qt took; and two may
        // draw one glyph of the same number.)
        int pick = NoFont;
        int having = 0;
        int drew = 0;
        for (auto it = drawnBy.cbegin(); it != drawnBy.cend(); ++it) {
            const QRawFont &font = fallbacks.faces.at(it.key()).font;
            if (!font.supportsCharacter(code))
                continue;
            ++having;
            if (it->contains(font.glyphIndexesForString(codeText(code)).value(0))) {
                pick = it.key();
                ++drew;
            }
        }
        if (having == 0 || drew == 1) {
            fallbacks.picks.insert(pickKey(script, code), having == 0 ? NoFont : pick);
            continue;
        }
        pick = NoFont;
        for (const QGlyphRun &run : laid.runs(at.at(k), code > 0xFFFF ? 2 : 1)) {
            const QRawFont font = run.rawFont();
            if (font.familyName().compare(primary, Qt::CaseInsensitive) != 0 && font.supportsCharacter(code)) {
                pick = faceIndex(fallbacks, font);
                break;
            }
        }
        fallbacks.picks.insert(pickKey(script, code), pick);
    }
}

// Whether the family name is read by Qt as one name.
bool oneName(const QString &family)
{
    return !family.contains(QLatin1Char(',')) && !family.contains(QLatin1Char('"'))
        && !family.contains(QLatin1Char('\'')) && !family.contains(QLatin1Char('['));
}

QVector<int> scriptsOf(const QVector<Character> &characters)
{
    QVector<int> scripts;
    for (const Character &c : characters) {
        if (!scripts.contains(c.script))
            scripts.append(c.script);
    }
    return scripts;
}

TextFonts::Plan planOf(Found &found, const QString &family, const QString &text, TextFonts::Layout layout)
{
    TextFonts::Plan plan;
    const QVector<Character> characters = charactersOf(text, layout);
    plan.scripts = scriptsOf(characters);
    plan.standIn = !oneName(family) || !known(found, family);
    if (!oneName(family))
        return plan;
    // The primary: the family, or the one stand-in of every run.
    if (!plan.standIn) {
        plan.primary = family;
    } else {
        const QVector<int> scripts = characters.isEmpty() ? QVector<int> {CommonScript} : plan.scripts;
        for (const int script : scripts) {
            const QString standIn = standInFor(found, family, script, openerOf(text, script));
            if (standIn.isEmpty() || (!plan.primary.isEmpty() && standIn != plan.primary))
                return plan;
            plan.primary = standIn;
        }
    }
    Fallbacks &fallbacks = fallbacksOf(found, plan.primary);
    // The characters the primary lacks (the line separators Qt never looks
    // for in another font), each found once.
    keepWithin(fallbacks.picks, MaxPicksKept - int(characters.size()));
    QVector<Character> missing;
    QMap<int, QVector<uint>> unknown; // by script, probed in their order
    QSet<quint64> asked;
    for (const Character &c : characters) {
        if (c.code == QChar::LineSeparator || c.code == QChar::ParagraphSeparator || c.code == '\n' || c.code == '\r'
            || fallbacks.primary.supportsCharacter(c.code))
            continue;
        missing.append(c);
        const quint64 key = pickKey(c.script, c.code);
        if (!fallbacks.picks.contains(key) && !asked.contains(key)) {
            asked.insert(key);
            unknown[c.script].append(c.code);
        }
    }
    for (auto it = unknown.cbegin(); it != unknown.cend(); ++it) {
        const QString opener = openerOf(text, it.key());
        if (it.key() != CommonScript && opener.isEmpty())
            return plan;
        probe(fallbacks, plan.primary, it.key(), opener, *it);
    }
    // The fallbacks the text needs, ordered so that each character finds
    // its own before any other that has it: after[a] holds the faces that
    // must come after face a.
    QVector<int> used;
    for (const Character &c : qAsConst(missing)) {
        const int pick = fallbacks.picks.value(pickKey(c.script, c.code), NoFont);
        if (pick == NoFont)
            return plan; // Qt searches its whole list for it at every size
        if (!used.contains(pick))
            used.append(pick);
    }
    const int count = used.size();
    QVector<QVector<bool>> after(count, QVector<bool>(count, false));
    for (const Character &c : qAsConst(missing)) {
        const int own = used.indexOf(fallbacks.picks.value(pickKey(c.script, c.code)));
        for (int other = 0; other < count; ++other) {
            if (other != own && fallbacks.faces.at(used.at(other)).font.supportsCharacter(c.code))
                after[own][other] = true;
        }
    }
    QVector<bool> placed(count, false);
    for (int n = 0; n < count; ++n) {
        int next = -1;
        for (int a = 0; a < count && next < 0; ++a) {
            if (placed.at(a))
                continue;
            bool free = true;
            for (int b = 0; b < count && free; ++b)
                free = placed.at(b) || !after.at(b).at(a);
            if (free)
                next = a;
        }
        if (next < 0) {
            plan.fallbacks.clear();
            return plan;
        }
        placed[next] = true;
        plan.fallbacks.append(fallbacks.faces.at(used.at(next)).family);
    }
    plan.settled = true;
    return plan;
}

} // namespace

QFont TextFonts::asked(const QString &family, int pixelSize, int letterSpace)
{
    QFont f;
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setFixedPitch(true);
    f.setFamily(family);
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpace);
    f.setPixelSize(pixelSize);
    return f;
}

QString TextFonts::Plan::request(const QString &family) const
{
    if (!settled)
        return family;
    return (QStringList {primary} + fallbacks).join(QLatin1Char(','));
}

TextFonts::Plan TextFonts::plan(const QString &family, const QString &text, Layout layout)
{
    Found &found = foundInThisThread<Found>();
    const PlanKey key {int(layout), family, text};
    const auto kept = found.plans.constFind(key);
    if (kept != found.plans.constEnd())
        return *kept;
    const Plan made = planOf(found, family, text, layout);
    // As many texts as a few messages hold, kept whole.
    if (found.plans.size() >= MaxPlansKept || found.plannedCharacters + text.size() > MaxPlannedCharacters) {
        found.plans.clear();
        found.plannedCharacters = 0;
    }
    found.plans.insert(key, made);
    found.plannedCharacters += text.size();
    return made;
}

bool TextFonts::known(const QString &family)
{
    return oneName(family) && ::known(foundInThisThread<Found>(), family);
}

QVector<int> TextFonts::runScripts(const QString &text, Layout layout)
{
    return scriptsOf(charactersOf(text, layout));
}

QFont TextFonts::font(const QString &family, int pixelSize, int letterSpace, const QString &text, Layout layout)
{
    const Plan planned = plan(family, text, layout);
    if (!planned.settled)
        return TextFonts::asked(family, pixelSize, letterSpace);
    QFont font = TextFonts::asked(planned.primary, pixelSize, letterSpace);
    if (!planned.fallbacks.isEmpty())
        font.setFamilies(QStringList {planned.primary} + planned.fallbacks);
    return font;
}
