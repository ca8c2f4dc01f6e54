#ifndef FUZZENVIRONMENT_H
#define FUZZENVIRONMENT_H

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// The entry points of a fuzz target, as libFuzzer calls them; the replay
// program (FuzzReplayMain.cpp) calls the same two.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// What every fuzz target sets up once: the Qt application on the offscreen
// platform (elements render through fonts, the open message places widgets)
// and a fresh temporary directory holding the program's folders
// ("config/profile", "config/mesg", "config/datafile", ...): WorkPaths names
// each of them there by its absolute path. Both live until the process ends.
//
// The process stays in the directory it was started from: libFuzzer reads
// the paths of its command line after this set-up (corpus folders, the
// artifact prefix), and its fork mode starts every job, and every merge, by
// the program's own path as given; a move into another directory made any
// relative one of them point elsewhere, and every fork job failed at start.
//
// The program's messages (qDebug(), qWarning(), the file traces) are dropped:
// written to the terminal they took a sixth of an input's time, a trace per
// profile file saved. They are still composed, so the code that writes them
// runs; the replay program shows them again.
class FuzzEnvironment
{
public:
    static void init(int *argc, char ***argv);

    // Shows the program's messages again, as the replay program does.
    static void showMessages();

    // The absolute path of name inside the temporary directory.
    static QString path(const QString &name);

    // Writes bytes to a file, creating its folder.
    static bool writeFile(const QString &path, const QByteArray &bytes);
    // Makes a file of exactly size bytes without writing them (a sparse file):
    // what a size check sees, at no cost.
    static bool makeFileOfSize(const QString &path, qint64 size);
    // Empties a folder (it stays).
    static void clearFolder(const QString &path);
    // Runs the deletions that deleteLater() has queued.
    static void flushDeletes();
    // Drops the single-shot timers still waiting (those whose receiver is
    // gone included). The event loop does not run between inputs, so such a
    // timer never fires, and Qt's event dispatcher keeps it until it does:
    // one more with every input whose records start one, a growth that made
    // libFuzzer run each such input twice and search the heap for leaks.
    // Only for targets that never run the event loop.
    static void dropPendingSingleShots();
    // The input as a byte array, without copying.
    static QByteArray bytes(const uint8_t *data, size_t size);

    // Data files that made the data-file record misbehave: "big.csv", 64 MiB
    // (any size check refuses it), "lines.csv", 4 MiB of empty lines
    // (accepted, and millions of rows), and "commas.csv", a first line of
    // 4 MiB of commas (accepted, and millions of fields). In the libFuzzer
    // build the last two hold 16 KiB of the same: every input that names one
    // reads it, and reading 4 MiB took over a second there. The replay
    // program reads them as large as the findings were made.
    static void writeLargeDataFiles();
};

#endif // FUZZENVIRONMENT_H
