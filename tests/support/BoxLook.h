#ifndef BOXLOOK_H
#define BOXLOOK_H

#include "LegibilityCheck.h"

#include "widgets/MessageBox.h"

#include <QTimer>

// Looks at every message box shown while it lives, then closes it, so that
// a walk over the pages neither hangs on a box nor misses its texts.
class BoxLook : public MessageBox::Observer
{
public:
    BoxLook(LegibilityCheck &check, const QString &page)
        : m_check(check)
        , m_page(page)
    {
        MessageBox::setObserver(this);
    }
    ~BoxLook() override { MessageBox::setObserver(nullptr); }
    void setPage(const QString &page) { m_page = page; }
    void aboutToShow(MessageBox *box, const MessageBox::Request &request) override
    {
        const QString page = QStringLiteral("box \"%1\" on %2").arg(request.text, m_page);
        // Queued, so it runs inside the box's own modal loop.
        QTimer::singleShot(0, box, [this, box, page] {
            m_check.check(box, page);
            box->reject();
        });
    }

    BoxLook(const BoxLook &) = delete;
    BoxLook &operator=(const BoxLook &) = delete;

private:
    LegibilityCheck &m_check;
    QString m_page;
};

#endif // BOXLOOK_H
