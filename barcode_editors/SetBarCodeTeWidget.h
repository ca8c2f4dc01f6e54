#ifndef SETBARCODETEWIDGET_H
#define SETBARCODETEWIDGET_H

#include "barcode_editors/SetBarCodePartWidget.h"

class ComBarCodeTextPart;
class QLabel;
class VirLineEdit;

// The editor page of a barcode's fixed-text part (page 129): one line of
// text over the identifier row. The text is stored as typed (no length
// limit, no filter, no trimming); with an identifier the encoder receives
// "[" + identifier + "]" + text.
class SetBarCodeTeWidget : public SetBarCodePartWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeTeWidget(QWidget *parent = nullptr);

    // The part being edited, null when none.
    ComBarCodeTextPart *part() const;
    void setPart(ComBarCodeTextPart *part);

    // Empties the text line; the identifier row keeps its state.
    void clearParam() override;
    // Fills the identifier row first (when shown), then the text line with
    // the part's text, which never holds the identifier.
    void setParam() override;

public slots:
    // Stores a text that differs from the part's; reports every time. A
    // text that a message's text could not be (TextMarks) is refused by a
    // box naming the field, and the entry shows the part's text again;
    // nothing is reported.
    void content_LineEdit_EditingFinished();

private:
    QLabel *content_Label = nullptr;
    VirLineEdit *content_LineEdit = nullptr;

    Q_DISABLE_COPY(SetBarCodeTeWidget)
};

#endif // SETBARCODETEWIDGET_H
