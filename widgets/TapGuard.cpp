#include "widgets/TapGuard.h"

#include "widgets/MessageBox.h"
#include "widgets/NumberEntry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QTabBar>

namespace {

// The property that makes a widget a control of its own.
constexpr char kControlProperty[] = "tapGuardControl";

// The one guard of the application.
QPointer<TapGuard> &theGuard()
{
    static QPointer<TapGuard> guard;
    return guard;
}

} // namespace

void TapGuard::install()
{
    QPointer<TapGuard> &guard = theGuard();
    if (guard || !qApp)
        return;
    guard = new TapGuard(qApp);
    qApp->installEventFilter(guard);
}

TapGuard *TapGuard::instance()
{
    return theGuard().data();
}

TapGuard::TapGuard(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("tapGuard"));
}

void TapGuard::markControl(QWidget *widget)
{
    widget->setProperty(kControlProperty, true);
}

void TapGuard::noteFocusTap(QWidget *taker)
{
    if (TapGuard *guard = instance()) {
        guard->m_tapped = taker;
        guard->m_boxesAtTap = MessageBox::shownCount();
    }
}

void TapGuard::forgetFocusTap()
{
    if (TapGuard *guard = instance())
        guard->m_tapped.clear();
}

QWidget *TapGuard::controlOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w)
            || qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QTabBar *>(w)
            || qobject_cast<QAbstractSlider *>(w) || w->property(kControlProperty).toBool())
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool TapGuard::turns(const QWidget *control)
{
    return !qobject_cast<const QAbstractButton *>(control);
}

bool TapGuard::leavesWithoutStoring(QWidget *widget, QEvent *event)
{
    // A dialog cancelled by Escape (the key reaches the focus widget first,
    // then the dialog) or closed from its frame.
    if (!qobject_cast<QDialog *>(widget->window()))
        return false;
    if (event->type() == QEvent::Close)
        return widget->isWindow();
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel);
}

bool TapGuard::refusedOnTheWay(QWidget *pressed)
{
    // The tap's own focus change finished the entry it left: any box on
    // the way (its refusal, or the page's) keeps the tap from counting. The
    // focus went to the widget pressed or, for one that takes no focus, to
    // the nearest of its ancestors that does. A press in another window
    // (the box's own button, pressed while the tap still waits) leaves it.
    if (!m_tapped || m_tapped->window() != pressed->window())
        return false;
    const bool mine = m_tapped == pressed || m_tapped->isAncestorOf(pressed);
    const bool boxed = MessageBox::shownCount() != m_boxesAtTap;
    m_tapped.clear();
    return mine && boxed;
}

bool TapGuard::finishBefore(QWidget *control)
{
    if (refusedOnTheWay(control))
        return false;
    // A spin box turned or pressed finishes its own typing by its step.
    return NumberEntry::finishTyping(control->window(), control);
}

bool TapGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
    if (watched->isWidgetType() && leavesWithoutStoring(static_cast<QWidget *>(watched), event)) {
        // Nothing typed there is stored: no box asks for a correction.
        NumberEntry::dropTyping(static_cast<QWidget *>(watched)->window());
        return QObject::eventFilter(watched, event);
    }
    if ((!press && !release && type != QEvent::Wheel) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);

    auto *widget = static_cast<QWidget *>(watched);
    if (release) {
        // The release of a refused press, when it comes at all.
        if (m_refused && controlOf(widget) == m_refused) {
            m_refused.clear();
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    // A new press starts afresh: the release of a refused one may never
    // have come (its box took it).
    if (press)
        m_refused.clear();
    QWidget *control = controlOf(widget);
    const bool counts = control && control->isEnabled() && (press || turns(control));
    if (!counts) {
        // Not a press or a turn that works anything; the focus change it
        // made (an entry finished on the way) is not kept for a later one.
        refusedOnTheWay(widget);
        return QObject::eventFilter(watched, event);
    }
    if (finishBefore(control))
        return QObject::eventFilter(watched, event);
    if (press)
        m_refused = control;
    event->accept();
    return true;
}
