#ifndef NUMBEREDITORFIXTURE_H
#define NUMBEREDITORFIXTURE_H

#include "EditorPageFixture.h"

#include "message/ComCustomBase.h"
#include "model/DevParam.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>

// A part editor whose numbers may be written in a custom base, with
// updateBarCode() counted from the start.
template <class Editor>
class NumberEditorFixture : public EditorPageFixture<Editor>
{
public:
    NumberEditorFixture() : updates(&this->page, &Editor::updateBarCode) {}

    // The printer's reply that replaces the custom bases by these
    // (name, digits) pairs.
    void replyBases(const QList<QPair<QString, QString>> &bases)
    {
        QJsonArray list;
        for (const auto &b : bases)
            list.append(QJsonObject {{"name", b.first}, {"bits", b.second}});
        this->hub->fromJson({{"CustomBaseList", QJsonObject {{"list", list}}}});
        this->hub->clearPendingChanges();
    }
    static ComCustomBase base(const QString &name, const QString &digits)
    {
        return ComCustomBase(name, QList<QChar>(digits.begin(), digits.end()));
    }

    QSignalSpy updates;
};

#endif // NUMBEREDITORFIXTURE_H
