#ifndef SETTIMEWIDGET_H
#define SETTIMEWIDGET_H

#include "editor/SetParentWidget.h"

// The property panel of a date/time element: for now the position entries and the
// button row ("返回", "确定", "删除" and "复制"); the element's own settings come with the
// panel's controls.
class SetTimeWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetTimeWidget(QWidget *parent = nullptr);

    int panelType() const override;

private:
    Q_DISABLE_COPY(SetTimeWidget)
};

#endif // SETTIMEWIDGET_H
