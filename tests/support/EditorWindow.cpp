/*
 * Brings the fixture's main window to the editor page the way a user would: it makes the folders,
 * shows the window, unlocks it, then switches pages. The editor, message and page code are then
 * reached through the window's children and the DevParam instance.
 */
#include "EditorWindow.h"

#include "Screenshots.h"

#include "app/HomeMesgWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "model/DevParam.h"

#include <QLabel>
#include <QTest>

EditorWindow::EditorWindow(const QStringList &moreFolders)
{
    wd.mkpath(QStringLiteral("config/mesg"));
    for (const QString &folder : moreFolders)
        wd.mkpath(folder);
    window->show();
    window->findChild<HomeMesgWidget *>()->setLocked(false);
    window->intterface_Handle(Page_Editor1);
}

EditWidget *EditorWindow::editor() const
{
    return window->findChild<EditWidget *>();
}

EditMesg *EditorWindow::mesg() const
{
    return DevParam::instance()->editMesg();
}

QString EditorWindow::pageCode() const
{
    return child<QLabel>(QStringLiteral("interface_Label"))->text();
}

ParentEditModule *EditorWindow::insert(const char *slot) const
{
    // A false from invokeMethod means the window has no such slot. Otherwise the new element is
    // taken to be the message's last module.
    if (!QMetaObject::invokeMethod(window.get(), slot))
        return nullptr;
    return mesg()->modules().constLast();
}

void EditorWindow::shoot(const QString &name) const
{
    QVERIFY(saveScreenshot(window->grab().toImage(), name));
}
