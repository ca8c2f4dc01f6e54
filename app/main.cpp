#include "widgets/BuiltInImages.h"
#include "widgets/TapGuard.h"
#include "app/RIRApplication.h"
#include "app/StartUp.h"

#include <QTextCodec>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    RIRApplication app(argc, argv);
    initBuiltInImages();
    // Before any window: every press and turn on a control finishes the
    // number typed in its window first.
    TapGuard::install();
    return StartUp::run(app);
}
