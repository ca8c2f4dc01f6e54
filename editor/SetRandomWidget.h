#ifndef SETRANDOMWIDGET_H
#define SETRANDOMWIDGET_H

#include "editor/SetParentWidget.h"

// The property panel of a random-number element: for now the position entries and the
// button row ("返回", "确定", "删除" and "复制"); the element's own settings come with the
// panel's controls.
class SetRandomWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetRandomWidget(QWidget *parent = nullptr);

    int panelType() const override;

private:
    Q_DISABLE_COPY(SetRandomWidget)
};

#endif // SETRANDOMWIDGET_H
