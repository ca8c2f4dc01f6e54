#ifndef TEXTPANELFIXTURE_H
#define TEXTPANELFIXTURE_H

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "UserInput.h"

#include "editor/ParentEditModule.h"
#include "editor/SetParentWidget.h"
#include "message/ComCustomBase.h"
#include "model/DevParam.h"
#include "app/VirLineEdit.h"

#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// A fresh hub (a shown plain widget as the sheet), one panel of the kind
// under test, and helpers to hand it elements and work its controls as the
// user does. Redraws of the element held are counted from the moment it was
// selected (select() itself draws).
template <class Panel>
class TextPanelFixture : public HubFixture, public UserInput
{
public:
    TextPanelFixture()
    {
        sheet.show();
        panel.setHub(hub);
    }

    // A new element of the kind, handed to the panel.
    ParentEditModule *select(int mtype)
    {
        ParentEditModule *element = addElement(mtype);
        hold(element);
        return element;
    }
    // Hands the panel element and counts its redraws from now on.
    void hold(ParentEditModule *element)
    {
        panel.setEditModule(element);
        redraws = std::make_unique<QSignalSpy>(element, &ParentEditModule::updatedPixmap);
    }
    int redrawCount() const { return redraws ? redraws->count() : 0; }
    void clearRedraws()
    {
        if (redraws)
            redraws->clear();
    }

    VirLineEdit *edit(const char *name) const { return panel.template findChild<VirLineEdit *>(QLatin1String(name)); }
    QComboBox *box(const char *name) const { return panel.template findChild<QComboBox *>(QLatin1String(name)); }

    // The printer's reply that replaces the custom bases by these
    // (name, digits) pairs.
    void replyBases(const QList<QPair<QString, QString>> &bases)
    {
        QJsonArray list;
        for (const auto &b : bases)
            list.append(QJsonObject {{"name", b.first}, {"bits", b.second}});
        hub->fromJson({{"CustomBaseList", QJsonObject {{"list", list}}}});
    }
    static ComCustomBase base(const QString &name, const QString &digits)
    {
        return ComCustomBase(name, QList<QChar>(digits.begin(), digits.end()));
    }

    // One warning per run, each the no-selection warning.
    static bool allNoSelection(const QList<MessageBox::Request> &boxes)
    {
        for (const MessageBox::Request &b : boxes) {
            if (b.kind != MessageBox::Kind::Warning || b.title != QStringLiteral("信息编辑")
                || b.text != QStringLiteral("请您选择需要编辑的模块。")
                || b.buttons != QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok))
                return false;
        }
        return true;
    }

    Panel panel;
    std::unique_ptr<QSignalSpy> redraws;
};

#endif // TEXTPANELFIXTURE_H
