#include "devparam/DevParamCSWidget.h"

#include "widgets/ChildPage.h"
#include "widgets/ChoiceBox.h"
#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"
#include "devparam/DevParamIPWidget.h"
#include "devparam/DevParamSPWidget.h"
#include "devparam/DevParamWPWidget.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "model/DevParam.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTime>
#include <QTimer>

#include <algorithm>

namespace {

// The double-clicks on label "10:" so far, one count for the whole program
// (8 bits).
quint8 s_doubleClicks = 0;

const QString kShortDisable = QStringLiteral(":/icon/image_Default/button/chShortButton_Disable.bmp");

// "recordInterval" in hours, entry by entry; any other value is the last entry.
const int kIntervals[] = {2, 4, 6, 8, 12, 24};
const int kIntervalCount = int(sizeof kIntervals / sizeof kIntervals[0]);

const QString kLogView = QStringLiteral("log_TextEdit");
const char *const kLastCheckState = "lastCheckState";

const int kProtocolZedir = 0;
const int kProtocolWeigher = 1;
const int kDoubleClicksToOpen = 3;

// The byte settings: a number above 255 is held at 255 once the entry is
// finished, never cut to its first digits on the way (300 became 30).
const int kByteMax = 255;

DevProtocolManagement *managementRecord(DevParam *hub)
{
    return hub ? hub->protocolManagement() : nullptr;
}

DevProtocolParent *protocolRecord(DevParam *hub)
{
    DevProtocolManagement *management = managementRecord(hub);
    return management ? management->protocolParent() : nullptr;
}

// The protocol code of the box's entry; 0 when none is selected.
int selectedProtocol(const QComboBox *box)
{
    return ChoiceBox::data(box).value_or(kProtocolZedir);
}

} // namespace

DevParamCSWidget::DevParamCSWidget(QWidget *parent)
    : MWidget(parent)
{
    QLabel *panel = PageFrame::buildPage(this);
    // Read through the page's hub on every load and store.
    const auto record = [this] { return protocolRecord(hub()); };
    const QStringList offOn = {tr("关闭"), tr("开启")};

    // The buffer.
    auto *bufferGroup = new QGroupBox(tr("缓存设置"), panel);
    bufferGroup->setObjectName(QStringLiteral("buffer_GroupBox"));
    bufferGroup->setFixedWidth(455);
    bufferGroup->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
    auto *bufferGrid = new QGridLayout(bufferGroup);
    auto *bufferControls = new QGridLayout;
    bufferGrid->addLayout(bufferControls, 0, 0);
    m_form.setGrid(bufferControls);
    m_form.setControlSize(120);
    // The entries take any length their patterns allow.
    m_form.setEntryStyle(2, 32767);
    m_form.addEntry(QStringLiteral("bufNum"), tr("缓存数"), 1, 1)
        .bind(record, &ComProtocolParent::bufNum, &DevProtocolParent::setBufNum)
        .number(1, kByteMax);
    m_form.addChoice(QStringLiteral("fullReceived"), tr("缓存满"), 2, 1, {tr("拒收"), tr("接收")})
        .bind(record, &ComProtocolParent::fullReceived, &DevProtocolParent::setFullReceived);
    // Checked or not as at the last "确定" (unchecked before any), kept on
    // the box as "lastCheckState"; nothing of it reaches the printer. Over
    // two columns.
    // Stored by setParamToMachine() itself, also while the link is down.
    m_displayCheck = m_form.addCheck(QStringLiteral("display"), tr("展示缓存"), 1, 4)
                         .bind([this] { return QVariant(m_displayCheck->property(kLastCheckState).toBool()); }, {})
                         .span(1, 2)
                         .control();
    m_displayCheck->setStyleSheet(QStringLiteral("QCheckBox {color: rgb(0,0,0);}"));
    IconPushButton *clear
        = PageFrame::addButton(bufferGroup, tr("清除"), QStringLiteral("clear_Button"), PageFrame::ButtonFace::Short);
    bufferControls->addWidget(clear, 2, 5);

    // What the printer last reported, "1:" to "5:" down the first column,
    // "6:" to "10:" down the second.
    display_Widget = new QWidget(bufferGroup);
    display_Widget->setObjectName(QStringLiteral("display_Widget"));
    auto *displayLayout = new QGridLayout(display_Widget);
    for (int i = 0; i < int(m_displayLabels.size()); ++i) {
        const QString text = QStringLiteral("%1:").arg(i + 1);
        auto *l = new QLabel(text, display_Widget);
        l->setObjectName(QStringLiteral("display_Label%1").arg(i + 1));
        displayLayout->addWidget(l, i % 5, i / 5);
        m_displayLabels[size_t(i)] = l;
    }
    display_Widget->hide();
    bufferGrid->addWidget(display_Widget, 1, 0);

    // The protocol and its settings.
    auto *protocolGroup = new QGroupBox(panel);
    protocolGroup->setObjectName(QStringLiteral("protocol_GroupBox"));
    protocolGroup->setFixedWidth(288);
    protocolGroup->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
    auto *protocolGrid = new QGridLayout(protocolGroup);
    m_form.setGrid(protocolGrid);
    // The protocols' names are names in every language; wide enough for
    // "RedazoZurireda", out of the group's free room. Stored by
    // setParamToMachine() only when it changes.
    m_form.setControlSize(175);
    m_protocol = m_form.addChoice(QStringLiteral("protocol"), tr("协议"), 1, 1);
    QComboBox *protocol = m_protocol.control();
    protocol->addItem(QStringLiteral("Z-EDIR"), kProtocolZedir);
    protocol->addItem(QStringLiteral("RedazoZurireda"), kProtocolWeigher);
    // The machine number and the signal rows are shown under "Z-EDIR"
    // only. Under the weigher protocol the hidden field still holds the
    // loaded value.
    const auto zedirShown = [protocol] { return selectedProtocol(protocol) != kProtocolWeigher; };
    m_form.setControlSize(60);
    m_form.addEntry(QStringLiteral("slaveAddress"), tr("机号"), 2, 1)
        .bind(record, &ComProtocolParent::slaveAddress, &DevProtocolParent::setSlaveAddress)
        .number(0, kByteMax)
        .shownWhen(zedirShown);
    // The signal rows apply to "Z-EDIR" only; they are loaded with the
    // protocol's rows.
    const auto zedir = [protocol] { return selectedProtocol(protocol) == kProtocolZedir; };
    m_form.setControlSize(120);
    m_printedReply = m_form.addChoice(QStringLiteral("printedReply"), tr("触发信号"), 3, 1, offOn)
                         .bind(record, &ComProtocolParent::printedReply, &DevProtocolParent::setPrintedReply)
                         .storeWhen(zedir)
                         .shownWhen(zedirShown);
    m_printedEnd = m_form.addChoice(QStringLiteral("printedEnd"), tr("完成信号"), 4, 1, offOn)
                       .bind(record, &ComProtocolParent::printedEnd, &DevProtocolParent::setPrintedEnd)
                       .storeWhen(zedir)
                       .shownWhen(zedirShown);
    m_form.addChoice(QStringLiteral("keepLast"), tr("最后信息"), 5, 1, {tr("不保留"), tr("保留")})
        .bind(record, &ComProtocolParent::keepLast, &DevProtocolParent::setKeepLast);
    m_form.addChoice(QStringLiteral("enRport"), tr("打印报表"), 6, 1, offOn)
        .bind(record, &ComProtocolParent::enRport, &DevProtocolParent::setEnRport);
    m_form
        .addChoice(QStringLiteral("recordInterval"), tr("记录间隔"), 7, 1,
                   {tr("2小时"), tr("4小时"), tr("6小时"), tr("8小时"), tr("12小时"), tr("24小时")})
        .bind(
            [record] {
                const DevProtocolParent *protocol = record();
                if (!protocol)
                    return QVariant();
                const int *interval
                    = std::find(kIntervals, kIntervals + kIntervalCount - 1, protocol->recordInterval());
                return QVariant(int(interval - kIntervals));
            },
            [record](const QVariant &entry) {
                if (DevProtocolParent *protocol = record())
                    protocol->setRecordInterval(kIntervals[entry.toInt()]);
            });
    m_configure = PageFrame::addButton(protocolGroup, tr("配置"), QStringLiteral("getTcpData_Button"),
                                       PageFrame::ButtonFace::Short);
    m_configure->setDisableImage(kShortDisable);
    m_configure->hide();
    // Never shown together with the machine number.
    protocolGrid->addWidget(m_configure, 2, 2);
    protocolGrid->setColumnStretch(0, 10);
    protocolGrid->setColumnStretch(3, 10);
    protocolGrid->setRowStretch(0, 10);
    protocolGrid->setRowStretch(8, 10);

    auto *panelGrid = new QGridLayout(panel);
    panelGrid->setSpacing(20);
    panelGrid->addWidget(bufferGroup, 0, 0);
    panelGrid->addWidget(protocolGroup, 0, 1);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    spSet_Button = PageFrame::addButton(this, tr("串口\n设置"), QStringLiteral("spSet_Button"));
    ipSet_Button = PageFrame::addButton(this, tr("网口\n设置"), QStringLiteral("ipSet_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, spSet_Button, ipSet_Button}, 417, 2);
    // The address page is reached from elsewhere; its button keeps its place.
    ipSet_Button->hide();

    // Undrawn, two button widths right of the last button.
    auto *longPress = new QPushButton(this);
    longPress->setObjectName(QStringLiteral("longPress_Button"));
    longPress->setFixedSize(120, 60);
    longPress->setStyleSheet(QStringLiteral("background-color: none; border: none;"));
    longPress->move(ipSet_Button->x() + 2 * ipSet_Button->width(), ipSet_Button->y());
    longPress_Timer = new QTimer(this);
    longPress_Timer->setObjectName(QStringLiteral("longPress_Timer"));
    longPress_Timer->setInterval(2000);

    const QPoint origin(0, 0);
    dPIPW = addHiddenPage<DevParamIPWidget>(this, origin);
    dPSPW = addHiddenPage<DevParamSPWidget>(this, origin);
    dPWPW = addHiddenPage<DevParamWPWidget>(this, origin);

    connect(clear, &IconPushButton::clicked, this, &DevParamCSWidget::clearBuffer);
    connect(longPress, &QPushButton::pressed, this, &DevParamCSWidget::startTimer);
    connect(longPress, &QPushButton::released, this, &DevParamCSWidget::stopTimer);
    connect(longPress_Timer, &QTimer::timeout, this, &DevParamCSWidget::longPressDetected);
    connect(m_displayCheck, &QCheckBox::stateChanged, this, &DevParamCSWidget::displaySwitch);
    connect(protocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DevParamCSWidget::slotProtocolIndexChanged);
    connect(m_configure, &IconPushButton::clicked, this, &DevParamCSWidget::on_getTcpData_Button_clicked);
    m_displayLabels.back()->installEventFilter(this);
}

void DevParamCSWidget::hubChanged()
{
    if (DevProtocolParent *protocol = protocolRecord(hub()))
        connect(protocol, &DevProtocolParent::fieldStrChanged, this, &DevParamCSWidget::displayUpdate);
}

void DevParamCSWidget::setLongPressInterval(int ms)
{
    longPress_Timer->setInterval(ms);
}

void DevParamCSWidget::setDoubleClickWindow(int ms)
{
    m_doubleClickWindowMs = ms;
}

int DevParamCSWidget::doubleClickCount()
{
    return s_doubleClicks;
}

void DevParamCSWidget::resetDoubleClickCount()
{
    s_doubleClicks = 0;
}

void DevParamCSWidget::setParam()
{
    if (DevProtocolManagement *management = managementRecord(hub())) {
        QComboBox *protocol = m_protocol.control();
        ChoiceBox::selectData(protocol, management->index());
        // Also when selecting did not change the entry: the rows follow the record.
        slotProtocolIndexChanged(protocol->currentIndex());
    }
    // Without the records only the check box loads.
    m_form.load();
    // Shown again after a hide, even when the box did not change.
    if (m_displayCheck->isChecked())
        displaySwitch();
}

bool DevParamCSWidget::setParamToMachine()
{
    // A number that a setting cannot hold; the form has said which.
    if (!m_form.check())
        return false;
    // The show-buffer switch is this program's own: kept while the link is
    // down too. The rest is the printer's.
    m_displayCheck->setProperty(kLastCheckState, m_displayCheck->isChecked());
    if (!LinkCheck::confirmSettings(this, tr("通讯设置")))
        return false;
    if (DevProtocolManagement *management = managementRecord(hub())) {
        const int code = selectedProtocol(m_protocol.control());
        if (code != management->index())
            management->setIndex(code);
    }
    m_form.store();
    return true;
}

void DevParamCSWidget::clearBuffer()
{
    // The printer's buffer: a command forgotten unsent at the next connect.
    if (!LinkCheck::confirmConnected(this, tr("缓存设置")))
        return;
    const int answer = MessageBox::question(this, tr("缓存设置"), tr("清除缓存？"),
                                            QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
    if (answer != QDialogButtonBox::Yes)
        return;
    if (DevProtocolParent *protocol = protocolRecord(hub()))
        protocol->requestClear();
}

void DevParamCSWidget::displaySwitch()
{
    display_Widget->setVisible(m_displayCheck->isChecked());
}

void DevParamCSWidget::displayUpdate()
{
    const DevProtocolParent *protocol = protocolRecord(hub());
    if (display_Widget->isHidden() || !protocol)
        return;
    m_displayLabels.front()->setText(QStringLiteral("1:") + protocol->fieldStrText());
}

void DevParamCSWidget::byteArrayUpdate(QByteArray bytes)
{
    if (!m_log)
        return;
    m_log->append(QTime::currentTime().toString(QStringLiteral("hh:mm:ss:")) + QString::fromLatin1(bytes.toHex()));
}

void DevParamCSWidget::slotProtocolIndexChanged(int index)
{
    Q_UNUSED(index)
    const bool weigher = selectedProtocol(m_protocol.control()) == kProtocolWeigher;
    m_form.applyShown();
    if (weigher) {
        m_configure->show();
        m_configure->setEnabled(false);
        m_configure->setText(tr("配置"));
        // Only a stored choice opens the dialog.
        const DevProtocolManagement *management = managementRecord(hub());
        if (management && management->index() == kProtocolWeigher)
            m_configure->setEnabled(true);
        return;
    }
    m_configure->hide();
    // Every return to this protocol drops the unsaved signal choices.
    m_printedReply.label()->setText(tr("触发信号"));
    QComboBox *reply = m_printedReply.control();
    reply->clear();
    reply->addItems({tr("关闭"), tr("开启")});
    m_printedReply.load();
    m_printedEnd.load();
}

void DevParamCSWidget::on_getTcpData_Button_clicked()
{
    DevProtocolParent *protocol = protocolRecord(hub());
    if (selectedProtocol(m_protocol.control()) != kProtocolWeigher || !protocol)
        return;
    // The dialog stores the printer's settings at once.
    if (!LinkCheck::confirmConnected(this, tr("配置")))
        return;

    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("getTcpData_Dialog"));
    dialog.setStyleSheet(QStringLiteral("QDialog {background-color:rgb(240,240,240); border: 3px solid "
                                        "#8E8E8E;border-radius:5px;}QLabel {color:rgb(0,0,0);}"));
    auto *endCode = new VirLineEdit(&dialog, 1);
    endCode->setObjectName(QStringLiteral("endCode_LineEdit"));
    endCode->setText(protocol->endCode());
    // Both values are one byte on the printer: their low 8 bits are shown.
    auto *position = new VirLineEdit(&dialog, 1);
    position->setObjectName(QStringLiteral("position_LineEdit"));
    position->setText(QString::number(protocol->position() & 0xFF));
    auto *length = new VirLineEdit(&dialog, 1);
    length->setObjectName(QStringLiteral("length_LineEdit"));
    length->setText(QString::number(protocol->length() & 0xFF));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    for (QAbstractButton *button : buttons->buttons())
        button->setFixedSize(100, 40);
    // An empty start is the first character, an empty count none; a number
    // above 255, however many digits it has, is 255.
    NumberEntry::whole(position, 0, kByteMax)->emptyAs(1)->named(tr("值起始位"))->titled(tr("配置"));
    NumberEntry::whole(length, 0, kByteMax)->emptyAs(0)->named(tr("值位数"))->titled(tr("配置"));
    // A tap on "确定" finishes the numbers first, as on every button
    // (TapGuard); one refused presses nothing and the dialog stays open.
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *form = new QFormLayout(&dialog);
    form->addRow(tr("结束符"), endCode);
    form->addRow(tr("值起始位"), position);
    form->addRow(tr("值位数"), length);
    form->addRow(buttons);

    dialog.setWindowModality(Qt::WindowModal);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Left empty without typing: the same numbers as typed empty.
    const auto settle = [](VirLineEdit *field, const QString &empty) {
        if (field->text().trimmed().isEmpty())
            field->setText(empty);
    };
    settle(position, QStringLiteral("1"));
    settle(length, QStringLiteral("0"));
    protocol->setEndCode(endCode->text());
    protocol->setPosition(position->text().toInt());
    protocol->setLength(length->text().toInt());
}

void DevParamCSWidget::longPressDetected()
{
    longPress_Timer->stop();
    emit longPressed();
}

void DevParamCSWidget::startTimer()
{
    longPress_Timer->start();
}

void DevParamCSWidget::stopTimer()
{
    longPress_Timer->stop();
}

bool DevParamCSWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonDblClick || watched != m_displayLabels.back())
        return MWidget::eventFilter(watched, event);
    ++s_doubleClicks;
    if (s_doubleClicks == 1) {
        // The window opens with the first double-click of a series.
        QTimer::singleShot(m_doubleClickWindowMs, this, [] { s_doubleClicks = 0; });
    } else if (s_doubleClicks == kDoubleClicksToOpen) {
        s_doubleClicks = 0;
        // One log view at most: a further series leaves the open one alone.
        if (!m_log) {
            m_log = new QTextEdit(display_Widget);
            m_log->setObjectName(kLogView);
            static_cast<QGridLayout *>(display_Widget->layout())->addWidget(m_log, 0, 0, 5, 2);
            m_log->show();
        }
    }
    // The label still gets its double-click.
    return false;
}

void DevParamCSWidget::hideEvent(QHideEvent *event)
{
    display_Widget->hide();
    delete m_log;
    MWidget::hideEvent(event);
}
