#ifndef SERVEMENUCUCHILDWIDGET_H
#define SERVEMENUCUCHILDWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/Interface_enum.h"

class IconPushButton;
class QGridLayout;
class QLabel;
class VirLineEdit;

// One of the three account pages over the user-management page: add an
// account (521), delete one (522) or delete all of them (523). "确定" hands
// the fields to the account store; on success the page asks for the
// user-management page (511), otherwise a box says why and the fields keep
// their texts. The fields are emptied each time the page is opened.
//
// The fields' texts go to the store only: they are never shown elsewhere
// nor logged.
class ServeMenuCUChildWidget : public MWidget
{
    Q_OBJECT
public:
    enum class Mode { Add = 0, Delete = 1, DeleteAll = 2 };

    // mode: 0 add, 1 delete, 2 delete all.
    ServeMenuCUChildWidget(int mode, QWidget *parent = nullptr);

    int mode() const { return int(m_mode); }

    // Empties the three fields.
    void setParam() override;

signals:
    void interfasceSwitcher(Interface_enum num);

public slots:
    // Back to the user-management page; no account changes.
    void return_Button_Clicked();
    void enter_Button_Clicked();

private:
    // The store's operation of the page's mode on the fields; its result code.
    int runOnStore() const;

    QLabel *background_Label = nullptr; // the 780 x 360 panel
    QLabel *name_Label = nullptr;
    VirLineEdit *name_LineEdit = nullptr;
    QLabel *pass_Label = nullptr;
    VirLineEdit *pass_LineEdit = nullptr;    // shown as dots
    QLabel *confirm_Label = nullptr;
    VirLineEdit *confirm_LineEdit = nullptr; // shown as dots; add page only
    QLabel *hint_Label = nullptr;
    IconPushButton *return_Button = nullptr; // "返回"
    IconPushButton *enter_Button = nullptr;  // "确定"
    QGridLayout *gridLayout = nullptr;
    Mode m_mode;

    Q_DISABLE_COPY(ServeMenuCUChildWidget)
};

#endif // SERVEMENUCUCHILDWIDGET_H
