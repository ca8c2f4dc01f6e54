#ifndef PENDINGPAGECODE_H
#define PENDINGPAGECODE_H

// TEMPORARY, removed when the main window's page-code type is in this tree:
// the service pages' switch requests carry a plain number until then.
using PendingPageCode = int;

#endif // PENDINGPAGECODE_H
