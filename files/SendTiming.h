#ifndef SENDTIMING_H
#define SENDTIMING_H

#include "files/FetchTiming.h"

// How long a send waits for the printer, in ms. Whoever builds the send
// (SendTransfer) sets it, so that tests can wait less.
struct SendTiming
{
    // The connection not made for this long: the send stops. As long as the
    // fetch waits for the printer (FetchTiming::silenceMs).
    int silenceMs = FetchTiming().silenceMs;

    // How often the bytes on their way to the printer are looked at while a
    // file goes out (at most ten times a silence): the progress follows
    // what the printer took this closely, and a file it has taken whole is
    // seen this late at most.
    int lookMs = 50;

    // The printer taking none of the bytes on their way for this many
    // silences while a file goes out: the send stops (a printer that stops
    // reading, or a pulled cable). Every byte it takes counts, looked at
    // every lookMs, but the system hears of them only as the printer's
    // receive window opens again: its system announces room only once a
    // good part of its buffer is free, some 100 KB of a buffer of 128 KB,
    // and the program's system asks for it at ever longer intervals. A
    // printer that takes 8 KB a second is heard of every 15 s or so, one of
    // 16 KB a second every 7 s. A file goes out until the printer has taken
    // it whole; the pause after it, when nothing is on its way, is not
    // counted.
    static constexpr int TakingSilences = 3;
};

#endif // SENDTIMING_H
