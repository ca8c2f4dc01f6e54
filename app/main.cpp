#include "widgets/BuiltInImages.h"
#include "app/RIRApplication.h"
#include "app/StartUp.h"

#include <QTextCodec>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    RIRApplication app(argc, argv);
    initBuiltInImages();
    return StartUp::run(app);
}
