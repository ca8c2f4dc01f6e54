#ifndef EDITMESG_H
#define EDITMESG_H

#include "model/ComJsonFile.h"

#include <QList>

#include <functional>

class ComBarCodePart;
class ComParentModule;
class ParentEditModule;
class QWidget;

// The one message open in the editor, record "Mesg": its elements in file
// order, its file name and the zoom with which every element is drawn.
//
// It is three things at once: the editor's document; its own working copy
// (the profile file Mesg.json, read at construction, so the editor starts
// with the message written last); and the record the hub sends whole to the
// printer when the user sends the message for printing.
//
// Message file: "<ComMesg::mesgDir()>/<file name>", UTF-8, indented JSON:
//
//   {"Mesg": {"fileName": "<name>.msg", "modules": [<element>, ...]}}
//
// "modules" is left out for an empty message. Each element is its model's
// toJson(true); its "mtype" chooses the kind when reading, and a kind-8
// entry (the human-readable text of a barcode part) binds through its
// "index" to a part of a barcode entry before it.
//
// The directory, the suffix rule, the file layout and the element creation
// rule are those of every message document (ComMesg, ComModuleFactory); the
// elements here are views (ParentEditModule) whose date/time and barcode
// models read the printer's clock. Every name that comes from outside (a
// file's "fileName", a printer reply, a name the user gives) must be a plain
// file name (ComMesg::isValidName): a name that is not is never used to
// build a path and never becomes the message's name.
class EditMesg : public ComJsonFile
{
    Q_OBJECT
public:
    // Elements that this object creates become children of sheet. Starts as
    // "new.msg" and then applies the working copy, or writes it when it is
    // missing, unusable or refused by fromJson.
    EditMesg(QWidget *sheet, QObject *parent = nullptr);
    ~EditMesg() override;

    QString name() const override; // "Mesg"
    // Rebuilds the message from obj: a plain "fileName" string becomes the
    // file name; the elements are replaced by those of "modules" (entries
    // without a numeric "mtype" and kind-8 entries whose part is not found
    // are dropped, unknown kinds load as text). Then writes the working copy
    // and the message file under its name, and returns true. A message
    // beyond MessageLimits (ComMesg::withinLimits) is refused before any of
    // it is drawn: false, nothing changed or written, errorString() says why.
    bool fromJson(const QJsonObject &obj) override;
    // all: {"fileName", "modules"}; otherwise empty, as the message never
    // goes out field by field.
    QJsonObject toJson(bool all) override;
    // The flags of the file name only; the elements carry their own.
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    // ".msg" included once the message was saved or loaded.
    const QString &fileName() const { return m_fileName.value; }
    // Stores a different plain file name and marks it; false for a name
    // that is not a plain file name (nothing changes).
    bool setFileName(const QString &name);

    // Writes the message file under name ("" the current name), ".msg"
    // appended unless it ends with it (case-sensitive); the name becomes the
    // file name. The file is replaced whole or not at all. The working copy
    // is written in any case. False, and nothing written, for a name that is
    // not a plain file name; false when the message file could not be
    // written (e.g. the message directory is missing).
    bool saveAs(const QString &name);
    // Reads the message file name ("" the current name, ".msg" appended as
    // in saveAs) and applies its "Mesg" object as fromJson does. The file
    // name becomes the document's "fileName" when that is a plain name,
    // otherwise the name read. False, changing nothing, when the name is not
    // a plain file name, the file is missing or not a message document, or
    // fromJson refuses the message (errorString() says why).
    bool loadMesg(const QString &name);
    // Appends ".msg" to name unless it ends with it; true when that plain
    // file exists in the message directory.
    static bool exists(QString &name);
    bool saveCurrent() { return saveAs(fileName()); }
    // errorString() says why the last saveAs() or loadMesg() failed; after
    // a saveAs() that failed, why the message file was not written, even
    // when the working copy failed too.
    bool reload() { return loadMesg(fileName()); }

    // The factor from print dots to screen pixels, shared by every element.
    static float zoom();
    // Stores the zoom and re-places every element with it.
    void setZoom(float zoom);

    const QList<ParentEditModule *> &modules() const { return m_modules; }
    // Appends an element unless it is listed; true when appended. An element
    // that is destroyed leaves the list by itself.
    bool addModule(ParentEditModule *module);
    // Takes the first occurrence out of the list (the element is not
    // deleted); true when it was listed.
    bool removeModule(ParentEditModule *module);
    // Deletes every element later and empties the list.
    void clearModules();
    // The elements whose model is a data-file element, in list order.
    QList<ParentEditModule *> databaseModules() const;

    // Length in print dots: the largest x + width over the elements, held to
    // the int range; 0 when empty.
    int mesgLength() const;
    // Opaque black pixels over every element's image, in 64 bits: a
    // message built in the editor has no bound on its sum.
    qint64 inkDots() const;
    // True as soon as one element's model is changed; the file name does not count.
    bool isChanged() const;
    bool clearChanged();

    // Redraws the elements whose model `shows` selects, and the barcodes
    // with a content part that `partShows` selects whose data really changed
    // (ComBarCodeModule::updateCode()); every other element is left alone.
    void refreshModules(const std::function<bool(const ComParentModule &)> &shows,
                        const std::function<bool(const ComBarCodePart &)> &partShows);
    // The one-second clock: date/time elements, and barcodes with a
    // date/time part when their data changed.
    void updateTimeModules();

    // Initial state of the save page's "save the print parameters" box.
    bool savePrintParam() const { return m_savePrintParam; }
    // Does nothing: the initial state never changes.
    void setSavePrintParam(bool on);

signals:
    // Relays of the same signals of the elements this object creates.
    void mouseMove(ParentEditModule *module);
    void mouseRelease(ParentEditModule *module);

public slots:
    // Writes the message under its current name; the argument is not used.
    void updateEditMesg(const QJsonObject &obj);

private:
    // The element for one "modules" entry, or null when it is dropped.
    ParentEditModule *createModule(const QJsonObject &entry);
    // The elements' models, in list order.
    QList<ComParentModule *> models() const;

    QList<ParentEditModule *> m_modules; // not owned: children of the sheet
    bool m_savePrintParam = false;
    bool m_refused = false; // fromJson() refused the last message it was given
    StringField m_fileName {QStringLiteral("new.msg")}; // "fileName"
    QWidget *m_sheet = nullptr;

    static float s_zoom;

    Q_DISABLE_COPY(EditMesg)
};

#endif // EDITMESG_H
