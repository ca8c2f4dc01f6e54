#include "editor/EntryConfirmation.h"

#include "widgets/VirLineEdit.h"

#include <QScopedValueRollback>

#include <memory>
#include <utility>

void EntryConfirmation::connect(VirLineEdit *entry, QObject *receiver, std::function<void()> slot)
{
    auto running = std::make_shared<bool>(false);
    const auto confirm = [running, slot = std::move(slot)] {
        if (*running)
            return;
        const QScopedValueRollback<bool> once(*running, true);
        slot();
    };
    QObject::connect(entry, &VirLineEdit::virEnter, receiver, confirm);
    // A display, or an entry its page has closed, confirms nothing; the
    // focus leaving it neither (VirLineEdit).
    QObject::connect(entry, &VirLineEdit::returnPressed, receiver, [entry, confirm] {
        if (entry->isEditable() && !entry->isReadOnly())
            confirm();
    });
}
