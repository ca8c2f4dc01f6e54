#ifndef HUBASSEMBLY_H
#define HUBASSEMBLY_H

class DevParam;
class QWidget;

// Builds the record hub: the printer records, the message-side singletons
// and the open message, in that order, and the hub's refresh of the open
// message's elements when counters, protocol fields or the data file's row
// change. It lives here, above the message and editor classes it needs, so
// that the hub's own file includes nothing of them; the hub makes the editor's
// host (EditorHost) for as long as it lives.
class HubAssembly
{
public:
    // The assembly handed to DevParam::instance() by whoever builds the one
    // hub: DevParam::instance(sheet, parent, &HubAssembly::assemble).
    static void assemble(DevParam &hub, QWidget *sheet);
};

#endif // HUBASSEMBLY_H
