#ifndef SETBARCODESTWIDGET_H
#define SETBARCODESTWIDGET_H

#include "editor/SetParentWidget.h"
#include "app/Interface_enum.h"

// The property panel of the human-readable text of a barcode part: for now
// the position entries and the button row ("返回", "确定" and "删除"); the
// text's own settings come with the panel's controls.
class SetBarCodeStWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetBarCodeStWidget(QWidget *parent = nullptr);

    int panelType() const override;

signals:
    void interfasceSwitcher(Interface_enum num);
    // Back to the barcode of the text element: the editor page passes it to
    // the barcode panel.
    void fromGS1TextBack(ParentEditModule *module);

private:
    Q_DISABLE_COPY(SetBarCodeStWidget)
};

#endif // SETBARCODESTWIDGET_H
