#ifndef HUBFIXTURE_H
#define HUBFIXTURE_H

#include "TestWorkDir.h"

#include <QWidget>

#include <functional>

class DevParam;
class EditMesg;
class ParentEditModule;

// A fresh record hub in a fresh working directory, with a plain widget as the
// editing sheet. Destroying the fixture destroys the hub (and with it its
// singletons and the open message) and its elements, then leaves the
// directory, so the next fixture builds everything anew.
class HubFixture
{
public:
    HubFixture();
    // prepare runs in the working directory before the hub is built: the
    // files a run before left, for a start over them.
    explicit HubFixture(const std::function<void(const TestWorkDir &)> &prepare);
    ~HubFixture();

    EditMesg *mesg() const;
    // A new element of the kind on the sheet, appended to the open message.
    ParentEditModule *addElement(int mtype);
    // Runs the deletions that deleteLater() has scheduled.
    static void flushDeletes();

    TestWorkDir wd;
    QWidget sheet;
    DevParam *hub = nullptr;

    HubFixture(const HubFixture &) = delete;
    HubFixture &operator=(const HubFixture &) = delete;
};

#endif // HUBFIXTURE_H
