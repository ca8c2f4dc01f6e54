#ifndef HOMELISTWIDGET_H
#define HOMELISTWIDGET_H

#include <QWidget>

class IconPushButton;

// The home menu that drops down under the main menu button: a column of
// large buttons to the top-level pages, and a last one that folds it away.
// The main window connects the buttons.
class HomeListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HomeListWidget(QWidget *parent = nullptr);

    // Shows or hides the fold button and fits the menu's height to the
    // last button on show.
    void setPackVisible(bool visible);

    IconPushButton *msgEdit_Button = nullptr;    // "信息编辑"
    IconPushButton *fileManage_Button = nullptr; // "文件管理"
    IconPushButton *printParam_Button = nullptr; // "打印参数"
    IconPushButton *devParam_Button = nullptr;   // "机器参数"
    IconPushButton *serveMenu_Button = nullptr;  // "服务菜单"
    IconPushButton *returnHome_Button = nullptr; // "返回主页"
    IconPushButton *pack_Button = nullptr;       // folds the menu away

private:
    Q_DISABLE_COPY(HomeListWidget)
};

#endif // HOMELISTWIDGET_H
