#ifndef BARCODESETTINGS_H
#define BARCODESETTINGS_H

#include "editor/EntryConfirmation.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/MSpinBox.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QObject>
#include <QPair>
#include <QVector>

class ComBarCodeModule;
class ComMZint;
class QGridLayout;
class QLabel;

// The symbol settings of the barcode panel: the red line with the encoder's
// last error over a grid of labelled controls, of which one group at a time
// is shown (showGroup()), and what each control writes into the barcode's
// symbol settings (ComMZint). The controls are children of the panel; the
// panel's position entries take their places in the grid and in group 0.
//
// Each apply...() stores the control's value (limited where the control can
// hold more than the barcode takes) and says whether the barcode is to be
// encoded again; the panel's handler of the control calls it with the held
// barcode's settings.
class BarCodeSettings : public QObject
{
    Q_OBJECT
public:
    // The labelled position entries of the panel.
    using Setting = QPair<QLabel *, QWidget *>;
    BarCodeSettings(QWidget *panel, Setting x, Setting y);
    ~BarCodeSettings() override;

    // Every control's signal to the panel's slot of the control's name.
    template <class Panel>
    void connectTo(Panel *panel) const;

    // The error line and the grid, into the panel's layout.
    void addTo(QGridLayout *panelLayout, int row, int column, int rowSpan, int columnSpan);
    // The settings group of page for the barcode's kind: three groups for a
    // linear symbology (kind 1), two for the others; page counts on without
    // bound.
    void showGroup(int page, const ComBarCodeModule &model);

    // The position entries emptied, the dot size 1.0, the letter spacing 0
    // and the choices at their first item; the height, quiet zone, font
    // size, size list and separator stay. The spin boxes' handlers do not
    // run: nothing was chosen.
    void clear();
    // The symbology and insert lists for the barcode's kind and symbology.
    void fillLists(const ComBarCodeModule &model);
    // Every control from the settings; the font family list anew from
    // families. The spin boxes run their handlers.
    void load(const ComMZint &enc, const QStringList &families);
    // The logo list from the picture folder with the barcode's logo chosen;
    // false when the folder is missing and cannot be made.
    bool fillLogoList(const ComMZint &enc);
    // The size list of the symbology, with the barcode's size chosen.
    void loadSizes(const ComMZint &enc);
    void showError(const QString &text);

    // The GS1 symbologies (GS1 Data Matrix, GS1-128): parts carry identifiers.
    bool isGs1Symbology() const;
    // EAN-13 and its variant: the one text part is the article number.
    static bool isEan13(int symbology);
    // The part type chosen in "插入内容"; 0 ("无") is no type.
    int insertIndex() const;
    int insertType() const;
    // "插入内容" back at "无"; disabled also when full.
    void resetInsert(bool full);
    int separatorIndex() const;

    // What a handler does after apply...().
    enum class Change {
        None, // the value was there already: no new encoding
        Encode, // encode, and show the encoder's error
        EncodeKeepError, // encode; the error line keeps its text
    };
    // True when the symbology is GS1 Data Matrix, which takes the separator
    // chosen before (applySeparator()).
    bool applySymbol(ComMZint &enc) const;
    void applySeparator(ComMZint &enc) const;
    Change applySize(ComMZint &enc, int index) const;
    Change applyDotSize(ComMZint &enc, double value) const;
    Change applyHeight(ComMZint &enc);
    Change applyDirection(ComMZint &enc, int index) const;
    Change applyBorderStyle(ComMZint &enc, int index) const;
    Change applyInverse(ComMZint &enc, int index) const;
    // An empty border entry reads "0" (before any element check).
    void fillEmptyBorder();
    Change applyBorder(ComMZint &enc);
    Change applyWhitespace(ComMZint &enc);
    Change applyStretch(ComMZint &enc, int index) const;
    // Stretched glyphs take no extra spacing: the spin box to 0, which runs
    // its handler.
    void clearLetterSpacing();
    Change applyLetterSpacing(ComMZint &enc, int value) const;
    Change applyLetterAlignment(ComMZint &enc, int index) const;
    Change applyHideText(ComMZint &enc, int index) const;
    // sheetHeight: of the printer's sheet in dots, which bounds the size.
    Change applyFontSize(ComMZint &enc, int sheetHeight);
    Change applyFamily(ComMZint &enc) const;
    // The error-correction level; at Q and H the logo chosen in the list
    // goes in again. A logo file refused then leaves the level set and its
    // reason in the error line (EncodeKeepError).
    Change applyFault(ComMZint &enc, int index);
    // Asks first when the chosen logo is the one in place; None when the
    // user keeps it, or when the file can be no logo (takeChosenLogo()).
    Change applyLogo(ComMZint &enc);

private:
    void build();
    void fillSymbolList(const ComBarCodeModule &model);
    void fillInsertList(const ComBarCodeModule &model);
    void fillSizeList(int symbology);
    static QString logoPath(const QString &name);
    // The logo chosen in the list into the barcode. A file that can be no
    // logo is refused: false, the barcode keeps its logo, the list shows it
    // again and the error line says why.
    bool takeChosenLogo(ComMZint &enc);

    QWidget *m_panel = nullptr;
    Setting m_x;
    Setting m_y;

    QLabel *error_Label = nullptr;
    QLabel *symbol_Label = nullptr;
    QComboBox *symbol_ComboBox = nullptr;
    QLabel *iContent_Label = nullptr;
    QComboBox *iContent_ComboBox = nullptr;
    QLabel *pDotSize_Label = nullptr;
    MDoubleSpinBox *pDotSize_SpinBox = nullptr;
    QLabel *height_Label = nullptr;
    VirLineEdit *height_LineEdit = nullptr;
    QLabel *size_Label = nullptr;
    QComboBox *size_ComboBox = nullptr;
    QLabel *direction_Label = nullptr;
    QComboBox *direction_ComboBox = nullptr;
    QLabel *borderStyle_Label = nullptr;
    QComboBox *borderStyle_ComboBox = nullptr;
    QLabel *inverse_Label = nullptr;
    QComboBox *inverse_ComboBox = nullptr;
    QLabel *stretchType_Label = nullptr;
    QComboBox *stretchType_ComboBox = nullptr;
    QLabel *letterSpacing_Label = nullptr;
    MSpinBox *letterSpacing_SpinBox = nullptr;
    QLabel *gs_separator_Label = nullptr;
    QComboBox *gs_separator_ComboBox = nullptr;
    QLabel *logofile_Label = nullptr;
    QComboBox *logofile_ComboBox = nullptr;
    QLabel *border_Label = nullptr;
    VirLineEdit *border_LineEdit = nullptr;
    QLabel *fault_Label = nullptr;
    QComboBox *fault_ComboBox = nullptr;
    QLabel *letterAlignment_Label = nullptr;
    QComboBox *letterAlignment_ComboBox = nullptr;
    QLabel *whitespace_Label = nullptr;
    VirLineEdit *whitespace_LineEdit = nullptr;
    QLabel *hideText_Label = nullptr;
    QComboBox *hideText_ComboBox = nullptr;
    QLabel *fontSize_Label = nullptr;
    VirLineEdit *fontSize_LineEdit = nullptr;
    QLabel *family_Label = nullptr;
    QComboBox *family_ComboBox = nullptr;
    // Every setting control with its label, for the groups to show and hide.
    QVector<Setting> m_settings;

    Q_DISABLE_COPY(BarCodeSettings)
};

template <class Panel>
void BarCodeSettings::connectTo(Panel *panel) const
{
    const auto activated = [panel](QComboBox *box, void (Panel::*slot)(int)) {
        connect(box, QOverload<int>::of(&QComboBox::activated), panel, slot);
    };
    activated(gs_separator_ComboBox, &Panel::gs_separator_ComboBox_Activated);
    activated(symbol_ComboBox, &Panel::symbol_ComboBox_Activated);
    activated(iContent_ComboBox, &Panel::iContent_ComboBox_Activated);
    activated(inverse_ComboBox, &Panel::inverse_ComboBox_Activated);
    activated(direction_ComboBox, &Panel::direction_ComboBox_Activated);
    activated(fault_ComboBox, &Panel::fault_ComboBox_Activated);
    activated(size_ComboBox, &Panel::size_ComboBox_Activated);
    activated(borderStyle_ComboBox, &Panel::borderStyle_ComboBox_Activated);
    activated(hideText_ComboBox, &Panel::hideText_ComboBox_Activated);
    activated(stretchType_ComboBox, &Panel::stretchType_ComboBox_Activated);
    activated(letterAlignment_ComboBox, &Panel::letterAlignment_ComboBox_Activated);
    activated(logofile_ComboBox, &Panel::logofile_ComboBox_Activated);
    activated(family_ComboBox, &Panel::family_ComboBox_Activated);
    connect(pDotSize_SpinBox, QOverload<double>::of(&MDoubleSpinBox::valueChanged), panel,
            &Panel::pDotSize_SpinBox_valueChanged);
    connect(letterSpacing_SpinBox, QOverload<int>::of(&MSpinBox::valueChanged), panel,
            &Panel::letterSpacing_SpinBox_valueChanged);

    // Every confirmation of these entries: valueChange(), the focus leaving
    // and Return (EntryConfirmation).
    const QPair<VirLineEdit *, void (Panel::*)()> entries[] = {
        {border_LineEdit, &Panel::border_LineEdit_VirEnter},
        {height_LineEdit, &Panel::height_LineEdit_VirEnter},
        {whitespace_LineEdit, &Panel::whitespace_LineEdit_VirEnter},
        {fontSize_LineEdit, &Panel::fontSize_LineEdit_VirEnter},
    };
    for (const auto &entry : entries) {
        connect(entry.first, &VirLineEdit::valueChange, panel, entry.second);
        EntryConfirmation::connect(entry.first, panel, entry.second);
    }
}

#endif // BARCODESETTINGS_H
