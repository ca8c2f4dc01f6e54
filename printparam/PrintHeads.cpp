/*
 * Maps heads to cartridge records, counting only the heads that the model reports and that the
 * record list also holds.
 */
#include "printparam/PrintHeads.h"

#include "model/DevMisc.h"
#include "model/DevParam.h"

#include <algorithm>

int PrintHeads::count(const DevParam *hub)
{
    return hub ? std::min(hub->misc()->inkBoxCount(), int(hub->inkBoxes().size())) : 0;
}

DevInkBox *PrintHeads::record(const DevParam *hub, int head)
{
    return head >= 0 && head < count(hub) ? hub->inkBoxes().at(head) : nullptr;
}
