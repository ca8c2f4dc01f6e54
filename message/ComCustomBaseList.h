#ifndef COMCUSTOMBASELIST_H
#define COMCUSTOMBASELIST_H

#include "message/ComCustomBase.h"
#include "model/ComJsonFile.h"

// The custom number bases the user has defined, offered by the base pickers
// of the editor. Kept in CustomBaseList.json and exchanged with the printer
// as "CustomBaseList": {"list": [{"name": ..., "bits": ...}, ...]}.
// Elements hold copies of a base, so editing the list leaves them alone.
class ComCustomBaseList : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComCustomBaseList(QObject *parent = nullptr);

    QString name() const override; // "CustomBaseList"
    // Any non-empty object replaces the whole list and counts as a change,
    // even when the list read equals the held one; sets no flag. Nothing is
    // read while the list is marked for the next request. A list
    // with a base whose name or digits stack more combining marks on a
    // character than TextMarks allows is refused whole, received or stored:
    // the list held stays (false), and the refusal is logged. Elements
    // draw the digits, and the pages and pickers show the names.
    bool fromJson(const QJsonObject &obj) override;
    // {"list": [...]} when all is true or the list is marked changed, else {}.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    const QList<ComCustomBase> &list() const;

protected:
    JsonField<QList<ComCustomBase>> m_list;

private:
    Q_DISABLE_COPY(ComCustomBaseList)
};

#endif // COMCUSTOMBASELIST_H
