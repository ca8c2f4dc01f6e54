/*
 * Maps a number's dec flag and custom base to a combo box's items and back. itemTexts() lays out
 * the items, itemFor() finds the current one by base name, and fill() rebuilds a box from both.
 */
#include "editor/NumberBaseChoice.h"

#include <QComboBox>
#include <QSignalBlocker>

QStringList NumberBaseChoice::itemTexts(const QList<ComCustomBase> &bases)
{
    QStringList texts {QStringLiteral("DEC")};
    for (const ComCustomBase &b : bases)
        texts << b.baseName();
    return texts;
}

int NumberBaseChoice::itemFor(bool dec, const ComCustomBase &base, const QList<ComCustomBase> &bases)
{
    if (dec)
        return 0;
    int item = 0;
    // Equal names: the later base wins.
    for (int i = 0; i < bases.size(); ++i) {
        if (bases.at(i).baseName() == base.baseName())
            item = i + 1;
    }
    return item;
}

void NumberBaseChoice::fill(QComboBox *box, bool dec, const ComCustomBase &base, const QList<ComCustomBase> &bases)
{
    // While blocked, clearing and refilling the box send none of its change signals to connected
    // slots.
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItems(itemTexts(bases));
    box->setCurrentIndex(itemFor(dec, base, bases));
}
