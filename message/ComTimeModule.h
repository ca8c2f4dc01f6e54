#ifndef COMTIMEMODULE_H
#define COMTIMEMODULE_H

#include "message/ComParentTextModule.h"
#include "message/DateTimeSettings.h"

#include <QDateTime>
#include <QList>

// The date/time element (mtype 2): the clock shifted by whole hours, in a
// format of token ids and literal character codes (see ComDateTimeCode),
// with numbers in decimal or in a custom base. It reserves the widest text
// its format can give (maxTextLength() cells), so it keeps its size while
// the clock runs; a narrower text leaves its last cells empty.
//
// This class formats the PC's clock. The editor's subclass formats the
// printer's clock instead by overriding text(); timeText() formats any
// given date and time.
class ComTimeModule : public ComParentTextModule
{
    Q_OBJECT
public:
    explicit ComTimeModule(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("TimeModule"); }
    // The text base's members plus "list", "offset", "dec", "CustomBase" and
    // "customFmt", whatever `all` says.
    QJsonObject toJson(bool all) override;
    // The text base's members, then "list" (an array; an entry that is not a
    // number reads as 0), "offset", "dec", the object "CustomBase",
    // "customFmt", then updateSize(). A missing or mistyped member leaves its
    // field alone; sets no flag.
    bool fromJson(const QJsonObject &obj) override;
    ModuleType mtype() const override { return TimeType; }
    // The bounding box of textSize() turned by direc, truncated.
    void updateSize() override;
    // timeText() of the clock (now()) plus offset hours.
    QString text() const override;

    // The format applied to t as it is (no offset).
    QString timeText(const QDateTime &t) const;
    // The most characters the format can give: the sum of its tokens'
    // counted widths, in the mode text() writes in; 0 for an empty format.
    int maxTextLength() const;
    // Unrotated extent: maxTextLength() cells by the cell height.
    QSize textSize() const;
    // The format as the panels show it ("yyyy/MM/dd").
    QString listText() const;

    const QList<int> &list() const { return m_settings.list(); }                // "list", the format
    int offset() const { return m_settings.offset(); }                          // "offset", hours added to the clock, may be negative
    bool dec() const { return m_settings.dec(); }                               // "dec", false: customBase's digits
    const ComCustomBase &customBase() const { return m_settings.customBase(); } // "CustomBase"
    QString customFmt() const { return m_settings.customFmt(); }                // "customFmt", stored only
    // The finest unit of time the format shows.
    DateTimeFormatter::RefreshLevel refreshLevel() const { return m_settings.refreshLevel(); }

    // Stores a different format, sets the changed flag and resizes.
    void setList(const QList<int> &list);
    // Stores a different offset and sets the changed flag; the size does not depend on it.
    void setOffset(int offset);
    // Stores a different mode and sets the changed flag; resizes in any case.
    void setDec(bool dec);
    // Copies name and digits, sets the changed flag even for an equal base, resizes.
    void setCustomBase(const ComCustomBase &base);
    // Stores a different text; no changed flag (nothing reads it).
    void setCustomFmt(const QString &fmt);

protected:
    // The clock that text() formats: the PC's local date and time.
    virtual QDateTime now() const;

private:
    Q_DISABLE_COPY(ComTimeModule)

    // English month and weekday names, whatever the system language.
    DateTimeSettings m_settings {DateTimeFormatter::Names::English};
};

#endif // COMTIMEMODULE_H
