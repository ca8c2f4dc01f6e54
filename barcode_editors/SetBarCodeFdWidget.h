#ifndef SETBARCODEFDWIDGET_H
#define SETBARCODEFDWIDGET_H

#include "widgets/MWidget.h"

#include <QPointer>

#include <memory>

class AiIdentifierRow;
class ComBarCodeFieldPart;
class IconPushButton;
class QGridLayout;
class QLabel;
class VirLineEdit;

// The editor page of a barcode's field part (page 124): the number of the
// received data field the part shows (data id), the characters reserved for
// it (length), the part's encoder text as it stands now, and the identifier
// row while the barcode takes GS1 data. Every change goes into the part at
// once and is reported with updateBarCode().
//
// The length sizes the part's human-readable text element (one character
// cell per reserved character), so the entry takes at most three digits:
// lengths run from 1 to 999.
class SetBarCodeFdWidget : public MWidget
{
    Q_OBJECT
public:
    static constexpr int MaxLengthDigits = 3;

    explicit SetBarCodeFdWidget(QWidget *parent = nullptr);
    ~SetBarCodeFdWidget() override;

    // The part being edited, null when none. It belongs to its barcode.
    ComBarCodeFieldPart *part() const;
    // Another part is held and, when not null, loaded; the held part again
    // changes nothing; null keeps the fields as they are.
    void setPart(ComBarCodeFieldPart *part);
    // Shows or hides the identifier row; hiding empties the held part's
    // marker without a signal or the changed flag.
    void setAIVisible(bool on);

    // The defaults of a new field part: id "1", no data, length "5".
    void clearParam() override;
    // Id, encoder text and length of the part, the length label from then
    // on "最大长度", then the identifier row (when shown). The data line
    // keeps the text from before any identifier the row sets.
    void setParam() override;

    // The button row, for the barcode panel to connect.
    IconPushButton *returnButton() const { return return_Button; }
    IconPushButton *enterButton() const { return enter_Button; }
    IconPushButton *deleteButton() const { return delete_Button; }
    IconPushButton *showTextButton() const { return ShowText_Button; }

signals:
    void updateBarCode();

public slots:
    // Sets the id typed (0 for no number; no range check); an empty entry
    // is refused with a notice and the id stays.
    void dataId_LineEdit_VirEnter();
    // Sets the length typed: 0, negative or no number gives 1.
    void length_LineEdit_VirEnter();
    // The page has no unit field and connects neither of these two; they
    // refresh the data line (the first also reports a change) when called
    // by name.
    void unit_LineEdit_VirEnter();
    void serialPortDataChange();
    void creatAI_ComboBox_Changed();
    void creatAI_LineEdit_EditingFinished();

private:
    void refuseWithoutPart();

    QPointer<ComBarCodeFieldPart> m_part; // not owned

    QLabel *background_Label = nullptr;
    QLabel *dataId_Label = nullptr;
    VirLineEdit *dataId_LineEdit = nullptr;
    QLabel *data_Label = nullptr;
    VirLineEdit *data_LineEdit = nullptr; // display only: the part's codeText()
    QLabel *length_Label = nullptr;
    VirLineEdit *length_LineEdit = nullptr;
    std::unique_ptr<AiIdentifierRow> m_aiRow;
    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    IconPushButton *delete_Button = nullptr;
    IconPushButton *ShowText_Button = nullptr;
    QGridLayout *gridLayout = nullptr;

    Q_DISABLE_COPY(SetBarCodeFdWidget)
};

#endif // SETBARCODEFDWIDGET_H
