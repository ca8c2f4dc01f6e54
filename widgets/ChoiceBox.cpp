/*
 * Maps record values to combo box entries and back, by position from a first value or by item
 * data. Both selectors share one index check, and both readers give nothing while no entry is
 * selected.
 */
#include "widgets/ChoiceBox.h"

#include <QComboBox>

namespace {

void selectIndex(QComboBox *box, qint64 index, bool keepUnoffered)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(int(index));
    else if (!keepUnoffered)
        box->setCurrentIndex(-1);
}

} // namespace

void ChoiceBox::selectValue(QComboBox *box, int value, int first, bool keepUnoffered)
{
    // Widening to qint64 keeps value - first from overflowing: INT_MIN with first 1 stays
    // negative, so it selects no entry.
    selectIndex(box, qint64(value) - first, keepUnoffered);
}

void ChoiceBox::selectData(QComboBox *box, int value, bool keepUnoffered)
{
    selectIndex(box, box->findData(value), keepUnoffered);
}

std::optional<int> ChoiceBox::value(const QComboBox *box, int first)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentIndex() + first;
}

std::optional<int> ChoiceBox::data(const QComboBox *box)
{
    if (box->currentIndex() < 0)
        return std::nullopt;
    return box->currentData().toInt();
}
