#include "app/PrinterCommands.h"

#include "app/HomeMesgWidget.h"
#include "widgets/Interface_enum.h"
#include "widgets/MessageBox.h"
#include "app/PageSwitcher.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/MessageSendSize.h"
#include "message/ComBarCodeModule.h"
#include "model/CommUI.h"
#include "model/DevEncoder.h"
#include "model/DevParam.h"
#include "model/DevPrintMode.h"
#include "model/DevState.h"
#include "printparam/PrintParamRPWidget.h"
#include "service/User.h"

#include <algorithm>
#include <iterator>
#include <limits>

namespace {

// A status byte, from its two hexadecimal digits.
QByteArray statusByte(const char *hex)
{
    return QByteArray::fromHex(hex);
}

} // namespace

PrinterCommands::PrinterCommands(DevParam *hub, const Pages &pages, QWidget *boxParent, QObject *parent)
    : QObject(parent)
    , m_hub(hub)
    , m_pages(pages)
    , m_boxParent(boxParent)
{
}

bool PrinterCommands::startOrStop()
{
    if (m_hub->devState()->state() != 0) {
        m_hub->stopPrint();
        return true;
    }
    DevPrintMode *printMode = m_hub->printMode();
    if (printMode->isGroupMode()) {
        if (printMode->group().size() < 2) {
            MessageBox::warning(m_boxParent, tr("启动喷印"), tr("编组打印文件数量必须大于1"), QDialogButtonBox::Ok,
                                QDialogButtonBox::Ok);
            return false;
        }
        // The sheet shows what the printer prints.
        m_pages.editor->groupCurFileSignalHandle(printMode->currentGroupNode().fileName());
    }
    m_hub->startPrint();
    return true;
}

void PrinterCommands::sendFromEditor()
{
    if (!CommUI::isConnected()) {
        MessageBox::warning(m_boxParent, tr("启动喷印"), tr("未连接设备"), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // Before the interval: a refused barcode counts no length, an element
    // past the sheet too much.
    QString refusal = refusedBarcode(true);
    if (refusal.isEmpty())
        refusal = elementPastSheet(true);
    if (!refusal.isEmpty()) {
        MessageBox::warning(m_boxParent, tr("信息编辑"), refusal, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // A message no request can carry is neither saved nor asked for here:
    // the link would drop it after the save.
    if (!fitsOneSend()) {
        MessageBox::warning(m_boxParent, tr("发送打印"), tooLargeText(), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // In 64 bits: a message file may place an element anywhere.
    const qint64 length = qint64(m_hub->editMesg()->mesgLength()) + m_hub->maxMiniDelayDots();
    if (intervalTooShort(length)) {
        const int lengthDots = int(std::min<qint64>(length, std::numeric_limits<int>::max()));
        const QString text = m_hub->printMode()->mode() == 1
            ? tr("连续模式下，打印间隔必须大于或等于\n信息长度加最小打印延迟。")
            : tr("计数模式下，打印间隔必须大于或等于\n信息长度加最小打印延迟之和:") +
                QString::number(m_hub->encoder()->dotsToMm(lengthDots), 'g', 6);
        MessageBox::warning(m_boxParent, tr("信息编辑"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // The link slots say "发送打印成功" once the request is written to the
    // link, or refuse a message too large for one frame, so nothing is
    // reported sent before it is on its way. The message goes to the printer
    // whether or not its file could be written; the user is told when it
    // could not.
    if (!sendOpenMessage())
        m_pages.editor->reportSaveFailure();
}

QString PrinterCommands::refusedBarcode(bool lineBreaks) const
{
    const ComBarCodeModule *barcode = m_hub->editMesg()->refusedBarcode();
    if (!barcode)
        return QString();
    const QString place = tr("X轴位置 %1、Y轴位置 %2 的条码无法生成，信息未发送").arg(barcode->x()).arg(barcode->y());
    return place + (lineBreaks ? QStringLiteral("：\n") : QStringLiteral("：")) + barcode->encoder().errorLine();
}

QString PrinterCommands::elementPastSheet(bool lineBreaks) const
{
    QString reason;
    const ComParentModule *element = m_hub->editMesg()->elementPastSheet(&reason);
    if (!element)
        return QString();
    const QString place =
        tr("X轴位置 %1、Y轴位置 %2 的元素超出本机型的喷印范围，信息未发送").arg(element->x()).arg(element->y());
    return place + (lineBreaks ? QStringLiteral("：\n") : QStringLiteral("：")) + reason;
}

bool PrinterCommands::fitsOneSend() const
{
    return MessageSendSize::bytes(*m_hub->editMesg()) <= MessageSendSize::MaxBytes;
}

QString PrinterCommands::tooLargeText() const
{
    return MessageSendSize::refusal(*m_hub->editMesg());
}

bool PrinterCommands::intervalTooShort(qint64 dots) const
{
    const DevPrintMode *printMode = m_hub->printMode();
    const int mode = printMode->mode();
    return (mode == 1 || mode == 2) && m_hub->encoder()->mmToDots(printMode->interval()) < dots;
}

bool PrinterCommands::sendOpenMessage()
{
    m_hub->requestSendMesg();
    const bool saved = m_pages.editor->saveMesg(QString());
    m_pages.editor->setParam();
    return saved;
}

void PrinterCommands::stopFor(int reason)
{
    if (m_hub->devState()->state() == 1) {
        m_hub->stopPrint();
        emit showSMS(tr("已停止喷印"));
    }
    const char *const reasons[] = {
        QT_TR_NOOP("数据库信息已经打印到最后一条"),
        QT_TR_NOOP("序列号已经打完最大值"),
        QT_TR_NOOP("打印计数已达到预定值"),
        QT_TR_NOOP("序列号文件已经打印到最后一条"),
    };
    if (reason < 0 || reason >= int(std::size(reasons)))
        return;
    MessageBox::information(m_boxParent, tr("打印已停止"), tr(reasons[reason]), QDialogButtonBox::Ok,
                            QDialogButtonBox::Ok);
}

uchar PrinterCommands::printerStatus(uchar type) const
{
    switch (type) {
    case 0:
        return m_hub->devState()->error().isEmpty() ? 0 : 1;
    case 1:
        return m_pages.home->isLocked() ? 0xFF : 0;
    default:
        return 0;
    }
}

uchar PrinterCommands::setMode()
{
    m_pages.printMode->setParam();
    emit showSMS(tr("打印模式参数设置已保存"));
    return 1;
}

QByteArray PrinterCommands::sendPrint(ushort &msgColumn)
{
    msgColumn = ushort(m_hub->editMesg()->mesgLength() + m_hub->maxMiniDelayDots());
    // No box for this caller: the status line says why.
    QString refusal = refusedBarcode(false);
    if (refusal.isEmpty())
        refusal = elementPastSheet(false);
    // Nor is a message too large to send reported sent.
    if (refusal.isEmpty()) {
        const qint64 size = MessageSendSize::bytes(*m_hub->editMesg());
        if (size > MessageSendSize::MaxBytes)
            refusal = tr("信息过大，无法发送：%1 字节，一次发送最多 %2 字节").arg(size).arg(MessageSendSize::MaxBytes);
    }
    if (!refusal.isEmpty()) {
        emit showSMS(refusal);
        return statusByte("15");
    }
    if (intervalTooShort(msgColumn))
        return statusByte("14");
    if (m_hub->printMode()->isGroupMode() && m_hub->devState()->state() != 0)
        return statusByte("13");
    sendOpenMessage();
    emit showSMS(tr("发送打印成功"));
    return statusByte("00");
}

QByteArray PrinterCommands::lockPrinter()
{
    if (m_pages.home->isLocked())
        return statusByte("ff");
    m_pages.switcher->showWithoutAsking(Page_Home);
    m_pages.home->setLocked(true);
    return statusByte("00");
}

QByteArray PrinterCommands::unlockPrinter(const QString &account, const QString &password)
{
    if (!m_pages.home->isLocked())
        return statusByte("FE");
    User *users = User::instance();
    if (!users->unlockNeedLogin())
        users->loginAdmin();
    else if (users->login(account, password) != 0)
        return statusByte("0F");
    emit showSMS(tr("已解锁"));
    m_pages.home->setLocked(false);
    return statusByte("00");
}
