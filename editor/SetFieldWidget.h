#ifndef SETFIELDWIDGET_H
#define SETFIELDWIDGET_H

#include "editor/SetParentWidget.h"

// The property panel of a field element: for now the position entries and the
// button row ("返回", "确定" and "删除"); the element's own settings come with the
// panel's controls.
class SetFieldWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetFieldWidget(QWidget *parent = nullptr);

    int panelType() const override;

private:
    Q_DISABLE_COPY(SetFieldWidget)
};

#endif // SETFIELDWIDGET_H
