#ifndef TESTMAIN_H
#define TESTMAIN_H

#include "Patience.h"
#include "TestWorkDir.h"

#include "widgets/BuiltInImages.h"
#include "widgets/TapGuard.h"

#include <QApplication>
#include <QTest>

// Like QTEST_MAIN, but the whole test process runs in its own temporary
// working directory and on the offscreen platform, so no two tests share
// profile files and no window ever shows. The built-in pictures are
// registered and the tap guard installed as the program does it.
#define MARKHOST_TEST_MAIN(TestObject)                          \
    int main(int argc, char *argv[])                            \
    {                                                           \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))     \
            qputenv("QT_QPA_PLATFORM", "offscreen");            \
        QApplication app(argc, argv);                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                \
        initBuiltInImages();                                    \
        TapGuard::install();                                    \
        TestWorkDir workDir;                                    \
        if (!workDir.isValid())                                 \
            return 2;                                           \
        TestObject tc;                                          \
        QTEST_SET_MAIN_SOURCE_PATH                              \
        return QTest::qExec(&tc, argc, argv);                   \
    }

#endif // TESTMAIN_H
