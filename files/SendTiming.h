#ifndef SENDTIMING_H
#define SENDTIMING_H

#include "files/FetchTiming.h"

// How long a send waits for the printer, in ms. Whoever builds the send
// (SendTransfer) sets it, so that tests can wait less.
struct SendTiming
{
    // The connection not made, or the printer taking none of the bytes
    // written to it, for this long while a file goes out: the send stops (a
    // printer that stops reading, or a pulled cable). As long as the fetch
    // waits for the printer (FetchTiming::silenceMs): a printer that still
    // takes bytes, however slowly, is never cut off. The pause after each
    // file, when nothing is written, is not counted.
    int silenceMs = FetchTiming().silenceMs;
};

#endif // SENDTIMING_H
