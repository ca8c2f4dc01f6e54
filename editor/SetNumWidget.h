#ifndef SETNUMWIDGET_H
#define SETNUMWIDGET_H

#include "editor/SetParentWidget.h"

// The property panel of a serial-number element: for now the position entries and the
// button row ("返回", "确定", "删除" and "复制"); the element's own settings come with the
// panel's controls.
class SetNumWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetNumWidget(QWidget *parent = nullptr);

    int panelType() const override;

private:
    Q_DISABLE_COPY(SetNumWidget)
};

#endif // SETNUMWIDGET_H
