#include "widgets/TapGuard.h"

#include "widgets/NumberEntry.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>

void TapGuard::install()
{
    static QPointer<TapGuard> guard;
    if (guard || !qApp)
        return;
    guard = new TapGuard(qApp);
    qApp->installEventFilter(guard);
}

TapGuard::TapGuard(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("tapGuard"));
}

QWidget *TapGuard::controlOf(QWidget *widget)
{
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSpinBox *>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

bool TapGuard::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    const bool release = type == QEvent::MouseButtonRelease;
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
    // A wheel turn steps a spin box; over a button it presses nothing.
    const bool presses = press || qobject_cast<QAbstractSpinBox *>(control);
    if (!control || !control->isEnabled() || !presses) {
        // Not a tap that presses anything; the focus change it made (an
        // entry finished on the way) is not kept for a later one.
        NumberEntry::refusedOnTheWay(widget);
        return QObject::eventFilter(watched, event);
    }
    if (NumberEntry::finishBefore(control))
        return QObject::eventFilter(watched, event);
    if (press)
        m_refused = control;
    event->accept();
    return true;
}
