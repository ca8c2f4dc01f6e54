#ifndef SETBARCODEWIDGET_H
#define SETBARCODEWIDGET_H

#include "editor/SetParentWidget.h"
#include "app/Interface_enum.h"

class ComBarCodePart;
class SetBarCodeFdWidget;
class SetBarCodeNuWidget;
class SetBarCodeRdWidget;
class SetBarCodeTeWidget;
class SetBarCodeTiWidget;
class SetBarCodeVaWidget;

// The property panel of a barcode element, with the editors of its content
// parts, each shown over the panel's lower part. For now the position
// entries, the part editors and the button row ("返回", "确定", "删除" and
// "复制"); the symbol settings and the content row come with the panel's
// controls.
class SetBarCodeWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeWidget(QWidget *parent = nullptr);

    int panelType() const override;

    // Rebuilds the content row from the held barcode; the part editors give
    // up their parts. Needs a barcode held.
    void updateContentList();

    SetBarCodeTeWidget *textPartWidget = nullptr;
    SetBarCodeTiWidget *timePartWidget = nullptr;
    SetBarCodeNuWidget *numPartWidget = nullptr;
    SetBarCodeRdWidget *randomPartWidget = nullptr;
    SetBarCodeFdWidget *fieldPartWidget = nullptr;
    SetBarCodeVaWidget *dataPartWidget = nullptr;

public slots:
    // The barcode text panel's way back to its barcode; nothing to do.
    void formGS1TextBack_Clicked(ParentEditModule *module);

signals:
    // Asks for the human-readable text element of part, a part of the
    // barcode element barcodeEditModule.
    void showTextClicked(ParentEditModule *barcodeEditModule, ComBarCodePart *part);
    void interfasceSwitcher(Interface_enum num);

private:
    Q_DISABLE_COPY(SetBarCodeWidget)
};

#endif // SETBARCODEWIDGET_H
