#include "widgets/ChoiceBox.h"

#include <QComboBox>

void ChoiceBox::selectValue(QComboBox *box, int value, int first)
{
    const qint64 index = qint64(value) - first;
    box->setCurrentIndex(index >= 0 && index < box->count() ? int(index) : -1);
}

void ChoiceBox::selectData(QComboBox *box, int value)
{
    box->setCurrentIndex(box->findData(value));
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
