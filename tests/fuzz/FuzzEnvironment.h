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
// and a fresh temporary working directory, against which the program's
// relative paths ("config/profile", "config/mesg", "config/datafile")
// resolve. Both live until the process ends.
class FuzzEnvironment
{
public:
    static void init(int *argc, char ***argv);

    // Writes bytes to a file below the working directory, creating its folder.
    static bool writeFile(const QString &relative, const QByteArray &bytes);
    // Makes a file of exactly size bytes without writing them (a sparse file):
    // what a size check sees, at no cost.
    static bool makeFileOfSize(const QString &relative, qint64 size);
    // Empties a folder below the working directory (it stays).
    static void clearFolder(const QString &relative);
    // Runs the deletions that deleteLater() has queued.
    static void flushDeletes();
    // The input as a byte array, without copying.
    static QByteArray bytes(const uint8_t *data, size_t size);

    // Data files that made the data-file record misbehave: "big.csv", 64 MiB
    // (any size check refuses it), and "lines.csv", 4 MiB of empty lines
    // (accepted, and millions of rows).
    static void writeLargeDataFiles();
};

#endif // FUZZENVIRONMENT_H
