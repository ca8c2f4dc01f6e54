#ifndef EDITWIDGET_H
#define EDITWIDGET_H

#include "app/Interface_enum.h"
#include "app/StandInPage.h"

#include <QString>
#include <QStringList>

class SetBarCodeStWidget;
class SetBarCodeWidget;
class SetDatabaseWidget;
class SetFieldWidget;
class SetNumWidget;
class SetPictureWidget;
class SetRandomWidget;
class SetSaveWidget;
class SetTextWidget;
class SetTimeWidget;
class VirLineEdit;

// The message editor page under the editing sheet, with its save page and
// the property panels of the element kinds, each a child page of the same
// size over it. A stand-in until the editor is built: it holds the panels,
// the zoom field and the toolbar group, and works the open message only as
// far as the main window needs it.
class EditWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit EditWidget(QWidget *parent = nullptr);

    // Whether to save a modified message before leaving the editor; true
    // keeps the current page. The stand-in asks nothing and answers false.
    bool askSaveChanges();
    // Leaves no element selected on any panel.
    void unselectModules();
    // The toolbar group on show, 1 or 2; any other value changes nothing.
    int toolPage() const { return m_toolPage; }
    void setToolPage(int page);
    // The texts the common-texts page edits.
    const QStringList &commonTexts() const { return m_commonTexts; }
    // Writes the open message under name ("" its current name); false, with
    // the reason in the open message's errorString(), when it was not written.
    bool saveMesg(const QString &name);
    // The zoom the elements are drawn with; stored and passed to the open message.
    float zoom() const { return m_zoom; }
    void setZoom(float zoom);

    VirLineEdit *scale_LineEdit = nullptr; // the zoom field, in percent
    SetSaveWidget *saveWidget = nullptr;
    SetTextWidget *textWidget = nullptr;
    SetTimeWidget *timeWidget = nullptr;
    SetNumWidget *numWidget = nullptr;
    SetRandomWidget *randomWidget = nullptr;
    SetBarCodeWidget *barCodeWidget = nullptr;
    SetPictureWidget *pictureWidget = nullptr;
    SetFieldWidget *fieldWidget = nullptr;
    SetDatabaseWidget *databaseWidget = nullptr;
    SetBarCodeStWidget *barCodeStWidget = nullptr;

public slots:
    // The printer moved on to the group's next file: load it and say so.
    void groupCurFileSignalHandle(const QString &name);
    // Opens a message chosen on the file page; nothing yet.
    void openMsg(const QString &fileName);

signals:
    void interfasceSwitcher(Interface_enum num);
    void showSMS(QString str);
    void sheetEnsureVisibleX(int x, int y);

private:
    QStringList m_commonTexts;
    int m_toolPage = 1;
    float m_zoom = 1.0f;

    Q_DISABLE_COPY(EditWidget)
};

#endif // EDITWIDGET_H
