#include "app/StartUp.h"

#include "app/RIRWidget.h"
#include "app/XlsxBinding.h"
#include "message/CleanImage.h"
#include "model/EventLog.h"
#include "model/JsonText.h"
#include "model/RegularFile.h"
#include "model/WorkPaths.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPixmap>
#include <QSplashScreen>
#include <QThread>
#include <QTranslator>
#include <QWindow>
#include <QtEndian>

#include <memory>

namespace {

const qint64 kLogoMs = 1000;
const int kLogoEventSliceMs = 100;

// The PNG stream stored as image index of the icon the device holds (as
// judged, less its metadata), or null for an image stored as a bitmap; the
// device's position is left as it was.
QByteArray iconPngStream(QIODevice *icon, int index)
{
    static const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
    const qint64 position = icon->pos();
    QByteArray stream;
    if (icon->seek(6 + 16 * qint64(index))) {
        const QByteArray entry = icon->read(16);
        const qint64 offset = entry.size() == 16 ? qFromLittleEndian<quint32>(entry.constData() + 12) : -1;
        // No more than the device holds: the list may say 4 GiB.
        if (offset >= 0 && offset < icon->size() && icon->seek(offset)) {
            stream = icon->read(qMin<qint64>(qFromLittleEndian<quint32>(entry.constData() + 8), icon->size() - offset));
            if (!stream.startsWith(kPngSignature))
                stream = QByteArray();
        }
    }
    icon->seek(position);
    return stream;
}

// The image the reader stands at, read as a picture element's file is
// read (CleanImage): the decoder draws into an image all of whose bytes
// are set first, so what it skips (the pixels of a bitmap's rows it never
// reaches, the alpha of a 16-bit PNG with a transparent colour) is the same
// at every start, not what the heap held. An icon's reader decodes a PNG
// stream into an image of its own making: that stream is read apart.
bool readClean(const PictureFile &file, QImageReader &reader, int index, QImage *image)
{
    if (file.format() == PictureFile::Format::Ico) {
        QByteArray stream = iconPngStream(reader.device(), index);
        if (!stream.isNull()) {
            QBuffer buffer(&stream);
            buffer.open(QIODevice::ReadOnly);
            QImageReader png(&buffer, "png");
            png.setAutoDetectImageFormat(false);
            return CleanImage::read(png, image);
        }
    }
    return CleanImage::read(reader, image);
}

// Walks the images of the file at path, judged before anything is decoded
// and each checked once decoded too, until visit returns false; the result
// of the walk.
template <typename Visit>
StartUp::PictureResult readImages(const QString &path, Visit &&visit)
{
    PictureFile file(PictureFile::StartFormats);
    const StartUp::PictureResult judged = file.read(path);
    // A damaged head is what the decoder would find unreadable.
    if (judged == StartUp::PictureResult::Damaged)
        return StartUp::PictureResult::Unreadable;
    if (judged != StartUp::PictureResult::Read)
        return judged;
    QImageReader &reader = file.reader();
    const int count = qMax(1, reader.imageCount());
    bool any = false;
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image;
        if (!readClean(file, reader, i, &image))
            break;
        if (qint64(image.width()) * image.height() > PictureFile::MaxPixels)
            return StartUp::PictureResult::TooLarge;
        any = true;
        if (!visit(image))
            break;
    }
    return any ? StartUp::PictureResult::Read : StartUp::PictureResult::Unreadable;
}

// Whether a picture the start reads is refused outright (the start goes on
// without it) rather than merely unreadable; a refusal leaves a line in the
// event log, naming the file and why.
bool refused(const QString &path, StartUp::PictureResult result)
{
    if (result == StartUp::PictureResult::Read || result == StartUp::PictureResult::Unreadable)
        return false;
    appendEventLog(QStringLiteral("Start picture %1 not shown: %2")
                       .arg(path, PictureFile::verdictText(result)));
    return true;
}

// The start logo, read on a thread of its own from the moment it is made:
// the splash screen that shows it is made meanwhile, and making the first
// widget loads the fonts' configuration, which takes about as long as
// decoding a logo. Both come before the logo's second, on top of it.
class StartLogoReader
{
public:
    explicit StartLogoReader(const QString &iconDir)
        : m_path(StartUp::startLogoPath(iconDir))
    {
        if (m_path.isEmpty())
            return;
        m_thread.reset(QThread::create([this] { read(); }));
        m_thread->start();
    }
    ~StartLogoReader() { finish(); }

    // Waits for the reading (reads here when no thread could be started);
    // false when there is no start logo.
    bool finish()
    {
        if (m_path.isEmpty())
            return false;
        m_thread->wait();
        if (!m_read)
            read();
        return true;
    }
    const QString &path() const { return m_path; }
    StartUp::PictureResult result() const { return m_result; }
    const QImage &logo() const { return m_logo; }

private:
    void read()
    {
        m_result = StartUp::readPicture(m_path, &m_logo);
        m_read = true;
    }

    const QString m_path;
    QImage m_logo;
    StartUp::PictureResult m_result = StartUp::PictureResult::Unreadable;
    bool m_read = false;
    std::unique_ptr<QThread> m_thread;

    Q_DISABLE_COPY(StartLogoReader)
};

// Shows the start logo once read; the moment it showed, or -1 (nothing
// shown, no time to spend) when there is none or it is refused.
qint64 showStartLogo(QSplashScreen &splash, StartLogoReader &reader)
{
    if (!reader.finish())
        return -1;
    // An unreadable logo shows as an empty picture, for the same second.
    if (refused(reader.path(), reader.result()))
        return -1;
    splash.setPixmap(QPixmap::fromImage(reader.logo()));
    splash.show();
    const qint64 shownAt = QDateTime::currentMSecsSinceEpoch();
    // On screen before the window is built: building keeps events waiting.
    const QWindow *window = splash.windowHandle();
    while (window && !window->isExposed() && QDateTime::currentMSecsSinceEpoch() - shownAt < kLogoMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, kLogoEventSliceMs);
    splash.repaint();
    return shownAt;
}

// Keeps events going until the logo has been on show for its second.
void waitOutStartLogo(qint64 shownAt)
{
    if (shownAt < 0)
        return;
    while (QDateTime::currentMSecsSinceEpoch() - shownAt < kLogoMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, kLogoEventSliceMs);
}

} // namespace

QString StartUp::startLogoPath(const QString &iconDir)
{
    const QDir dir(iconDir);
    const QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : names) {
        if (name.startsWith(QLatin1String("startLogo")))
            return dir.filePath(name);
    }
    return QString();
}

StartUp::PictureResult StartUp::readPicture(const QString &path, QImage *image)
{
    *image = QImage();
    QImage first;
    const PictureResult result = readImages(path, [&first](const QImage &read) {
        first = read;
        return false;
    });
    if (result == PictureResult::Read)
        *image = first;
    return result;
}

QIcon StartUp::windowIcon(const QString &path)
{
    QIcon icon;
    const PictureResult result = readImages(path, [&icon](const QImage &read) {
        icon.addPixmap(QPixmap::fromImage(read));
        return true;
    });
    refused(path, result);
    return result == PictureResult::Read ? icon : QIcon();
}

QString StartUp::language(const QString &languageDir)
{
    QString language;
    // A regular file only, no larger than any JSON file the program reads:
    // a FIFO in its place would hold the start for good, a device never end.
    QByteArray bytes;
    if (RegularFile::readWhole(languageDir + QStringLiteral("/Language.json"), MaxJsonFileSize,
                               RegularFile::Links::Follow, &bytes)) {
        const QJsonDocument doc = parseJsonText(bytes);
        const QJsonValue value = doc.object().value(QStringLiteral("Language"));
        if (doc.isObject() && value.isString())
            language = value.toString();
    }
    if (language.isEmpty())
        language = QStringLiteral("English");
    return language;
}

QString StartUp::translatorPath(const QString &languageDir)
{
    const QString name = language(languageDir);
    if (name == QLatin1String("Chinese_CN"))
        return QString();
    return languageDir + QLatin1Char('/') + name + QStringLiteral(".qm");
}

bool StartUp::loadQtTranslation(QTranslator &translator, const QString &language, const QString &qtDir)
{
    if (language != QLatin1String("Chinese_CN"))
        return false;
    const QString dir = qtDir.isEmpty() ? QLibraryInfo::location(QLibraryInfo::TranslationsPath) : qtDir;
    return translator.load(QStringLiteral("qtbase_zh_CN"), dir);
}

void StartUp::applyLook(QApplication &app)
{
    app.setStyle(QStringLiteral("fusion"));
    QFont font;
    font.setPixelSize(18);
    app.setFont(font);
}

int StartUp::run(QApplication &app, const CommUI::Config &link)
{
    const WorkPaths &paths = WorkPaths::current();

    // The window is built while the logo has its second, so the operator
    // waits for the logo alone; the window shows once the second is over.
    // What comes before the logo shows is waited for on top of its second:
    // only what showing it needs.
    StartLogoReader logoReader(paths.iconDir);
    QSplashScreen splash {QPixmap()};
    const qint64 logoShownAt = showStartLogo(splash, logoReader);
    // The spreadsheet reader, from beside the program only; the program runs
    // on without it. Nothing needs it before the window is built.
    xlsx_load();
    app.setWindowIcon(windowIcon(QDir(paths.iconDir).filePath(QStringLiteral("logo.ico"))));

    QTranslator translator;
    QCoreApplication::processEvents();
    const QString qm = translatorPath(paths.languageDir);
    if (!qm.isEmpty()) {
        // A missing translation leaves the built-in texts: the translator
        // is installed empty.
        translator.load(qm, QString(), QString(), QString());
        app.installTranslator(&translator);
    }
    // Qt's own dialogs (the file pickers) speak the program's language too;
    // without the file they stay in English.
    QTranslator qtTranslator;
    if (loadQtTranslation(qtTranslator, language(paths.languageDir)))
        app.installTranslator(&qtTranslator);

    applyLook(app);

    auto window = std::make_unique<RIRWidget>(link);
    if (logoShownAt >= 0) {
        // Styled, laid out and drawn once within the logo's second too, into
        // a picture thrown away: its fonts and texts are then ready for the
        // first paint on screen.
        window->grab();
    }
    waitOutStartLogo(logoShownAt);
    window->show();
    splash.finish(window.get());
    app.installEventFilter(&app);

    const int result = app.exec();
    window.reset();
    app.removeTranslator(&qtTranslator);
    app.removeTranslator(&translator);
    return result;
}
