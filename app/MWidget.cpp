/*
 * Implements the page base: clearParam(), setParam() and hubChanged() do nothing here, hub()
 * climbs the parent chain when the page holds no hub, and setHub() stores one hub on a page and on
 * all pages below it before it notifies those whose hub changed.
 */
#include "app/MWidget.h"

#include "model/DevParam.h"

MWidget::MWidget(QWidget *parent)
    : QWidget(parent)
{
}

MWidget::~MWidget()
{
    const QList<QObject *> descendants = findChildren<QObject *>();
    for (QObject *child : descendants)
        disconnect(child, nullptr, this, nullptr);
}

void MWidget::clearParam()
{
}

void MWidget::setParam()
{
}

DevParam *MWidget::hub() const
{
    // QPointer turns null once the hub is destroyed, so the search then falls back to the parents.
    if (m_hub)
        return m_hub;
    for (const QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (const auto *page = qobject_cast<const MWidget *>(w))
            return page->hub();
    }
    return nullptr;
}

void MWidget::setHub(DevParam *hub)
{
    // Pages on this one first take it too, so a page that reacts reads the
    // new hub everywhere below it.
    QList<MWidget *> pages = findChildren<MWidget *>();
    pages.prepend(this);
    QList<MWidget *> changed;
    for (MWidget *page : qAsConst(pages)) {
        if (page->m_hub != hub) {
            page->m_hub = hub;
            changed.append(page);
        }
    }
    for (MWidget *page : qAsConst(changed))
        page->hubChanged();
}

void MWidget::hubChanged()
{
}
