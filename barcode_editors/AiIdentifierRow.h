#ifndef AIIDENTIFIERROW_H
#define AIIDENTIFIERROW_H

#include "barcode_editors/AiIdentifierList.h"

class ComBarCodePart;
class QComboBox;
class QLabel;
class QWidget;
class VirLineEdit;

// The identifier row of a barcode part editor: the label "标识符:", the
// choice box of the identifiers (creatAI_ComboBox) and the entry for a new
// one (creatAI_LineEdit, text mode), created hidden as children of the
// editor. The editor places them (fixed positions or its grid), connects
// the box's currentIndexChanged(int) and the entry's editingFinished() to
// its own slots in the order it needs, and calls the row from those slots;
// the row's own changes go through the same two signals, so the editor's
// slots see every change.
//
// The row is shown while the barcode takes GS1 data; only then does it
// touch the part's marker.
class AiIdentifierRow
{
public:
    // The entry's 120 x 30: a fixed size, or a plain size a grid may change.
    enum class EditSize { Plain, Fixed };

    // The texts come translated from the editor.
    AiIdentifierRow(QWidget *editor, const QString &labelText, const QString &newItemText,
                    EditSize editSize);

    QLabel *label() const { return m_label; }
    QComboBox *comboBox() const { return m_comboBox; }
    VirLineEdit *lineEdit() const { return m_lineEdit; }
    const AiIdentifierList &identifiers() const { return m_identifiers; }

    // Puts the entry 5 pixels right of the choice box, at its y.
    void placeEditBesideBox();
    bool isShown() const;

    // On: shows the row with the entry read-only. Off: hides it and empties
    // the part's marker quietly (no markerChanged(), no changed flag): the
    // barcode no longer takes identifiers.
    void setShown(bool on, ComBarCodePart *part);

    // Brings a shown row in line with the part's marker: the marker's item,
    // or "GTIN" when no item carries it, becomes current, the entry shows
    // its data, and the box announces its current index once more, so the
    // change handling runs (and gives the part "01" for an unknown marker)
    // even when the index stayed. A hidden row does nothing.
    void load(const ComBarCodePart &part);

    // The change handling of a shown row: the current item's data becomes
    // the part's marker when it differs (the entry then shows it); the entry
    // is writable exactly while the new item is current. True when the
    // marker was set. A hidden row or no part: nothing, false.
    bool applyCurrent(ComBarCodePart *part);

    // The entry was finished: picks or builds the identifier typed into it
    // (AiIdentifierList::build). A hidden entry does nothing.
    void build();

private:
    AiIdentifierList m_identifiers;
    QLabel *m_label = nullptr;       // creatAI_Label
    QComboBox *m_comboBox = nullptr; // creatAI_ComboBox
    VirLineEdit *m_lineEdit = nullptr; // creatAI_LineEdit

    Q_DISABLE_COPY(AiIdentifierRow)
};

#endif // AIIDENTIFIERROW_H
