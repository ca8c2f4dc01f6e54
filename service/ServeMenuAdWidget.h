#ifndef SERVEMENUADWIDGET_H
#define SERVEMENUADWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"

class IconPushButton;
class QLabel;
class ServeMenuAdLoWidget;

// The advanced menu (601): a small table that names the chosen boot logo,
// the way to the boot-logo page (611) and back to the service hub (501).
// It owns the boot-logo page, a hidden child of its own size at (0, 0) that
// the main window shows over it.
class ServeMenuAdWidget : public MWidget
{
    Q_OBJECT
public:
    explicit ServeMenuAdWidget(QWidget *parent = nullptr);

    // Rebuilds the table from the boot-logo page's stored choice.
    void setParam() override;

private:
    QLabel *table_Label = nullptr; // the panel, showing the table

public:
    ServeMenuAdLoWidget *sMAdLoW = nullptr;   // the boot-logo page
    IconPushButton *return_Button = nullptr;  // "返回"
    IconPushButton *logo_Button = nullptr;    // "选择\n图标"

signals:
    void interfasceSwitcher(Interface_enum num);

public slots:
    // Back to the service hub (501).
    void return_Button_Clicked();
    // On to the boot-logo page (611).
    void logo_Button_Clicked();

private:
    // One row of the table in the page's layout direction.
    QString tableRow(const QString &caption, const QString &value);

    Q_DISABLE_COPY(ServeMenuAdWidget)
};

#endif // SERVEMENUADWIDGET_H
