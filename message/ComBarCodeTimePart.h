#ifndef COMBARCODETIMEPART_H
#define COMBARCODETIMEPART_H

#include "message/ComBarCodePart.h"
#include "message/DateTimeSettings.h"

#include <QDateTime>
#include <QList>

// The clock shifted by whole hours, in a date/time format (token list, see
// ComDateTimeCode), with numbers in decimal or a custom base: the same
// settings and token rules as the date/time element, except that month and
// weekday names (and the month letters) come from the system locale. Its
// length is the widest text the format can give, so the human-readable text
// keeps its size while the clock runs.
//
// The barcode element creates it with itself as parent. This class formats
// the PC's clock; the editor's subclass formats the printer's clock by
// overriding now(). timeText() formats any given date and time.
class ComBarCodeTimePart : public ComBarCodePart
{
    Q_OBJECT
public:
    explicit ComBarCodeTimePart(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("TimePart"); }
    // The base's members plus "list", "offset", "dec", "CustomBase" and
    // "customFmt".
    QJsonObject toJson(bool all) override;
    // The base's members, then "list" (an array; an entry that is not a
    // number reads as 0), "offset", "dec", the object "CustomBase" and
    // "customFmt". True when any of them changed.
    bool fromJson(const QJsonObject &obj) override;

    // timeText() of now() plus offset hours.
    QString text() const override;
    int type() const override { return TimeType; }
    // maxTextLength().
    int length() const override { return maxTextLength(); }

    // The format applied to t as it is (no offset).
    QString timeText(const QDateTime &t) const;
    // The most characters the format can give: the sum of its tokens'
    // counted widths, in the mode text() writes in; 0 for an empty format.
    int maxTextLength() const;
    // The format as the editor shows it ("yyyy/MM/dd").
    QString listText() const;

    const QList<int> &list() const { return m_settings.list(); }                // "list", the format
    int offset() const { return m_settings.offset(); }                          // "offset", hours added to the clock
    bool dec() const { return m_settings.dec(); }                               // "dec", false: customBase's digits
    const ComCustomBase &customBase() const { return m_settings.customBase(); } // "CustomBase"
    QString customFmt() const { return m_settings.customFmt(); }                // "customFmt", stored only
    // The finest unit of time the format shows.
    DateTimeFormatter::RefreshLevel refreshLevel() const { return m_settings.refreshLevel(); }

    // Stores a different format, sets the changed flag, emits lengthChanged().
    void setList(const QList<int> &list);
    // Stores a different offset and sets the changed flag.
    void setOffset(int offset);
    // Stores a different mode, sets the changed flag, emits lengthChanged().
    void setDec(bool dec);
    // Copies name and digits and sets the changed flag, even for an equal
    // base; emits lengthChanged() when the length moved with it.
    void setCustomBase(const ComCustomBase &base);
    // Stores a different text; no changed flag (nothing reads it).
    void setCustomFmt(const QString &fmt);

protected:
    // The clock that text() formats: the PC's local date and time.
    virtual QDateTime now() const;

private:
    Q_DISABLE_COPY(ComBarCodeTimePart)

    DateTimeSettings m_settings {DateTimeFormatter::Names::SystemLocale};
};

#endif // COMBARCODETIMEPART_H
