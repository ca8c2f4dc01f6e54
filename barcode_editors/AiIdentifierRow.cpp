/*
 * Builds the identifier row's three widgets on the editor and fills the choice box from an
 * AiIdentifierList in item order, so a box index and a list index name the same item. The editor's
 * slots then drive the row: load() selects a part's item, applyCurrent() writes the current item
 * into the part, and build() turns the entry's text into a selection or a new identifier. The list
 * holds the new item's data; after build() changes it, the value is copied into the box's item
 * data.
 */
#include "barcode_editors/AiIdentifierRow.h"

#include "message/ComBarCodePart.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QLabel>

namespace {

const QSize kControlSize(120, 30);

} // namespace

AiIdentifierRow::AiIdentifierRow(QWidget *editor, const QString &labelText,
                                 const QString &newItemText, EditSize editSize)
    : m_identifiers(newItemText)
{
    m_label = new QLabel(labelText, editor);
    m_label->setObjectName(QStringLiteral("creatAI_Label"));

    m_comboBox = new QComboBox(editor);
    m_comboBox->setObjectName(QStringLiteral("creatAI_ComboBox"));
    // Box index i and list index i must stay the same item; load(), applyCurrent() and build()
    // pass indexes between the two.
    for (int i = 0; i < AiIdentifierList::Count; ++i)
        m_comboBox->addItem(m_identifiers.text(i), m_identifiers.data(i));
    m_comboBox->setFixedSize(kControlSize);

    m_lineEdit = new VirLineEdit(editor, 1);
    m_lineEdit->setObjectName(QStringLiteral("creatAI_LineEdit"));
    if (editSize == EditSize::Fixed)
        m_lineEdit->setFixedSize(kControlSize);
    else
        m_lineEdit->resize(kControlSize);

    // All three stay hidden until setShown(true); until then load(), applyCurrent() and build()
    // see a hidden control and return at once.
    m_label->hide();
    m_comboBox->hide();
    m_lineEdit->hide();
}

void AiIdentifierRow::placeEditBesideBox()
{
    m_lineEdit->move(m_comboBox->x() + m_comboBox->width() + 5, m_comboBox->y());
}

bool AiIdentifierRow::isShown() const
{
    return !m_comboBox->isHidden();
}

void AiIdentifierRow::setShown(bool on, ComBarCodePart *part)
{
    m_label->setVisible(on);
    m_comboBox->setVisible(on);
    m_lineEdit->setVisible(on);
    // Read-only at first; applyCurrent() makes the entry writable once the new item is current.
    if (on)
        m_lineEdit->setEditable(false);
    else if (part)
        part->clearMarker();
}

void AiIdentifierRow::load(const ComBarCodePart &part)
{
    if (m_comboBox->isHidden())
        return;
    // Changing the index runs the change handling already; it runs once
    // more below, which then finds nothing left to do.
    m_comboBox->setCurrentIndex(m_identifiers.loadIndex(part.marker()));
    // Reads the index back from the box, so the entry shows the data of the item the box actually
    // holds.
    const int current = m_comboBox->currentIndex();
    m_lineEdit->setText(m_identifiers.dataText(current));
    // Emitted by hand because setCurrentIndex() sends nothing when the index does not move, for
    // example a marker "01" while the box already shows GTIN.
    emit m_comboBox->currentIndexChanged(current);
}

bool AiIdentifierRow::applyCurrent(ComBarCodePart *part)
{
    if (m_comboBox->isHidden() || !part)
        return false;
    const int current = m_comboBox->currentIndex();
    const bool set = m_identifiers.applyTo(current, *part);
    // The entry takes the marker only when it changed; otherwise the entry keeps its text.
    if (set)
        m_lineEdit->setText(part->marker());
    m_lineEdit->setEditable(m_identifiers.isNewItem(current));
    return set;
}

void AiIdentifierRow::build()
{
    if (m_lineEdit->isHidden())
        return;
    const AiIdentifierList::Step step = m_identifiers.build(m_lineEdit->text());
    switch (step.action) {
    case AiIdentifierList::Action::Keep:
        break;
    case AiIdentifierList::Action::Select:
        // Runs the change handling only when the index moves.
        m_comboBox->setCurrentIndex(step.index);
        break;
    case AiIdentifierList::Action::NewIdentifier:
        // The new item's data changed, not the current index: announce the
        // index so the change handling gives the part the new identifier.
        m_comboBox->setItemData(AiIdentifierList::NewItem, m_identifiers.data(AiIdentifierList::NewItem));
        emit m_comboBox->currentIndexChanged(AiIdentifierList::NewItem);
        break;
    }
}
