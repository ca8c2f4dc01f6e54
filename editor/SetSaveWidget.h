#ifndef SETSAVEWIDGET_H
#define SETSAVEWIDGET_H

#include "widgets/MWidget.h"

class IconPushButton;
class QCheckBox;
class QLabel;
class VirLineEdit;

// The save page of the editor: the name the open message is saved under, or
// the name of a new message. It holds no logic of its own: the main window
// fills it before showing it, and the editor page reads it and reacts to its
// two buttons.
class SetSaveWidget : public MWidget
{
    Q_OBJECT
public:
    // What "确定" does with the name.
    enum Mode {
        SaveMode = 0, // save the open message under the name
        NewMode = 1,  // start an empty message under the name
    };

    explicit SetSaveWidget(QWidget *parent = nullptr);

    // Fills the name field, the (never shown) print-parameter box and the mode.
    void setSaveParam(const QString &name, int mode, bool savePrintParam);

    // The name as typed.
    QString name() const;
    int mode() const { return m_mode; }
    bool savePrintParam() const;

    IconPushButton *returnButton() const { return return_Button; }
    IconPushButton *enterButton() const { return enter_Button; }

private:
    QLabel *background_Label = nullptr;
    QLabel *name_Label = nullptr;
    VirLineEdit *name_LineEdit = nullptr;
    QCheckBox *savePrintParam_CheckBox = nullptr; // hidden, never shown
    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    int m_mode = SaveMode;

    Q_DISABLE_COPY(SetSaveWidget)
};

#endif // SETSAVEWIDGET_H
