#ifndef SETBARCODETEWIDGET_H
#define SETBARCODETEWIDGET_H

#include "widgets/MWidget.h"

#include <QPointer>

#include <memory>

class AiIdentifierRow;
class ComBarCodeTextPart;
class IconPushButton;
class QComboBox;
class QLabel;
class VirLineEdit;

// The editor page of a barcode's fixed-text part (page 129): one line of
// text, and the identifier row while the barcode takes GS1 data. The
// barcode panel creates it, hands it the part to edit and connects its
// buttons and updateBarCode(); every change goes into the part at once.
//
// The text is stored as typed (no length limit, no filter, no trimming);
// with an identifier the encoder receives "[" + identifier + "]" + text.
class SetBarCodeTeWidget : public MWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeTeWidget(QWidget *parent = nullptr);
    ~SetBarCodeTeWidget() override;

    // The part being edited, null when none. It belongs to its barcode.
    ComBarCodeTextPart *part() const;
    // Another part is held and, when not null, loaded; the held part again
    // changes nothing; null keeps the fields as they are.
    void setPart(ComBarCodeTextPart *part);
    // Shows or hides the identifier row; hiding empties the held part's
    // marker without a signal or the changed flag.
    void setAIVisible(bool on);

    // Empties the text line; the identifier row keeps its state.
    void clearParam() override;
    // Fills the identifier row first (when shown), then the text line with
    // the part's text, which never holds the identifier.
    void setParam() override;

    // The button row, for the barcode panel to connect.
    IconPushButton *returnButton() const { return return_Button; }
    IconPushButton *enterButton() const { return enter_Button; }
    IconPushButton *deleteButton() const { return delete_Button; }
    IconPushButton *showTextButton() const { return ShowText_Button; }

signals:
    // The part changed (or its text was confirmed): the barcode panel
    // re-encodes when the barcode's data moved.
    void updateBarCode();

public slots:
    // Stores a text that differs from the part's; reports every time.
    void content_LineEdit_EditingFinished();
    void creatAI_LineEdit_EditingFinished();
    void creatAI_ComboBox_Changed();

private:
    void refuseWithoutPart();

    QPointer<ComBarCodeTextPart> m_part; // not owned

    QLabel *background_Label = nullptr;
    QLabel *content_Label = nullptr;
    VirLineEdit *content_LineEdit = nullptr;
    std::unique_ptr<AiIdentifierRow> m_aiRow;
    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    IconPushButton *delete_Button = nullptr;
    IconPushButton *ShowText_Button = nullptr;

    Q_DISABLE_COPY(SetBarCodeTeWidget)
};

#endif // SETBARCODETEWIDGET_H
