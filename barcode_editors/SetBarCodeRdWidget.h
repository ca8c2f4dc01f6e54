#ifndef SETBARCODERDWIDGET_H
#define SETBARCODERDWIDGET_H

#include "widgets/MWidget.h"

class ComBarCodeRandomPart;
class IconPushButton;

// The editor slot of a barcode's random-number part. A random part has no
// page: it keeps the settings its message file gave it, so this editor
// holds no part, reads and writes nothing, and is only the button row
// "返回", "确定", "删除" (without a page frame) that the barcode panel
// connects like the other editors'.
class SetBarCodeRdWidget : public MWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeRdWidget(QWidget *parent = nullptr);

    // Always null: the editor keeps no part.
    ComBarCodeRandomPart *part() const { return nullptr; }
    // Ignores the part.
    void setPart(ComBarCodeRandomPart *part);

    // Nothing to clear; loading is the same empty operation.
    void clearParam() override;
    void setParam() override;

    // The button row, for the barcode panel to connect.
    IconPushButton *returnButton() const { return return_Button; }
    IconPushButton *enterButton() const { return enter_Button; }
    IconPushButton *deleteButton() const { return delete_Button; }

signals:
    // Declared so the panel connects every editor alike; never emitted.
    void updateBarCode();

private:
    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    IconPushButton *delete_Button = nullptr;

    Q_DISABLE_COPY(SetBarCodeRdWidget)
};

#endif // SETBARCODERDWIDGET_H
