#ifndef CHOICEBOX_H
#define CHOICEBOX_H

#include <optional>

class QComboBox;

// Choice boxes that stand for a record value. Loading selects the entry that
// stands for the value, or none when no entry does (a value from the printer
// or a profile that the page does not offer); storing takes the value of the
// selected entry, or nothing while the box shows none, so that such a value
// is kept as the printer has it instead of being overwritten by a value that
// no entry gives.
//
// A box stands for its values either by position (entry i for first + i) or
// by the int in each entry's item data (user role).
class ChoiceBox
{
public:
    ChoiceBox() = delete;

    // Selects entry value - first, or none when there is no such entry
    // (with keepUnoffered, the entry shown stays instead). Any int is taken:
    // the index is formed without overflow.
    static void selectValue(QComboBox *box, int value, int first = 0, bool keepUnoffered = false);
    // Selects the first entry whose item data is value, or none (or, with
    // keepUnoffered, the entry shown stays).
    static void selectData(QComboBox *box, int value, bool keepUnoffered = false);

    // first + the selected index; nothing while no entry is selected.
    static std::optional<int> value(const QComboBox *box, int first = 0);
    // The selected entry's item data as an int; nothing while no entry is
    // selected.
    static std::optional<int> data(const QComboBox *box);
};

#endif // CHOICEBOX_H
