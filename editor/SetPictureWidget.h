#ifndef SETPICTUREWIDGET_H
#define SETPICTUREWIDGET_H

#include "editor/SetParentWidget.h"

// The property panel of a picture element: for now the position entries and the
// button row ("返回", "确定", "删除" and "复制"); the element's own settings come with the
// panel's controls.
class SetPictureWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetPictureWidget(QWidget *parent = nullptr);

    int panelType() const override;

private:
    Q_DISABLE_COPY(SetPictureWidget)
};

#endif // SETPICTUREWIDGET_H
