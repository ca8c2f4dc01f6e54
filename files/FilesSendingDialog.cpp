#include "files/FilesSendingDialog.h"

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "files/SendTransfer.h"
#include "files/TransferDialogFrame.h"

#include <QLabel>
#include <QProgressBar>

FilesSendingDialog::FilesSendingDialog(SendTransfer *transfer, QWidget *parent)
    : QDialog(parent),
      m_transfer(transfer),
      m_bar(new QProgressBar(this)),
      m_label(new QLabel(this))
{
    IconPushButton *cancel = TransferDialogFrame::setUp(this, m_bar, m_label, tr("发送文件"), tr("取消"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_progressTimer.setSingleShot(true);
    // Precise: the bar's last change of a file comes before the pause after
    // it ends, whose timer is started later and runs as long.
    m_progressTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_progressTimer, &QTimer::timeout, this, &FilesSendingDialog::showProgress);

    connect(m_transfer, &SendTransfer::fileStarted, this, &FilesSendingDialog::showFile);
    // A repaint per chunk would cost more than the chunk itself.
    connect(m_transfer, &SendTransfer::taken, this, &FilesSendingDialog::progressChanged);
    connect(m_transfer, &SendTransfer::waitingForPrinter, this, &FilesSendingDialog::showWaiting);
    connect(m_transfer, &SendTransfer::ended, this, &FilesSendingDialog::showEnd);
    if (m_transfer->state() == SendTransfer::State::NoPrinter)
        showEnd();
}

void FilesSendingDialog::showFile(const QString &name, int chunkMaximum)
{
    Q_UNUSED(chunkMaximum) // the bar takes it with the count
    progressChanged();
    m_label->setText(tr("发送文件中") + QLatin1Char(':') + name);
}

void FilesSendingDialog::showWaiting()
{
    // Under the name, which stays: the bar still follows that file.
    m_label->setText(m_label->text() + QLatin1Char('\n') + tr("等待喷码机接收..."));
}

void FilesSendingDialog::showEnd()
{
    const QString path = m_transfer->stoppedAt();
    switch (m_transfer->state()) {
    case SendTransfer::State::Done:
        m_label->setText(tr("所有文件发送完毕\n字体文件重启机器生效"));
        return;
    case SendTransfer::State::NoPrinter:
        m_label->setText(tr("未连接设备"));
        return;
    case SendTransfer::State::Stopped:
        break;
    case SendTransfer::State::Idle:
    case SendTransfer::State::Connecting:
    case SendTransfer::State::Sending:
        return;
    }
    QString refusal;
    switch (m_transfer->stopReason()) {
    case SendTransfer::Stop::CannotConnect:
        m_label->setText(tr("无法连接喷码机"));
        return;
    case SendTransfer::Stop::ConnectionLost:
        m_label->setText(tr("连接已断开，传输未完成"));
        return;
    case SendTransfer::Stop::NoAnswer:
        m_label->setText(tr("喷码机无响应，传输未完成"));
        return;
    case SendTransfer::Stop::CannotOpen:
        refusal = tr("打开文件失败");
        break;
    case SendTransfer::Stop::TooLarge:
        refusal = tr("文件过大");
        break;
    case SendTransfer::Stop::NameTooLong:
        refusal = tr("文件名过长");
        break;
    case SendTransfer::Stop::None:
        return;
    }
    MessageBox::warning(this, QString(), refusal + QLatin1Char(':') + path, QDialogButtonBox::Ok,
                        QDialogButtonBox::Ok);
}

void FilesSendingDialog::progressChanged()
{
    if (m_progressTimer.isActive())
        return; // the coming change shows the count as it is then
    const qint64 since = m_shown.isValid() ? m_shown.elapsed() : kProgressMs;
    if (since >= kProgressMs)
        showProgress();
    else
        m_progressTimer.start(int(kProgressMs - since));
}

void FilesSendingDialog::showProgress()
{
    m_progressTimer.stop();
    if (m_bar->maximum() != m_transfer->chunkMaximum())
        m_bar->setMaximum(m_transfer->chunkMaximum());
    m_bar->setValue(m_transfer->chunksTaken());
    // Timed from when the bar has changed: a busy machine may hold the
    // program between the clock and the change, which must not shorten the
    // wait before the next one.
    m_shown.start();
}
