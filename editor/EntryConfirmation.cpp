#include "editor/EntryConfirmation.h"

#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QPointer>

#include <memory>
#include <utility>

namespace {

// Set on an entry while one of its slots runs: a property of the entry, as
// a panel may connect more than one slot to the same entry.
const char *const kConfirming = "entryConfirming";

} // namespace

void EntryConfirmation::connect(VirLineEdit *entry, QObject *receiver, std::function<void()> slot)
{
    const QPointer<VirLineEdit> held(entry);
    // What this slot has applied of the entry's typing.
    const auto confirmation = std::make_shared<NumberEntry::Confirmation>();
    const auto confirm = [held, confirmation, slot = std::move(slot)] {
        if (!held || held->property(kConfirming).toBool() || !confirmation->due(held))
            return;
        held->setProperty(kConfirming, true);
        slot();
        if (held)
            held->setProperty(kConfirming, false);
    };
    QObject::connect(entry, &VirLineEdit::virEnter, receiver, confirm);
    // Return, and the focus leaving once more (the slot has run for the
    // number then). An entry its page has closed confirms nothing, as its
    // focus loss does not (VirLineEdit).
    QObject::connect(entry, &VirLineEdit::editingFinished, receiver, [held, confirm] {
        if (held && held->isEditable())
            confirm();
    });
}
