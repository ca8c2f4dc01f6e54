#ifndef SETDATABASEWIDGET_H
#define SETDATABASEWIDGET_H

#include "editor/SetParentWidget.h"

// The property panel of a data-file element: for now the position entries
// and the button row ("返回", "确定" and "删除"); the data file and column
// come with the panel's controls.
class SetDatabaseWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetDatabaseWidget(QWidget *parent = nullptr);

    int panelType() const override;

private:
    Q_DISABLE_COPY(SetDatabaseWidget)
};

#endif // SETDATABASEWIDGET_H
