/*
 * Builds the top bar's cells directly on the window and sets what they show. The constructor puts
 * the menu button at the left and the start button flush right. It then lays out the page code and
 * each following cell in a row, each one pixel to the right of the one before, and ends by showing
 * the unknown printer state. The show methods only change pictures, texts and the start button's
 * release picture; showPrinting(), showStopped() and showStateUnknown() also keep m_showsPrinting
 * up to date.
 */
#include "app/WindowTopBar.h"

#include "widgets/IconPushButton.h"
#include "widgets/MsgLabel.h"
#include "widgets/PictureTable.h"
#include "widgets/TextSize.h"
#include "model/DevState.h"

#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <iterator>

namespace {

// The buttons' press, release and disabled pictures are this folder joined with the file names
// exactly as written below.
const QString kButtonDir = QStringLiteral(":/icon/image_Default/button/");
// The height of every label cell built by newLabel().
const int kLabelHeight = 45;
const QString kLinkUpPicture = QStringLiteral(":/icon/image_Default/Internet/ClientConnected.bmp");
const QString kLinkDownPicture = QStringLiteral(":/icon/image_Default/Internet/ClientDisconnected.bmp");

// The blank picture of the print icon and of the link picture, made once:
// the print icon goes blank on every print event.
const QPixmap &blankPicture()
{
    // Built on the first call: a white 25 by 45 picture, the size of both the link cell and the
    // print icon cell, so a blank fills either cell exactly.
    static const QPixmap blank = [] {
        QImage image(25, 45, QImage::Format_RGB32);
        image.fill(Qt::white);
        return QPixmap::fromImage(image);
    }();
    return blank;
}

// The print modes' names in the print-state label, by mode 0..4: when
// printing starts, and when the mode changes while printing (null: the
// label stays).
const char *const kModeStartNames[] = {
    QT_TRANSLATE_NOOP("WindowTopBar", "标准模式"), QT_TRANSLATE_NOOP("WindowTopBar", "连续模式"),
    QT_TRANSLATE_NOOP("WindowTopBar", "计数模式"), QT_TRANSLATE_NOOP("WindowTopBar", "编组模式"),
    QT_TRANSLATE_NOOP("WindowTopBar", "计数编组"),
};
// Uses the same order as kModeStartNames. The null for mode 4 makes showModeWhilePrinting() leave
// the label as it is, while showPrinting() still names mode 4.
const char *const kModeChangeNames[] = {
    kModeStartNames[0], kModeStartNames[1], kModeStartNames[2], kModeStartNames[3], nullptr,
};

} // namespace

WindowTopBar::WindowTopBar(QWidget *window)
    : QObject(window)
{
    // Every label cell is a fixed width by kLabelHeight, with centred text and a white Window
    // colour that auto-fill paints.
    const auto newLabel = [window](const char *name, int width) {
        auto *label = new QLabel(window);
        label->setObjectName(QLatin1String(name));
        label->setFocusPolicy(Qt::ClickFocus);
        label->setFixedSize(width, kLabelHeight);
        label->setAlignment(Qt::AlignCenter);
        QPalette pal = label->palette();
        pal.setColor(QPalette::All, QPalette::Window, Qt::white);
        label->setPalette(pal);
        label->setAutoFillBackground(true);
        return label;
    };
    // Each cell after the page code stands right of the one before it.
    const auto placeAfter = [](QWidget *widget, const QWidget *previous) {
        // The new x is the previous cell's x plus its width plus one, and the y is the same. For
        // example, with the page code at x X and 40 pixels wide, the clock goes to X + 41.
        widget->move(previous->x() + previous->width() + 1, previous->y());
    };

    m_menuButton = new IconPushButton(QStringLiteral("   ") + tr("主菜单"), window);
    m_menuButton->setObjectName(QStringLiteral("mainMenu_Button"));
    m_menuButton->setPressImage(kButtonDir + QStringLiteral("homeButton_Press.bmp"));
    m_menuButton->setReleaseImage(kButtonDir + QStringLiteral("homeButton_Release.bmp"));
    m_menuButton->setDisableImage(kButtonDir + QStringLiteral("homeButton_Disabel.bmp"));
    // Shown before the page code is placed, because the page code's x is taken from this button's
    // width.
    m_menuButton->showReleaseImage();
    m_menuButton->move(2, 2);

    m_startButton = new IconPushButton(tr("启动喷印"), window);
    m_startButton->setObjectName(QStringLiteral("startPrint_Button"));
    m_startButton->setPressImage(kButtonDir + QStringLiteral("sizeofHomeButton_Press.bmp"));
    m_startButton->setReleaseImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release1.bmp"));
    m_startButton->setDisableImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release.bmp"));
    // Sized by its picture before it is placed.
    m_startButton->showReleaseImage();
    // Its right edge on x 797.
    m_startButton->move(797 - (m_startButton->width() - 1), 2);

    m_pageCode = newLabel("interface_Label", 40);
    // Set against the menu button with no gap, 5 pixels lower than its top; every later cell takes
    // this y through placeAfter().
    m_pageCode->move(m_menuButton->x() + m_menuButton->width(), m_menuButton->y() + 5);
    m_pageCode->setText(QStringLiteral("1225"));

    m_clock = newLabel("time_Label", 95);
    placeAfter(m_clock, m_pageCode);
    // A size smaller: the whole date, "2026-12-13", fits the 95 pixels.
    TextSize::setPixels(m_clock, 16);
    // Starts with the local time, year first, until the next showClock() call.
    showClock(QDateTime::currentDateTime(), false);

    m_link = newLabel("connect_Label", 25);
    placeAfter(m_link, m_clock);
    // Shows the disconnected picture from the start.
    showLinkState(QAbstractSocket::UnconnectedState);

    m_statusLine = new MsgLabel(window);
    m_statusLine->setObjectName(QStringLiteral("msgLabel"));
    m_statusLine->setFocusPolicy(Qt::ClickFocus);
    // Sized here because newLabel() builds only plain QLabels.
    m_statusLine->setFixedSize(245, kLabelHeight);
    placeAfter(m_statusLine, m_link);

    m_printState = newLabel("printState_Label", 105);
    placeAfter(m_printState, m_statusLine);

    m_printIcon = newLabel("printIcon_Label", 25);
    placeAfter(m_printIcon, m_printState);

    // Sets the first texts, pictures and start-button state through the same method used whenever
    // the state becomes unknown, so both look the same.
    showStateUnknown();
}

void WindowTopBar::showClock(const QDateTime &time, bool dayFirst)
{
    // The newline puts the time on a second line inside the 45-pixel cell.
    const QString format = dayFirst ? QStringLiteral("dd-MM-yyyy\nhh:mm:ss") : QStringLiteral("yyyy-MM-dd\nhh:mm:ss");
    m_clock->setText(time.toString(format));
}

void WindowTopBar::showLinkState(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::UnconnectedState:
    // A link that is still connecting shows the disconnected picture until it reaches the
    // connected state.
    case QAbstractSocket::ConnectingState:
        m_link->setPixmap(PictureTable::picture(kLinkDownPicture));
        break;
    case QAbstractSocket::ConnectedState:
        m_link->setPixmap(PictureTable::picture(kLinkUpPicture));
        break;
    // Host lookup, bound, listening and closing keep whatever picture was set before.
    default:
        break;
    }
}

void WindowTopBar::showLinkUp(bool connected)
{
    // Unlike showLinkState(), the not-connected case blanks the cell instead of showing the
    // disconnected picture.
    m_link->setPixmap(connected ? PictureTable::picture(kLinkUpPicture) : blankPicture());
}

void WindowTopBar::showStateUnknown()
{
    m_showsPrinting = false;
    m_printIcon->setPixmap(blankPicture());
    m_startButton->setReleaseImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release1.bmp"));
    m_startButton->setTextAndRefresh(tr("启动喷印"));
    // A start asked for just before the link went waits for no reply now.
    m_startButton->setEnabled(true);
    m_printState->setText(tr("喷印未启动"));
    m_statusLine->setPrinterStateKnown(false);
}

void WindowTopBar::showPrinting(int mode)
{
    m_showsPrinting = true;
    m_printIcon->setPixmap(blankPicture());
    // A mode outside the table leaves the state text unchanged, but the button and the status line
    // still switch to printing.
    if (mode >= 0 && mode < int(std::size(kModeStartNames)))
        m_printState->setText(tr(kModeStartNames[mode]));
    m_startButton->setReleaseImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release2.bmp"));
    m_startButton->setTextAndRefresh(tr("停止喷印"));
    m_statusLine->showSMS(tr("喷印已启动"));
}

void WindowTopBar::showStopped()
{
    m_showsPrinting = false;
    // The icon is blanked here as it is in showPrinting() and showStateUnknown().
    m_printIcon->setPixmap(blankPicture());
    m_startButton->setReleaseImage(kButtonDir + QStringLiteral("sizeofHomeButton_Release1.bmp"));
    m_startButton->setTextAndRefresh(tr("启动喷印"));
    m_printState->setText(tr("喷印未启动"));
    m_statusLine->showSMS(tr("已停止喷印"));
}

void WindowTopBar::showModeWhilePrinting(int mode)
{
    // Checks both the range and the null entry, so mode 4 and any out-of-range mode change
    // nothing.
    if (mode >= 0 && mode < int(std::size(kModeChangeNames)) && kModeChangeNames[mode])
        m_printState->setText(tr(kModeChangeNames[mode]));
}

void WindowTopBar::showPrintTick(bool tick)
{
    // The tick picture is looked up by its resource path on every call.
    m_printIcon->setPixmap(tick ? PictureTable::picture(QStringLiteral(":/icon/image_Default/statu/tick.bmp"))
                                : blankPicture());
}

void WindowTopBar::showStartRefused(int code, const QList<int> &errors)
{
    // Only the first error is named. With an empty error list the code is shown in its place; for
    // example, code 3 gives the error-code text filled with 3.
    const QString reason = errors.isEmpty() ? tr("错误代码 %1").arg(code) : DevState::errorText(errors.first());
    // A notice of one tick went by before the operator looked up from the
    // button: it stands until the operator or the printer does something.
    m_statusLine->showStandingNotice(tr("设备拒绝启动喷印") + QLatin1Char('\n') + reason);
}
