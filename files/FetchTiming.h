#ifndef FETCHTIMING_H
#define FETCHTIMING_H

// How long the fetch dialog waits for the printer, in ms. Whoever builds the
// dialog sets it, so that tests can wait less.
struct FetchTiming
{
    // Nothing from the printer for this long while the dialog waits for the
    // connection, for the answer to a request or for the rest of a file: that
    // file is given up (a printer that stops in the middle of a file without
    // closing the connection, or a pulled cable). Twice the printer link's
    // wait for a reply (CommUI::Config::replyTimeoutMs): a printer that still
    // sends is never cut off, and one that is gone is mostly told by the link
    // first (see linkCheckMs).
    int silenceMs = 10000;
    // Quiet after a file's last byte before the file is kept, when no answer
    // to a next request shows the stream in step: bytes past the announced
    // size that arrive in a later read (the stream has no end marker) show
    // within it. Longer than a lost packet's first resend (200 ms).
    int settleMs = 500;
    // How often the dialog asks whether the printer link is still up.
    int linkCheckMs = 250;
};

#endif // FETCHTIMING_H
