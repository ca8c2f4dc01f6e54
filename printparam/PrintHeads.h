#ifndef PRINTHEADS_H
#define PRINTHEADS_H

class DevInkBox;
class DevParam;

// The cartridge records behind the heads the print-parameter pages edit.
// Head i counts while the printer model has it (DevMisc::inkBoxCount()) and
// its record exists: after a change to a one-cartridge model the second
// record may still be there, and is not the printer's. The hub replaces the
// records on a model change, so a page reaches them through this on every
// load and store and never keeps one.
class PrintHeads
{
public:
    PrintHeads() = delete;

    // The heads the printer has; 0 without a hub.
    static int count(const DevParam *hub);
    // Head i's record (0 for head 1); null without a hub or when the printer
    // has no head i.
    static DevInkBox *record(const DevParam *hub, int head);
};

#endif // PRINTHEADS_H
