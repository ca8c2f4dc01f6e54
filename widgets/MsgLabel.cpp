#include "widgets/MsgLabel.h"

#include "widgets/TapRule.h"
#include "widgets/TextSize.h"
#include "model/DevEventUToL.h"
#include "model/DevParam.h"
#include "model/DevState.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QTimer>

int MsgLabel::blinkCount = 0;
bool MsgLabel::blinkText = false;
bool MsgLabel::blinkBackground = false;

namespace {

const int kTickMs = 800;
const int kClosedHeight = 45;
const int kOpenHeight = 200;
const QColor kBlinkGrey(230, 230, 230);
const QColor kListGrey(204, 204, 204);
// Neither green nor a code's colour: nothing is known to be right or wrong.
const QColor kUnknownGrey(190, 190, 190);

// The device state's codes, all empty without a hub.
struct Codes
{
    QList<int> shownErrors; // newly reported, newest first: these blink
    QList<int> shownWarnings;
    QList<int> errors; // all current ones
    QList<int> warnings;
};

Codes currentCodes(const DevParam *hub)
{
    if (!hub)
        return {};
    const DevState *state = hub->devState();
    if (!state)
        return {};
    return {state->shownErrors(), state->shownWarnings(), state->error(), state->warning()};
}

QString listRows(const QList<int> &codes, QString (*text)(int), const QString &colour)
{
    QString rows;
    for (const int code : codes)
        rows += QStringLiteral("<tr><font style = 'color:%1;'>%2</font></tr>").arg(colour, text(code));
    return rows;
}

} // namespace

MsgLabel::MsgLabel(QWidget *parent)
    : QLabel(parent)
    , stateText(tr("机器状态正常"))
    , unknownText(tr("未连接设备"))
{
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setFocusPolicy(Qt::ClickFocus);
    setAutoFillBackground(true);
    setBackground(normalColor);
    showLine(stateText);
    setStyleSheet(QStringLiteral("color:rgb(") + QStringLiteral("0,0,0") + QStringLiteral(")"));
    qRegisterMetaType<WarningEnum>("WarningEnum");
    qRegisterMetaType<ErrorEnum>("ErrorEnum");

    timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("tick"));
    connect(timer, &QTimer::timeout, this, &MsgLabel::timerOutHandle);
    timer->start(kTickMs);

    m_hold = new QTimer(this);
    m_hold->setObjectName(QStringLiteral("hold"));
    m_hold->setSingleShot(true);
    // A coarse timer may end up to 5 % early: the notice stands its whole time.
    m_hold->setTimerType(Qt::PreciseTimer);
    m_hold->setInterval(HoldMs);
    connect(m_hold, &QTimer::timeout, this, &MsgLabel::holdOver);
}

QString MsgLabel::messageList() const
{
    if (!m_stateKnown)
        return QStringLiteral("<tr><font style = 'color:#000000;'>%1</font></tr>").arg(unknownText);
    const Codes codes = currentCodes(m_hub);
    if (codes.errors.isEmpty() && codes.warnings.isEmpty())
        return QStringLiteral("<tr><font style = 'color:#00FF00;'>%1</font></tr>").arg(stateText);
    return listRows(codes.errors, &DevState::errorText, QStringLiteral("#FF0000"))
        + listRows(codes.warnings, &DevState::warningText, QStringLiteral("#FFFF00"));
}

void MsgLabel::resetBlinkState()
{
    blinkCount = 0;
    blinkText = false;
    blinkBackground = false;
}

void MsgLabel::showSMS(QString str)
{
    if (expanded)
        return;
    dropStandingNotice();
    refreshing = true;
    timer->start(kTickMs); // the notice gets a whole tick
    setBackground(messageColor);
    showLine(str);
}

void MsgLabel::showStandingNotice(const QString &text)
{
    if (expanded)
        return;
    showSMS(text);
    m_standing = true;
    m_hold->start();
}

void MsgLabel::dropStandingNotice()
{
    m_standing = false;
    m_changedMeanwhile = false;
    m_hold->stop();
}

bool MsgLabel::holdsNotice()
{
    if (!m_standing)
        return false;
    if (m_hold->isActive()) {
        m_changedMeanwhile = true;
        return true;
    }
    dropStandingNotice();
    return false;
}

void MsgLabel::holdOver()
{
    // Nothing changed: the notice stands on until something does.
    if (!m_standing || !m_changedMeanwhile)
        return;
    dropStandingNotice();
    redraw();
}

void MsgLabel::showMsg()
{
    if (holdsNotice())
        return;
    redraw();
}

void MsgLabel::redraw()
{
    if (expanded) {
        expanded = false;
        setFixedHeight(kClosedHeight);
        lower();
    }
    if (!m_stateKnown) {
        blinkCount = 0;
        blinkText = false;
        showLine(unknownText);
        setBackground(kUnknownGrey);
        refreshing = false;
        return;
    }
    const Codes codes = currentCodes(m_hub);

    // The code's text for two ticks, then the hint for three, the text for
    // three and so on, over a background that switches every tick.
    const auto blink = [this](const QString &codeText, const QColor &colour) {
        if (++blinkCount > 2) {
            blinkText = !blinkText;
            blinkCount = 0;
        }
        showLine(blinkText ? tr("点击取消该信息的闪烁") : codeText);
        setBackground(blinkBackground ? colour : kBlinkGrey);
        blinkBackground = !blinkBackground;
        refreshing = true;
    };
    if (!codes.shownErrors.isEmpty()) {
        blink(DevState::errorText(codes.shownErrors.first()), errorColor);
        return;
    }
    if (!codes.shownWarnings.isEmpty()) {
        blink(DevState::warningText(codes.shownWarnings.first()), warningColor);
        return;
    }

    blinkCount = 0;
    blinkText = false;
    if (!codes.errors.isEmpty()) {
        showLine(DevState::errorText(codes.errors.first()));
        setBackground(errorColor);
    } else if (!codes.warnings.isEmpty()) {
        showLine(DevState::warningText(codes.warnings.first()));
        setBackground(warningColor);
    } else {
        showLine(stateText);
        setBackground(normalColor);
    }
    refreshing = false;
}

void MsgLabel::timerOutHandle()
{
    if (refreshing && !m_standing)
        redraw();
}

void MsgLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (isTapInside(*this, *event)) {
        if (expanded)
            closeAndClear();
        else
            open();
    }
    QLabel::mouseReleaseEvent(event);
}

void MsgLabel::focusOutEvent(QFocusEvent *event)
{
    if (expanded)
        closeAndClear();
    QLabel::focusOutEvent(event);
}

void MsgLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The room changed: the closed line's text is fitted to it anew.
    if (!expanded)
        showLine(text());
}

void MsgLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (height() != kOpenHeight)
        return;
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 1, height() - 1)));
}

void MsgLabel::showLine(const QString &text)
{
    setText(text);
    // The whole text, never cut: a reason is read to the end. Wrapped over
    // the line's height, and a size smaller while it still does not fit,
    // down to the least size that reads.
    setWordWrap(true);
    const QFont base = parentWidget() ? parentWidget()->font() : QApplication::font();
    const int basePixels = QFontInfo(base).pixelSize();
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const int flags = int(alignment()) | Qt::TextWordWrap;
    QFont font = base;
    int pixels = basePixels;
    for (; pixels > TextSize::kLeast; --pixels) {
        font.setPixelSize(pixels);
        const QRect needed = QFontMetrics(font).boundingRect(room, flags, text);
        if (needed.height() <= room.height() && needed.width() <= room.width())
            break;
    }
    if (pixels == basePixels) {
        // The inherited size, followed should the window's change.
        setFont(QFont());
    } else {
        font.setPixelSize(pixels);
        setFont(font);
    }
}

void MsgLabel::setBackground(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, colour);
    setPalette(pal);
}

void MsgLabel::setHub(DevParam *hub)
{
    m_hub = hub;
}

void MsgLabel::setPrinterStateKnown(bool known)
{
    if (known == m_stateKnown)
        return;
    m_stateKnown = known;
    if (!known || !refreshing)
        showMsg();
}

void MsgLabel::open()
{
    dropStandingNotice();
    expanded = true;
    refreshing = false;
    setFixedHeight(kOpenHeight);
    setBackground(kListGrey);
    // The list at the line's own size, whatever the closed line wrote in.
    setFont(QFont());
    setText(messageList());
    raise();
}

void MsgLabel::closeAndClear()
{
    expanded = false;
    if (m_hub && m_hub->eventUToL())
        m_hub->eventUToL()->requestRmErrWar();
    setFixedHeight(kClosedHeight);
    lower();
    redraw();
}
