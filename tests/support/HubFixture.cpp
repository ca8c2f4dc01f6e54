/*
 * Builds a record hub over an 800 by 400 plain sheet, after an optional prepare step in the
 * working directory, and tears it down hub first.
 */
#include "HubFixture.h"

#include "editor/EditMesg.h"
#include "editor/HubAssembly.h"
#include "editor/ParentEditModule.h"
#include "model/DevParam.h"

#include <QCoreApplication>
#include <QEvent>

HubFixture::HubFixture()
    : HubFixture(nullptr)
{
}

HubFixture::HubFixture(const std::function<void(const TestWorkDir &)> &prepare)
{
    // An empty prepare, as the default constructor passes, is skipped.
    if (prepare)
        prepare(wd);
    sheet.resize(800, 400);
    hub = DevParam::instance(&sheet, nullptr, &HubAssembly::assemble);
}

HubFixture::~HubFixture()
{
    delete hub;
    // Runs now the deletions that deleteLater() left posted, while the sheet still exists.
    flushDeletes();
}

EditMesg *HubFixture::mesg() const
{
    return hub->editMesg();
}

ParentEditModule *HubFixture::addElement(int mtype)
{
    auto *element = new ParentEditModule(ComParentModule::ModuleType(mtype), &sheet);
    mesg()->addModule(element);
    return element;
}

void HubFixture::flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
