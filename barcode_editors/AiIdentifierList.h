#ifndef AIIDENTIFIERLIST_H
#define AIIDENTIFIERLIST_H

#include <QString>
#include <QVariant>

class ComBarCodePart;

// The GS1 application identifiers a part editor offers, and the rules by
// which its identifier row picks one for a part. A part keeps its identifier
// as its marker: the digits without brackets.
//
// Items, in the order of the editor's choice box (text, data):
//   0 "GTIN" "01", 1 "EXP" "17", 2 "BATCH" "10", 3 "PRO" "11", 4 "SN" "21",
//   5 the new item ("新增"), whose data starts as the text "18" and becomes
//     the integer of every identifier the user types that no item carries.
// The new item's data belongs to one list, that is to one editor, for as
// long as the program runs; it is neither stored nor shared.
//
// Item data compares as text: an integer compares as its decimal digits, so
// a marker "240" finds a new item holding 240, and "0240" finds nothing.
class AiIdentifierList
{
public:
    // What the identifier typed into the row's entry asks for.
    enum class Action {
        Keep,          // the new item already carries it: nothing changes
        Select,        // make the item `index` the current one
        NewIdentifier, // the new item took it; the change handling runs again
    };
    struct Step
    {
        Action action = Action::Keep;
        int index = 0;
    };

    static constexpr int NewItem = 5; // index of the new item
    static constexpr int Count = 6;

    // newItemText: the new item's (translated) text, by which it is told apart.
    explicit AiIdentifierList(const QString &newItemText = QStringLiteral("新增"));

    QString text(int index) const;
    // As the choice box holds it: a text, or an integer for a new item that
    // took a typed identifier.
    QVariant data(int index) const;
    QString dataText(int index) const;
    // Told by the item's text, as the item's data can be anything.
    bool isNewItem(int index) const;

    // The first item whose data text equals the marker exactly; -1 none.
    int indexOfMarker(const QString &marker) const;
    // Where loading a part puts the choice: the marker's item, or the first
    // one ("GTIN") for an empty marker or one no item carries.
    int loadIndex(const QString &marker) const;

    // Gives the part the data of item `index` as its marker when it differs
    // (the part then emits markerChanged() and marks itself changed). True
    // when it did: the editor then reports the barcode changed.
    bool applyTo(int index, ComBarCodePart &part) const;

    // The identifier typed into the entry, read as a decimal integer v (0
    // for text that is no number):
    //  - v < 2 (1, 01, 0, negative, no number) selects item 0;
    //  - an item whose data text equals the typed text exactly is selected,
    //    unless it is the new item, which keeps everything as it is;
    //  - otherwise the new item takes v as its data (leading zeros go:
    //    0240 gives 240) and NewIdentifier is returned.
    // No check of the digit count nor of the GS1 list of identifiers.
    Step build(const QString &typed);

private:
    QString m_newItemText;
    QVariant m_newItemData = QStringLiteral("18");
};

#endif // AIIDENTIFIERLIST_H
