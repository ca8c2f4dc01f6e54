#ifndef SETBARCODETIWIDGET_H
#define SETBARCODETIWIDGET_H

#include "barcode_editors/SetBarCodePartWidget.h"

class ComBarCodeTimePart;
class QComboBox;
class QGridLayout;
class VirLineEdit;

// The editor page of a barcode's date/time part (page 120): one of the
// predefined date/time formats (edited on the device pages, read afresh on
// every load), a clock offset shown as whole days and remaining hours, and
// the number base of the date's numbers.
//
// The offset is stored in hours. Loading splits it truncating toward zero,
// so both entries carry its sign; confirming either entry stores hours +
// 24 x days, whatever their signs.
class SetBarCodeTiWidget : public SetBarCodePartWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeTiWidget(QWidget *parent = nullptr);

    // The part being edited, null when none.
    ComBarCodeTimePart *part() const;
    void setPart(ComBarCodeTimePart *part);

    // "日期", the first format, both offset entries empty; the base choice
    // and the part stay.
    void clearParam() override;
    // The formats with the part's selected (the first when none matches,
    // the part keeping its own), the offset, the base, then the identifier
    // row (when shown). The clock content choice is left alone.
    void setParam() override;

public slots:
    // Neither "日期" nor "时间" changes what is printed.
    void timeContent_ComboBox_Activated(int index);
    // Stores the format (the part marks itself only when it differs) and
    // reports the barcode in any case.
    void format_ComboBox_Activated(int index);
    // Either entry confirmed: empty or no number reads 0, each entry shows
    // the number it reads, and their sum in hours is stored.
    void offset_LineEdit_VirEnter();
    // An item past the end of the present base list (the printer replaced
    // the list) is ignored and the choice shows the part's base again.
    void base_ComboBox_Activated(int index);

private:
    QComboBox *timeContent_ComboBox = nullptr;
    QComboBox *format_ComboBox = nullptr;
    VirLineEdit *offsetDay_LineEdit = nullptr;
    VirLineEdit *offsetHour_LineEdit = nullptr;
    QComboBox *base_ComboBox = nullptr;
    QGridLayout *gridLayout = nullptr;

    Q_DISABLE_COPY(SetBarCodeTiWidget)
};

#endif // SETBARCODETIWIDGET_H
