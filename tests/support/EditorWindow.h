#ifndef EDITORWINDOW_H
#define EDITORWINDOW_H

#include "WindowFixture.h"

#include <QString>
#include <QStringList>

class EditMesg;
class EditWidget;
class ParentEditModule;

// The main window shown and unlocked on the editor page, as the user reaches
// it, with the message folder and any further folders (relative to the
// working directory) made before the window is shown.
class EditorWindow : public WindowFixture
{
public:
    explicit EditorWindow(const QStringList &moreFolders = {});

    EditWidget *editor() const;
    EditMesg *mesg() const;
    // The page code the window shows.
    QString pageCode() const;
    // Inserts an element through the main window's slot; the new element,
    // null when the window has no such slot.
    ParentEditModule *insert(const char *slot) const;
    // A screenshot of the whole window for review (a failed save fails the test).
    void shoot(const QString &name) const;
};

#endif // EDITORWINDOW_H
