#ifndef NUMBERBASECHOICE_H
#define NUMBERBASECHOICE_H

#include "message/ComCustomBase.h"

#include <QList>
#include <QStringList>

class QComboBox;

// The number-base selector of the element panels and the barcode part
// editors: "DEC" first, then every custom base of the list by its name, in
// list order. A number is written either in decimal (its "dec" flag) or with
// the digits of the custom base it holds a copy of; it finds its item by
// the name of that copy alone, since the list may have been edited since
// the copy was taken.
//
// The list the items were made from may be replaced by the printer while
// the selector shows them, so a choice takes the base now at the item's
// position and refuses an item past the end of the current list.
class NumberBaseChoice
{
public:
    NumberBaseChoice() = delete;

    // "DEC", then each base's baseName().
    static QStringList itemTexts(const QList<ComCustomBase> &bases);
    // The item that shows a number written as dec / base: 0 ("DEC") when
    // dec is set; else 1 + the position of the last base of the list with
    // base's name; else 0, though the number stays non-decimal.
    static int itemFor(bool dec, const ComCustomBase &base, const QList<ComCustomBase> &bases);
    // Refills box with itemTexts(bases) and selects itemFor(...). The
    // model is not touched.
    static void fill(QComboBox *box, bool dec, const ComCustomBase &base, const QList<ComCustomBase> &bases);
    // Fills box from model's dec() and customBase().
    template <class Model>
    static void fill(QComboBox *box, const Model &model, const QList<ComCustomBase> &bases)
    {
        fill(box, model.dec(), model.customBase(), bases);
    }

    // Whether item names a choice of the current list: "DEC" (item 0 or
    // below) or a base at position item - 1.
    static bool isValid(int item, const QList<ComCustomBase> &bases) { return item <= bases.size(); }

    // Applies the choice of item to model: item 0 (or below) sets dec and
    // keeps the stored custom base, so that choosing the base again later
    // brings its digits back; item k clears dec and stores a copy of base
    // k - 1. An item past the end of the list applies nothing and returns
    // false.
    template <class Model>
    static bool apply(Model &model, int item, const QList<ComCustomBase> &bases)
    {
        if (!isValid(item, bases))
            return false;
        if (item < 1) {
            model.setDec(true);
        } else {
            model.setDec(false);
            model.setCustomBase(bases.at(item - 1));
        }
        return true;
    }

    // What a selector does when the user picks item: apply() to model; for
    // an item past the end of the current list, which applies nothing, box
    // is refilled from that list and shows the model's base again. True
    // when the choice was applied.
    template <class Model>
    static bool choose(QComboBox *box, Model &model, int item, const QList<ComCustomBase> &bases)
    {
        if (apply(model, item, bases))
            return true;
        fill(box, model, bases);
        return false;
    }
};

#endif // NUMBERBASECHOICE_H
