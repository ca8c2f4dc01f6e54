#include "app/StartUp.h"

#include "app/RIRWidget.h"
#include "model/JsonText.h"
#include "model/WorkPaths.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPixmap>
#include <QSplashScreen>
#include <QTranslator>
#include <QWindow>

#include <memory>

namespace {

const qint64 kLogoMs = 1000;
const int kLogoEventSliceMs = 100;

// Shows the start logo; the moment it showed, or -1 (nothing shown, no time
// to spend) when there is none.
qint64 showStartLogo(QSplashScreen &splash, const QString &iconDir)
{
    const QString path = StartUp::startLogoPath(iconDir);
    if (path.isEmpty())
        return -1;
    QPixmap logo;
    QFile file(path);
    // An unreadable logo shows as an empty picture, for the same second.
    if (file.open(QIODevice::ReadOnly))
        logo.loadFromData(file.readAll());
    file.close();
    splash.setPixmap(logo);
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

QString StartUp::language(const QString &languageDir)
{
    QString language;
    QFile file(languageDir + QStringLiteral("/Language.json"));
    if (file.open(QIODevice::ReadOnly)) {
        const QJsonDocument doc = parseJsonText(file.readAll());
        file.close();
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

    QSplashScreen splash {QPixmap()};
    // The window is built while the logo has its second, so the operator
    // waits for the logo alone; the window shows once the second is over.
    const qint64 logoShownAt = showStartLogo(splash, paths.iconDir);
    app.setWindowIcon(QIcon(QDir(paths.iconDir).filePath(QStringLiteral("logo.ico"))));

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
