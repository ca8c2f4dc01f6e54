#ifndef SETBARCODEVAWIDGET_H
#define SETBARCODEVAWIDGET_H

#include "barcode_editors/SetBarCodePartWidget.h"

class ComBarCodeDatabasePart;
class DataFilePage;
class QComboBox;
class QGridLayout;

// The editor page of a barcode's data-file part (page 123). The part page
// chooses the column of the data file the part prints and, for GS1
// barcodes, the part's identifier; the data page ("数据\n参数") edits the
// data-file record shared with the data-file elements (DataFilePage).
//
// The barcode panel hands the part over (setPart), sets the identifier
// row (setAIVisible) and asks for the page, whose showing loads it once
// more. Every change of the part is reported with updateBarCode().
class SetBarCodeVaWidget : public SetBarCodePartWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeVaWidget(QWidget *parent = nullptr);

    // The part being edited, null when none.
    ComBarCodeDatabasePart *part() const;
    // A part of another kind is held as none.
    void setPart(ComBarCodePart *part);
    // As every part editor's, for a held part; without one nothing.
    void setAIVisible(bool on);
    // 0 the part page, 1 the data page; other values change nothing. The
    // part page shows the identifier row again only for a part that has an
    // identifier; without a part it changes nothing.
    void showPage(int page);
    bool isDataPageShown() const { return m_dataPageShown; }

    // The data page's rows "1", repeats "0", no loop, counts "0".
    void clearParam() override;
    // The part page, the data page and the column choice from the record
    // and the part, then the identifier row (when shown).
    void setParam() override;

public slots:
    void file_ComboBox_Activated(int index);
    void cRow_LineEdit_VirEnter();
    void bRow_LineEdit_VirEnter();
    void eRow_LineEdit_VirEnter();
    void rePrint_ComboBox_Activated(int index);
    void reCount_LineEdit_VirEnter();
    // Stores the data page, reports the barcode and refills the columns.
    void update_Button_Clicked();
    void return_2_Button_Clicked();
    void other_Button_Clicked();
    void cColumn_ComboBox_Activated(int index);

private:
    // The part, or the refusal without one.
    ComBarCodeDatabasePart *requirePart();

    QLabel *cColumn_Label = nullptr;
    QComboBox *cColumn_ComboBox = nullptr;
    IconPushButton *other_Button = nullptr;
    IconPushButton *return_2_Button = nullptr;
    IconPushButton *update_Button = nullptr;
    QGridLayout *gridLayout = nullptr;
    DataFilePage *m_data = nullptr;
    bool m_dataPageShown = false;

    Q_DISABLE_COPY(SetBarCodeVaWidget)
};

#endif // SETBARCODEVAWIDGET_H
