#ifndef DEVPARAMCSWIDGET_H
#define DEVPARAMCSWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

#include <QByteArray>
#include <QPointer>

#include <array>

class DevParamIPWidget;
class DevParamSPWidget;
class DevParamWPWidget;
class IconPushButton;
class QCheckBox;
class QLabel;
class QTextEdit;
class QTimer;

// The communication settings page: the data protocol through which an
// outside device feeds field data to the printer ("index" of "ProtocolM":
// 0 "Z-EDIR", 1 "RedazoZurireda"), its settings and the printer's data
// buffer ("ProtocolP"), and the field texts the printer last reported. The
// address, serial-port and server-mode pages lie over it; the server-mode
// page opens on a long press of an undrawn area at the right end of the
// bottom row, which the page reports as longPressed().
//
// The controls are the page's only working copy: setParam() loads them,
// setParamToMachine() stores them. Two actions store at once: the buffer
// clear ("清除", after a question) and the weigher settings of the "配置"
// dialog (end code, value start position and digit count); both are refused
// while the printer link is down.
//
// Besides, three double-clicks on the display label "10:" within a window of
// time open a log view over the buffer display; hiding the page deletes it.
class DevParamCSWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamCSWidget(QWidget *parent = nullptr);

    void setParam() override;
    // Saves the show-buffer state and stores the page into "ProtocolM" and
    // "ProtocolP". False, storing nothing, for an entry that holds a number
    // its setting cannot take, which a box has named. While the printer
    // link is down only the show-buffer state (this program's own) is
    // saved: false, and the printer's fields show the records' values again
    // (LinkCheck).
    bool setParamToMachine();

    // How long the undrawn area must be held (2000 ms unless set) and how
    // long a series of double-clicks may take (3000 ms unless set).
    void setLongPressInterval(int ms);
    void setDoubleClickWindow(int ms);
    // The double-clicks counted so far, for the whole program (8 bits).
    static int doubleClickCount();
    // Starts the count afresh (for tests: the count outlives the pages).
    static void resetDoubleClickCount();

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    IconPushButton *spSet_Button = nullptr; // "串口\n设置"
    IconPushButton *ipSet_Button = nullptr; // "网口\n设置": never shown

    DevParamIPWidget *dPIPW = nullptr; // address, 419
    DevParamSPWidget *dPSPW = nullptr; // serial port, 420
    DevParamWPWidget *dPWPW = nullptr; // server mode, 423

signals:
    void longPressed();

public slots:
    // Asks, and on Yes has the next request clear the printer's buffer.
    void clearBuffer();
    // The buffer display follows the check box.
    void displaySwitch();
    // Label "1:" shows the field texts, while the buffer display is shown.
    void displayUpdate();
    // A line of the bytes in hex into the log view, when there is one.
    void byteArrayUpdate(QByteArray bytes);
    // The rows of the protocol the box shows (none selected: "Z-EDIR").
    void slotProtocolIndexChanged(int index);
    // The weigher settings dialog, under "RedazoZurireda" only.
    void on_getTcpData_Button_clicked();
    void longPressDetected();
    // The long-press timer. Hides QObject::startTimer(int) in this class.
    void startTimer();
    void stopTimer();

protected:
    // Connects to the records of the hub handed in.
    void hubChanged() override;
    // Counts the double-clicks on label "10:".
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Hides the buffer display and deletes the log view.
    void hideEvent(QHideEvent *event) override;

private:
    // The fields, the show-buffer check box among them ("display": loaded
    // from its "lastCheckState", stored into it by setParamToMachine()).
    PageForm m_form {this};
    PageForm::Choice m_protocol;     // stored by setParamToMachine() itself
    PageForm::Choice m_printedReply; // rebuilt on each return to "Z-EDIR"
    PageForm::Choice m_printedEnd;
    QCheckBox *m_displayCheck = nullptr;
    IconPushButton *m_configure = nullptr; // "配置", under the weigher protocol
    // The labels "1:" .. "10:" ("display_Label1" ..) and, while there is
    // one, the log view ("log_TextEdit") over them.
    QWidget *display_Widget = nullptr;
    std::array<QLabel *, 10> m_displayLabels {};
    QPointer<QTextEdit> m_log;
    QTimer *longPress_Timer = nullptr;
    int m_doubleClickWindowMs = 3000;

    Q_DISABLE_COPY(DevParamCSWidget)
};

#endif // DEVPARAMCSWIDGET_H
