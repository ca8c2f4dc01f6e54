#ifndef NUMBEREDITORFIXTURE_H
#define NUMBEREDITORFIXTURE_H

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"

#include "message/ComCustomBase.h"
#include "model/DevParam.h"
#include "app/IconPushButton.h"
#include "app/VirLineEdit.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// A fresh hub and one part editor of the kind under test, with helpers to
// work its controls as the user does. updateBarCode() is counted from the
// start.
template <class Editor>
class NumberEditorFixture : public HubFixture
{
public:
    NumberEditorFixture() : updates(&editor, &Editor::updateBarCode) {}

    VirLineEdit *edit(const char *name) const { return editor.template findChild<VirLineEdit *>(QLatin1String(name)); }
    QComboBox *box(const char *name) const { return editor.template findChild<QComboBox *>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return editor.template findChild<QLabel *>(QLatin1String(name)); }
    IconPushButton *button(const char *name) const
    {
        return editor.template findChild<IconPushButton *>(QLatin1String(name));
    }
    void click(const char *name) const { emit button(name)->clicked(); }

    // The user picks item i of the combo box.
    static void activate(QComboBox *box, int i)
    {
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // The user types text into the entry and it loses the focus.
    static void confirm(VirLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        edit->setSelected(false);
    }
    static QStringList itemTexts(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // The printer's reply that replaces the custom bases by these
    // (name, digits) pairs.
    void replyBases(const QList<QPair<QString, QString>> &bases)
    {
        QJsonArray list;
        for (const auto &b : bases)
            list.append(QJsonObject {{"name", b.first}, {"bits", b.second}});
        hub->fromJson({{"CustomBaseList", QJsonObject {{"list", list}}}});
        hub->clearPendingChanges();
    }
    static ComCustomBase base(const QString &name, const QString &digits)
    {
        return ComCustomBase(name, QList<QChar>(digits.begin(), digits.end()));
    }

    // Each box the no-part warning with that text.
    static bool allRefusals(const QList<MessageBox::Request> &boxes, const QString &text)
    {
        for (const MessageBox::Request &b : boxes) {
            if (b.kind != MessageBox::Kind::Warning || b.title != QStringLiteral("信息编辑") || b.text != text
                || b.buttons != QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok))
                return false;
        }
        return !boxes.isEmpty();
    }

    Editor editor;
    QSignalSpy updates;
};

#endif // NUMBEREDITORFIXTURE_H
