// Replays saved inputs through a fuzz target without libFuzzer: every file
// of each folder given (in name order) and every file given. The test
// command runs it under the sanitizers and in the optimised build, so a
// finding once mended stays mended. Prints each input with its time and the
// process's peak resident size after it, for the record, and marks a time
// over the fuzzer's time-out (scripts/fuzz.sh: 10 s); it fails when an input
// crashes, trips a sanitizer or leaks, when one runs longer than the tests'
// hang guard (a minute: on a busy machine under the sanitizers an input's
// time says little; the costly inputs have their benchmarks), or when there
// is nothing to replay.
#include "FuzzEnvironment.h"
#include "Patience.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr qint64 FuzzerTimeoutMs = 10 * 1000;

long peakResidentKiB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QFileInfo arg(QString::fromLocal8Bit(argv[i]));
        if (arg.isDir()) {
            const QDir dir(arg.absoluteFilePath());
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
                inputs.append(dir.filePath(name));
        } else {
            inputs.append(arg.absoluteFilePath());
        }
    }
    LLVMFuzzerInitialize(&argc, &argv);
    // Whoever replays an input wants to see what the program said about it.
    FuzzEnvironment::showMessages();

    int slow = 0;
    int hung = 0;
    for (const QString &path : qAsConst(inputs)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        QElapsedTimer timer;
        timer.start();
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
        const qint64 elapsed = timer.elapsed();
        const bool tooSlow = elapsed > FuzzerTimeoutMs;
        const bool hang = elapsed > kPatienceMs;
        slow += tooSlow ? 1 : 0;
        hung += hang ? 1 : 0;
        std::printf("%6lld ms %7ld KiB peak  %s%s\n", static_cast<long long>(elapsed), peakResidentKiB(),
                    qPrintable(QFileInfo(path).fileName()), hang ? "  HANG" : tooSlow ? "  TIME-OUT" : "");
        std::fflush(stdout);
    }
    std::printf("replayed %d inputs, %d over the fuzzer's time-out of %lld ms, %d over the hang guard of %d ms\n",
                int(inputs.size()), slow, static_cast<long long>(FuzzerTimeoutMs), hung, kPatienceMs);
    std::fflush(stdout);
    return inputs.isEmpty() || hung > 0 ? 1 : 0;
}
