#include "widgets/BuiltInImages.h"
#include "app/RIRApplication.h"
#include "app/StartUp.h"
#include "app/XlsxBinding.h"

#include <QTextCodec>

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // The spreadsheet reader, from beside the program only; the program runs
    // on without it.
    xlsx_load();
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    RIRApplication app(argc, argv);
    initBuiltInImages();
    return StartUp::run(app);
}
