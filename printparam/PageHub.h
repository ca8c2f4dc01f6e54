#ifndef PAGEHUB_H
#define PAGEHUB_H

#include "model/DevParam.h"

// The record hub the print pages load from and store to, or null when none
// exists. The pages reach the records through it on every load and store and
// keep no record pointer (the cartridge records are replaced on a model
// change); they never build a hub themselves.
inline DevParam *pageHub()
{
    return DevParam::hasInstance() ? DevParam::instance() : nullptr;
}

#endif // PAGEHUB_H
