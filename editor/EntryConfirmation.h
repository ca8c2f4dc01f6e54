#ifndef ENTRYCONFIRMATION_H
#define ENTRYCONFIRMATION_H

#include <functional>

class QObject;
class VirLineEdit;

// How a number entry of an element panel or of a barcode's part editor is
// confirmed: the focus leaving it (virEnter(), also when the panel's "确定"
// finishes what is typed) and Return (editingFinished()) run its slot
// alike, so that the element takes the number the operator ends with at
// once, whichever way the entry is finished. A refused text runs nothing
// (NumberEntry), and nor does a finish with nothing typed: a number the
// panel put there (a picture's side of 1 dot, a position off the sheet) is
// left as it is, whatever the slot's own limits would make of it. The slot
// runs once for each number typed: the focus leaving gives both signals,
// and leaving after Return gives them for a number the slot has taken.
//
// A confirmation that comes while a slot of the entry still runs is the
// same one: the slot's own box (a change the message cannot take) takes the
// focus from the entry, whose focus loss would otherwise run a slot again
// over the text still typed and show the same box a second time.
class EntryConfirmation
{
public:
    template <class Receiver> static void connect(VirLineEdit *entry, Receiver *receiver, void (Receiver::*slot)())
    {
        connect(entry, static_cast<QObject *>(receiver),
                std::function<void()>([receiver, slot] { (receiver->*slot)(); }));
    }
    // slot runs in receiver's thread and not after receiver is gone.
    static void connect(VirLineEdit *entry, QObject *receiver, std::function<void()> slot);
};

#endif // ENTRYCONFIRMATION_H
