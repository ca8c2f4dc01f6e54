/*
 * Keeps the five fixed identifiers in a constant table and the new item's data in one member.
 * text() and data() read either one by index, indexOfMarker() and loadIndex() turn a part's marker
 * back into an index, and applyTo() writes an item's data into a part. build() turns typed text
 * into a Step for the row to carry out. Only build() changes state, and only the new item's data.
 */
#include "barcode_editors/AiIdentifierList.h"

#include "message/ComBarCodePart.h"

#include <array>

namespace {

struct FixedItem
{
    const char *text;
    const char *data;
};

// Indexed 0 to 4, one short of Count: the new item at index 5 is served from the members, so the
// table has no entry for it.
const std::array<FixedItem, AiIdentifierList::NewItem> kFixedItems {{
    {"GTIN", "01"},
    {"EXP", "17"},
    {"BATCH", "10"},
    {"PRO", "11"},
    {"SN", "21"},
}};

// Bounds every table read; NewItem passes this test too, so text() and data() check for it first.
bool isItem(int index)
{
    return index >= 0 && index < AiIdentifierList::Count;
}

} // namespace

AiIdentifierList::AiIdentifierList(const QString &newItemText)
    : m_newItemText(newItemText)
{
}

QString AiIdentifierList::text(int index) const
{
    if (index == NewItem)
        return m_newItemText;
    return isItem(index) ? QString::fromLatin1(kFixedItems[index].text) : QString();
}

QVariant AiIdentifierList::data(int index) const
{
    if (index == NewItem)
        return m_newItemData;
    return isItem(index) ? QVariant(QString::fromLatin1(kFixedItems[index].data)) : QVariant();
}

QString AiIdentifierList::dataText(int index) const
{
    return data(index).toString();
}

bool AiIdentifierList::isNewItem(int index) const
{
    return isItem(index) && text(index) == m_newItemText;
}

// Scans all six items, the new one last, comparing data as text: after build("240") the new item
// holds 240, and the marker "240" gives 5.
int AiIdentifierList::indexOfMarker(const QString &marker) const
{
    for (int i = 0; i < Count; ++i) {
        if (dataText(i) == marker)
            return i;
    }
    return -1;
}

int AiIdentifierList::loadIndex(const QString &marker) const
{
    const int i = indexOfMarker(marker);
    return i < 0 ? 0 : i;
}

bool AiIdentifierList::applyTo(int index, ComBarCodePart &part) const
{
    const QString d = dataText(index);
    if (d == part.marker())
        return false;
    part.setMarker(d);
    return true;
}

AiIdentifierList::Step AiIdentifierList::build(const QString &typed)
{
    bool ok = false;
    int v = typed.toInt(&ok, 10);
    if (!ok)
        v = 0;
    // Examples: "1" gives 1 and "abc" gives 0, so both select GTIN; "17" gives 17 and goes on to
    // find EXP at index 1.
    if (v < 2)
        return {Action::Select, 0};
    const int found = indexOfMarker(typed);
    if (found >= 0) {
        if (isNewItem(found))
            return {Action::Keep, found};
        return {Action::Select, found};
    }
    // Stores the integer, not the typed text, so "0240" is kept as 240.
    m_newItemData = v;
    return {Action::NewIdentifier, NewItem};
}
