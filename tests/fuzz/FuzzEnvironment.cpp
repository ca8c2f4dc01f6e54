#include "FuzzEnvironment.h"

#include "message/ComDatabase.h"
#include "model/WorkPaths.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextCodec>

namespace {

#ifdef MARKHOST_LIBFUZZER
constexpr int LargeDataFileBytes = 16 * 1024;
#else
constexpr int LargeDataFileBytes = int(ComDatabase::MaxFileSize);
#endif

QTemporaryDir &workDir()
{
    static QTemporaryDir dir;
    return dir;
}

QtMessageHandler shownMessages = nullptr;

void dropMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // A fatal message still says why the process ends.
    if (type == QtFatalMsg && shownMessages)
        shownMessages(type, context, text);
}

} // namespace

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
    shownMessages = qInstallMessageHandler(dropMessage);
    app->setAttribute(Qt::AA_Use96Dpi, true);
    // Data files are read in the locale's codec: UTF-8, as the program sets
    // it, whatever the machine is set to.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    if (!workDir().isValid())
        qFatal("no temporary directory");
    WorkPaths paths;
    for (QString *folder : {&paths.profileDir, &paths.mesgDir, &paths.pictureDir, &paths.dataFileDir,
                            &paths.fontDir, &paths.reportDir, &paths.eventLogFile, &paths.iconDir,
                            &paths.languageDir})
        *folder = path(*folder);
    WorkPaths::setCurrent(paths);
}

QString FuzzEnvironment::path(const QString &name)
{
    return QDir::cleanPath(workDir().filePath(name));
}

bool FuzzEnvironment::writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool FuzzEnvironment::makeFileOfSize(const QString &path, qint64 size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.resize(size);
}

void FuzzEnvironment::clearFolder(const QString &path)
{
    QDir dir(path);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

void FuzzEnvironment::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void FuzzEnvironment::showMessages()
{
    if (shownMessages)
        qInstallMessageHandler(shownMessages);
}

void FuzzEnvironment::dropPendingSingleShots()
{
    // QTimer::singleShot() with a functor makes a QSingleShotTimer, a child
    // of the dispatcher, that deletes itself once it fires.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    for (QObject *child : dispatcher->children()) {
        if (qstrcmp(child->metaObject()->className(), "QSingleShotTimer") == 0)
            delete child;
    }
}

QByteArray FuzzEnvironment::bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
}

void FuzzEnvironment::writeLargeDataFiles()
{
    const QString dir = ComDatabase::dataDir() + QLatin1Char('/');
    const QByteArray commas = QByteArray(LargeDataFileBytes - 16, ',') + "\nsecond,line\n";
    if (!makeFileOfSize(dir + QStringLiteral("big.csv"), 64 * 1024 * 1024)
        || !writeFile(dir + QStringLiteral("lines.csv"), QByteArray(LargeDataFileBytes, '\n'))
        || !writeFile(dir + QStringLiteral("commas.csv"), commas))
        qFatal("cannot write the data files");
}
