#ifndef INTERFACEENUMSTANDIN_H
#define INTERFACEENUMSTANDIN_H

// The page codes the service pages ask for, until the main window's own
// page-code type is in the tree; this header goes then.
enum Interface_enum { Interface_501 = 501, Interface_601 = 601, Interface_611 = 611 };

#endif // INTERFACEENUMSTANDIN_H
