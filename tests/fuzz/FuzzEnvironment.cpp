#include "FuzzEnvironment.h"

#include "TestWorkDir.h"
#include "message/ComDatabase.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

void FuzzEnvironment::init(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt keeps the argument count by reference: it must outlive the
    // application. The application itself is never destroyed: libFuzzer
    // ends the process with exit(), and Qt's font caches must not be torn
    // down by static destructors in an order Qt does not expect.
    static int qtArgc = *argc;
    static QApplication *app = new QApplication(qtArgc, *argv);
    app->setAttribute(Qt::AA_Use96Dpi, true);
    static TestWorkDir workDir;
    if (!workDir.isValid())
        qFatal("no temporary working directory");
}

bool FuzzEnvironment::writeFile(const QString &relative, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(relative).path());
    QFile file(relative);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool FuzzEnvironment::makeFileOfSize(const QString &relative, qint64 size)
{
    QDir().mkpath(QFileInfo(relative).path());
    QFile file(relative);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

void FuzzEnvironment::clearFolder(const QString &relative)
{
    QDir dir(relative);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

void FuzzEnvironment::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QByteArray FuzzEnvironment::bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

void FuzzEnvironment::writeLargeDataFiles()
{
    const QString dir = ComDatabase::dataDir() + QLatin1Char('/');
    if (!makeFileOfSize(dir + QStringLiteral("big.csv"), 64 * 1024 * 1024)
        || !writeFile(dir + QStringLiteral("lines.csv"), QByteArray(int(ComDatabase::MaxFileSize), '\n')))
        qFatal("cannot write the data files");
}
