#ifndef USERINPUT_H
#define USERINPUT_H

#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <QTest>

// The user's hand on a panel's or page's controls, for the fixtures that
// work them.
struct UserInput
{
    // The user picks item i of the choice box.
    static void activate(QComboBox *box, int i)
    {
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // The user picks the item with that text.
    static void activate(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text, Qt::MatchExactly);
        QVERIFY2(i >= 0, qPrintable(text));
        activate(box, i);
    }
    // The user types text over what the entry holds and it loses the
    // focus. Typed, not set: a number entry confirms only what the
    // operator typed (NumberEntry).
    static void type(QLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        if (text.isEmpty())
            edit->del();
        else
            edit->insert(text);
    }
    static void confirm(VirLineEdit *edit, const QString &text)
    {
        type(edit, text);
        edit->setSelected(false);
    }
    static QStringList itemTexts(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
};

#endif // USERINPUT_H
