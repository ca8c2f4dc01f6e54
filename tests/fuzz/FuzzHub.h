#ifndef FUZZHUB_H
#define FUZZHUB_H

#include <functional>

class DevParam;

// The record hub as the program builds it at start-up, for the targets that
// build one per input, over a profile folder that holds what a hub built in
// an empty one writes there: the defaults of every record, written once
// (takeDefaults()) and put back before each input (restoreDefaults()). A hub
// writing every record's defaults anew took half of an input's time.
class FuzzHub
{
public:
    // Builds a hub in the emptied profile folder and keeps the files it
    // leaves there.
    static void takeDefaults();
    // Makes the profile folder hold exactly those files again.
    static void restoreDefaults();
    // Builds the hub on a sheet of its own, hands it to use, destroys it and
    // runs what its destruction left queued.
    static void build(const std::function<void(DevParam &hub)> &use);
};

#endif // FUZZHUB_H
