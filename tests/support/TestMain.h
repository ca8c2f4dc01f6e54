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
#define MARKHOST_TEST_MAIN(TestObject) MARKHOST_TEST_MAIN_PREPARED(TestObject, [] { return true; })

// The same, with prepare() run before the application is made (what must
// be set up before Qt reads it, such as the fonts it sees); a false from it
// ends the test.
#define MARKHOST_TEST_MAIN_PREPARED(TestObject, prepare)        \
    int main(int argc, char *argv[])                            \
    {                                                           \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))     \
            qputenv("QT_QPA_PLATFORM", "offscreen");            \
        if (!(prepare)())                                       \
            return 2;                                           \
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
