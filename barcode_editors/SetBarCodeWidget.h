#ifndef SETBARCODEWIDGET_H
#define SETBARCODEWIDGET_H

#include "editor/SetParentWidget.h"
#include "app/Interface_enum.h"

#include <QVector>

#include <array>
#include <functional>

class ComBarCodeModule;
class ComBarCodePart;
class IconPushButton;
class MDoubleSpinBox;
class MSpinBox;
class QComboBox;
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
    static constexpr int ContentEntries = 7;

    // What the panel does with the editor of one part type.
    struct PartEditor
    {
        QWidget *page = nullptr;
        int pageCode = 0; // 0: the part has no page
        std::function<ComBarCodePart *()> part;
        std::function<void(ComBarCodePart *)> setPart;
        std::function<void(bool)> setAIVisible;
    };
    template <typename Editor, typename Part>
    void addPartEditor(int type, Editor *editor, int pageCode);
    // The buttons every editor has; showText null on the random editor.
    void connectPartButtons(IconPushButton *returnButton, IconPushButton *enterButton,
                            IconPushButton *deleteButton, IconPushButton *showText);
    const PartEditor *partEditor(int type) const;

    void buildContentRow(QWidget *container);
    void buildSettings();
    void layOut(QWidget *container);
    void connectControls();

    // Encodes from all parts, redraws, and (refresh) shows the error text.
    enum class ErrorLine { Refresh, Keep };
    void encode(ErrorLine line);
    void showError();
    void contentEntryReleased(int i);

    void fillSymbolList(const ComBarCodeModule &model);
    void fillInsertList(const ComBarCodeModule &model);
    void fillSizeList(int symbology);
    // False when the picture folder is missing and cannot be made.
    bool fillLogoList(const ComBarCodeModule &model);
    static QString logoPath(const QString &name);

    int settingsPage = 0;

    QLabel *content_Label = nullptr;
    QLabel *hint_Label = nullptr;
    std::array<VirLineEdit *, ContentEntries> bCContent_LineEdit {};
    std::array<ComBarCodePart *, ContentEntries> contentParts {};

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
    QVector<QPair<QLabel *, QWidget *>> m_settings;

    IconPushButton *other_Button = nullptr;

    // By part type (ComBarCodePart::Type).
    std::array<PartEditor, 6> m_partEditors {};

    Q_DISABLE_COPY(SetBarCodeWidget)
};

#endif // SETBARCODEWIDGET_H
