#ifndef SETBARCODEWIDGET_H
#define SETBARCODEWIDGET_H

#include "editor/SetParentWidget.h"
#include "widgets/Interface_enum.h"

#include <QStringList>

#include <functional>

class BarCodeContentList;
class BarCodePartPages;
class BarCodeSettings;
class ComBarCodeModule;
class ComBarCodePart;
class IconPushButton;
class SetBarCodeFdWidget;
class SetBarCodeNuWidget;
class SetBarCodeRdWidget;
class SetBarCodeTeWidget;
class SetBarCodeTiWidget;
class SetBarCodeVaWidget;

// The property panel of a barcode element (page 114). From top to bottom:
// the content row (the barcode's content parts, up to seven, as entries that
// open the part's editor), a red line with the encoder's last error, a grid
// of symbol settings of which one group at a time is shown ("其他\n属性"
// steps to the next), and the button row. Every setting goes into the
// element's encoder at once and the barcode is encoded and redrawn.
//
// The panel owns one editor per kind of content part; each lies at (0, 40)
// over the settings and buttons while its part is edited, and the main
// window shows it under its own page code with the panel beneath. The
// editors' buttons lead back here (return_Button_Clicked,
// delete_Button_Clicked) and their updateBarCode() re-encodes the barcode.
//
// The content row (BarCodeContentList), the settings grid with its groups
// (BarCodeSettings) and the part editors (BarCodePartPages) are classes of
// their own; the panel ties them to the held barcode.
class SetBarCodeWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeWidget(QWidget *parent = nullptr);
    ~SetBarCodeWidget() override;

    // Empties the content row and resets the positions (to empty entries),
    // the dot size (1.0), the letter spacing (0) and most choices; the
    // height, quiet zone, font size, size list and separator stay.
    void clearParam() override;
    // Loads the whole panel from the held barcode and shows group 0.
    void setParam() override;
    // The base's hand-over; on a change the part editors give up their parts.
    bool setEditModule(ParentEditModule *module) override;
    int panelType() const override;
    // A click on the held barcode rebuilds the content row.
    void heldElementClicked() override { updateContentList(); }
    // Refuses "确定" while the encoder refuses the held barcode (the element
    // has no symbol and would be saved as 0 x 0 dots): the error line shows
    // the encoder's error and a warning box says that nothing was saved.
    bool confirmEdit() override;

    // Rebuilds the content row from the held barcode; the part editors give
    // up their parts. Needs a barcode held.
    void updateContentList();
    // Entry index shows as selected, the others not; 7 selects none.
    void highlightContentEdit(int index);
    // Every part editor gives up its part; no entry selected.
    void resetPartEditors();
    // Selects the entries showing p and hands p to the editor of its type;
    // the other editors hold nothing.
    void selectPart(ComBarCodePart *p);
    // Asks for the page of the editor of the part type (none for a random
    // part), its identifier row shown while the symbology takes GS1 data.
    void openPartPage(int type);
    // Takes the part of the first editor holding one out of the barcode.
    void removeCurrentPart();

    // The GS1 symbologies (GS1 Data Matrix, GS1-128): parts carry identifiers.
    bool isGs1Symbology() const;
    // Shows the settings group of page for the held barcode's kind.
    void showSettingsGroup(int page);

    IconPushButton *otherButton() const { return other_Button; }

    // Where the font family list comes from; read again on every
    // setParam(). The editor page hands its own (the families it can draw
    // that the printer has too); until then the families the program has.
    void setFontFamilies(std::function<QStringList()> families);

    SetBarCodeTeWidget *textPartWidget = nullptr;
    SetBarCodeTiWidget *timePartWidget = nullptr;
    SetBarCodeNuWidget *numPartWidget = nullptr;
    SetBarCodeRdWidget *randomPartWidget = nullptr;
    SetBarCodeFdWidget *fieldPartWidget = nullptr;
    SetBarCodeVaWidget *dataPartWidget = nullptr;

public slots:
    void bCContent_LineEdit0_MouseRelease();
    void bCContent_LineEdit1_MouseRelease();
    void bCContent_LineEdit2_MouseRelease();
    void bCContent_LineEdit3_MouseRelease();
    void bCContent_LineEdit4_MouseRelease();
    void bCContent_LineEdit5_MouseRelease();
    void bCContent_LineEdit6_MouseRelease();
    void gs_separator_ComboBox_Activated(int index);
    void symbol_ComboBox_Activated(int index);
    void iContent_ComboBox_Activated(int index);
    void border_LineEdit_VirEnter();
    void pDotSize_SpinBox_valueChanged(double value);
    void inverse_ComboBox_Activated(int index);
    virtual void direction_ComboBox_Activated(int index);
    void fault_ComboBox_Activated(int index);
    void size_ComboBox_Activated(int index);
    void height_LineEdit_VirEnter();
    void whitespace_LineEdit_VirEnter();
    void borderStyle_ComboBox_Activated(int index);
    void hideText_ComboBox_Activated(int index);
    void stretchType_ComboBox_Activated(int index);
    void letterSpacing_SpinBox_valueChanged(int value);
    void letterAlignment_ComboBox_Activated(int index);
    void logofile_ComboBox_Activated(int index);
    void family_ComboBox_Activated(int index);
    void fontSize_LineEdit_VirEnter();
    void other_Button_Clicked();
    // "返回" and "确定" of a part editor: re-encode, reload, page 114.
    void return_Button_Clicked();
    // "删除" of a part editor: the edited part goes, then as return.
    void delete_Button_Clicked();
    // A part editor changed its part: encode when the data moved, redraw.
    void updateBarCodeModule();
    // "可见码": asks for the human-readable text of the selected entry's part.
    void ShowText_Button_Clicked();
    // The barcode text panel's way back to its barcode; nothing to do.
    void formGS1TextBack_Clicked(ParentEditModule *module);

signals:
    // Declared for the editor page; the panel re-encodes itself.
    void updateBarCode();
    // Asks for the human-readable text element of part, a part of the
    // barcode element barcodeEditModule.
    void showTextClicked(ParentEditModule *barcodeEditModule, ComBarCodePart *part);
    void interfasceSwitcher(Interface_enum num);

private:
    void layOut();
    void connectControls();

    // Encodes from all parts, redraws, and (refresh) shows the error text.
    enum class ErrorLine { Refresh, Keep };
    void encode(ErrorLine line);
    void showError();
    void contentEntryReleased(int i);
    // A setting handler: with a barcode held, apply(settings, its encoder
    // settings) stores the control's value and the barcode is encoded as
    // apply says. False, after the no-selection warning, without one; false
    // too when the open message could not take the setting
    // (changeFits()): the settings are put back, the controls show them and
    // a warning says why.
    template <typename Apply>
    bool applySetting(Apply apply);
    // The symbol settings' controls from the barcode; false when the logo
    // list could not be filled (its sizes are not loaded then).
    bool showSettings(const ComBarCodeModule &model);

    // The settings group shown, counted up without bound; 0 after setParam().
    int settingsPage = 0;

    BarCodeContentList *m_contentList = nullptr;
    BarCodeSettings *m_settings = nullptr;
    IconPushButton *other_Button = nullptr;
    BarCodePartPages *m_partPages = nullptr;
    std::function<QStringList()> m_fontFamilies;

    Q_DISABLE_COPY(SetBarCodeWidget)
};

#endif // SETBARCODEWIDGET_H
