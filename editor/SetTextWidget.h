#ifndef SETTEXTWIDGET_H
#define SETTEXTWIDGET_H

#include "editor/SetParentWidget.h"

#include <QStringList>

class QComboBox;

// The property panel of a text element: for now the position entries, the
// choice of the common texts and the button row ("返回", "确定", "删除"
// and "复制"); the text's own settings come with the panel's controls.
class SetTextWidget : public SetParentWidget
{
    Q_OBJECT
public:
    explicit SetTextWidget(QWidget *parent = nullptr);

    int panelType() const override;

    // Refills the common-text choice: an empty first item, then the texts
    // in order.
    void fillCommonTexts(const QStringList &texts);

signals:
    // A short confirmation for the status line.
    void showSMS(QString str);

protected:
    QComboBox *common_ComboBox = nullptr;

private:
    Q_DISABLE_COPY(SetTextWidget)
};

#endif // SETTEXTWIDGET_H
