#include "widgets/PageConfirm.h"

PageConfirm::PageConfirm(QObject *parent)
    : QObject(parent)
{
}

bool PageConfirm::confirm(const Store &store, const Exit &stored, const std::optional<Exit> &refused)
{
    const bool accepted = store();
    if (accepted)
        leave(stored);
    else if (refused)
        leave(*refused);
    return accepted;
}

void PageConfirm::leave(const Exit &exit)
{
    // The page first, so the text lands on the status line of the page shown.
    emit interfasceSwitcher(exit.page);
    if (!exit.status.isEmpty())
        emit showSMS(exit.status);
}
