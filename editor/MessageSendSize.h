#ifndef MESSAGESENDSIZE_H
#define MESSAGESENDSIZE_H

#include "model/CommUI.h"

#include <QCoreApplication>
#include <QString>

class ComParentModule;
class EditMesg;

// What the open message takes in the request that sends it to the printer,
// against what one request carries: the link sends at most MaxBytes of
// compact JSON a frame, and "发送打印" sends the whole message, each picture
// element with its whole source picture ("img"), in one request. The
// editor may still build and save a larger message (a message file is
// bounded far above); what it cannot do is send it, and says so at the step
// that takes it past, and at "发送打印".
class MessageSendSize
{
    Q_DECLARE_TR_FUNCTIONS(MessageSendSize)
public:
    static constexpr qint64 MaxBytes = CommUI::MaxFrameText;

    // The compact text of {"Mesg": <the message document>}, as the request
    // carries it (DevParam::toJson()), in bytes.
    static qint64 bytes(const EditMesg &mesg);
    // What one element's entry takes in it (its compact JSON and the comma
    // before the next).
    static qint64 entryBytes(ComParentModule &element);
    // Whether a step that took the message from before to after bytes
    // carried it past MaxBytes.
    static bool carriedPast(qint64 before, qint64 after) { return before <= MaxBytes && after > MaxBytes; }

    // Why "发送打印" cannot send the message: its size and the limit, then
    // its largest elements (at most three, each where it lies, its kind, a
    // picture's source size, and its bytes), and that it can still be
    // saved. For a message within MaxBytes (the settings waiting to go out
    // with it took the request past): that, with the message's size.
    static QString refusal(const EditMesg &mesg);
    // The status line's notice at the step that carried the message past
    // MaxBytes: two short lines, as the line is 245 pixels wide.
    static QString passedNotice();

private:
    // "X轴位置 0、Y轴位置 0 的图案 (原图 1280 x 960 像素)".
    static QString describe(const ComParentModule &element);
};

#endif // MESSAGESENDSIZE_H
