#ifndef DATETIMEFORMATTER_H
#define DATETIMEFORMATTER_H

#include <QDateTime>
#include <QList>
#include <QString>

class ComCustomBase;

// Turns a date/time format (token list, see ComDateTimeCode) into the text
// of a given date and time, and counts the widest text the format can give,
// which sizes an element so that it keeps its size while the clock runs.
// The date/time element and the barcode date/time part both format through
// it; neither the clock nor any widget is involved here.
//
// Numbers are written in decimal, or with the digits of a custom base when
// dec is false and the base has at least two digit characters. Month and
// weekday names are English ("Jan", "Mon") whatever the system language,
// unless Names::SystemLocale is asked for. The code tokens read
// ComDateTimeCode::instance() at each call, so an edited table shows at the
// next repaint; formats without code tokens never touch it.
//
// The formatter keeps a pointer to the base: build it where it is used,
// e.g. DateTimeFormatter(m_dec, m_customBase).text(m_list, t).
class DateTimeFormatter
{
public:
    // Where month and weekday names come from.
    enum class Names {
        English,     // en_US short form, on any system (date/time element)
        SystemLocale // QLocale::system() short form (barcode date/time part)
    };

    // The finest unit of time a format shows, i.e. how often its text can change.
    enum class RefreshLevel { Seconds = 0, Minutes = 1, Hours = 2, Days = 3 };

    DateTimeFormatter(bool dec, const ComCustomBase &base, Names names = Names::English);

    // True when numbers are written in the custom base.
    bool isCustom() const { return m_base != nullptr; }

    // The format applied to t: each token's text, each literal as the
    // character of the low 16 bits of its code (年 stays 年).
    QString text(const QList<int> &format, const QDateTime &t) const;
    QString tokenText(int id, const QDateTime &t) const;

    // The sum of the counted widths of format, 0 for an empty one. A token's
    // counted width is the widest text it can give (decimal "WN" counts 2,
    // "JlDate" 3; in a custom base the digits of the token's maximum); names
    // and codes count 3 whatever their length, a literal 1.
    int maxTextLength(const QList<int> &format) const;
    int tokenWidth(int id) const;

    static RefreshLevel refreshLevel(const QList<int> &format);

    // t moved by whole hours (negative goes back), across days, months and years.
    static QDateTime shifted(const QDateTime &t, int offsetHours);

private:
    QString numberText(int id, int value) const;

    const ComCustomBase *m_base = nullptr; // null in decimal mode
    Names m_names = Names::English;
};

#endif // DATETIMEFORMATTER_H
