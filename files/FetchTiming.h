#ifndef FETCHTIMING_H
#define FETCHTIMING_H

// How long a fetch waits for the printer, in ms. Whoever builds the fetch
// (FetchTransfer) sets it, so that tests can wait less.
struct FetchTiming
{
    // Nothing from the printer for this long while the fetch waits for the
    // connection, for the answer to a request or for the rest of a file: that
    // file is given up (a printer that stops in the middle of a file without
    // closing the connection, or a pulled cable). Twice the printer link's
    // wait for a reply (CommUI::Config::replyTimeoutMs): a printer that still
    // sends is never cut off, and one that is gone is mostly told by the link
    // first, whose state the fetch follows.
    int silenceMs = 10000;
    // Quiet after the last file's last byte before it is put in place, when
    // no next request is left whose answer would show the stream in step.
    // Longer than a lost packet's first resend (200 ms). Bytes that follow
    // it later still drop it again, as long as the connection is open.
    int settleMs = 500;
};

#endif // FETCHTIMING_H
