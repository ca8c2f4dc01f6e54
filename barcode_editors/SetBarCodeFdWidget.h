#ifndef SETBARCODEFDWIDGET_H
#define SETBARCODEFDWIDGET_H

#include "barcode_editors/SetBarCodePartWidget.h"

class ComBarCodeFieldPart;
class QGridLayout;
class QLabel;
class VirLineEdit;

// The editor page of a barcode's field part (page 124): the number of the
// received data field the part shows (data id), the characters reserved for
// it (length), the part's encoder text as it stands, and the identifier row.
//
// The length sizes the part's human-readable text element (one character
// cell per reserved character), so lengths run from 1 to 999, what three
// digits stand for: the entry takes every digit typed and holds a longer
// number at 999 when it is finished.
class SetBarCodeFdWidget : public SetBarCodePartWidget
{
    Q_OBJECT
public:

    explicit SetBarCodeFdWidget(QWidget *parent = nullptr);

    // The part being edited, null when none.
    ComBarCodeFieldPart *part() const;
    void setPart(ComBarCodeFieldPart *part);

    // The defaults of a new field part: id "1", no data, length "5".
    void clearParam() override;
    // Id, encoder text and length of the part, the length label from then
    // on "最大长度", then the identifier row (when shown). The data line
    // keeps the text from before any identifier the row then sets.
    void setParam() override;

public slots:
    // Sets the id typed, every digit (0 for no number; one beyond an int at
    // its end, which the entry shows); an empty entry is refused with a
    // notice and the id stays.
    void dataId_LineEdit_VirEnter();
    // Sets the length typed, held to 1..999: 0, negative or
    // no number gives 1, 1000 or more 999, which the entry shows.
    void length_LineEdit_VirEnter();
    // The page has no unit field and connects neither of these two; called
    // by name, they refresh the data line (the first also reports).
    void unit_LineEdit_VirEnter();
    void serialPortDataChange();

private:
    QLabel *dataId_Label = nullptr;
    VirLineEdit *dataId_LineEdit = nullptr;
    QLabel *data_Label = nullptr;
    VirLineEdit *data_LineEdit = nullptr; // display only: the part's codeText()
    QLabel *length_Label = nullptr;
    VirLineEdit *length_LineEdit = nullptr;
    QGridLayout *gridLayout = nullptr;

    Q_DISABLE_COPY(SetBarCodeFdWidget)
};

#endif // SETBARCODEFDWIDGET_H
