#ifndef EDITMESG_H
#define EDITMESG_H

#include "model/ComJsonFile.h"
#include "model/WaitingWrites.h"

#include <QJsonArray>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

class ComBarCodeModule;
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
    // "new.msg" and then applies the working copy; writes it only when it is
    // missing or unusable, refused as a whole (fromJson) or reading it
    // changed what it holds. An unusable or refused working copy is first
    // kept beside as Mesg.json.bad, with a line in the event log
    // (ComJsonFile::readAtStart()). No message file is written. A working
    // copy that its message file does not hold counts as a change
    // (isChanged()): leaving it asks whether to save it.
    EditMesg(QWidget *sheet, QObject *parent = nullptr);
    ~EditMesg() override;

    QString name() const override; // "Mesg"
    // Applies obj, the working copy or a printer's "Mesg": a plain
    // "fileName" string becomes the file name; when "modules" differs from
    // what the elements write, the elements are replaced by its entries
    // (entries without a numeric "mtype" and kind-8 entries whose part is
    // not found are dropped, unknown kinds load as text). Writes no file;
    // true when the name or the elements changed. A printer reply that
    // changed something (receive()) then writes the message file under its
    // name (when the message directory exists) and the working copy. A
    // message beyond MessageLimits (ComMesg::withinLimits) is refused before
    // any of it is drawn: false, nothing changed or written, errorString()
    // says why.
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
    // appended unless it ends with it (case-sensitive). The file is
    // replaced whole or not at all. Once it is written, the name becomes the
    // file name and the working copy is written (when it changed). False,
    // and no message file written nor name taken, for a name that is not a
    // plain file name, for a message that opening its file would refuse
    // (opensAgain(): the editor refuses the steps that would make one, so
    // this is the last guard, and says why) or that its elements would
    // write without a picture they hold (one "img" cannot hold, which no
    // way in takes), or when the message file
    // could not be written (e.g. the message directory is missing, the disk
    // is full, or the name is too long for the file system). errorString()
    // then says why, and editKept() where the edits stand: a message that
    // would open again goes into the working copy all the same, under the
    // name it has, so that no edit is lost at the next start; where that
    // write fails too it waits in UnwrittenFiles, as every record does.
    bool saveAs(const QString &name);
    // Reads the message file name ("" the current name, ".msg" appended as
    // in saveAs) and rebuilds the elements from its "Mesg" object. The
    // message takes the name of the file it was read from, whatever the
    // document's "fileName" says; a document that names another file, or
    // none, is written back with its own name, unless a barcode in it is
    // one the encoder refuses (refusedBarcode()). Nothing else is written but
    // the working copy, when it changed. False, changing nothing, when the
    // name is not a plain file name, the file is missing or not a message
    // document, or the message is refused as a whole (errorString() says
    // why).
    bool loadMesg(const QString &name);
    // Appends ".msg" to name unless it ends with it; true when that plain
    // file exists in the message directory.
    static bool exists(QString &name);
    bool saveCurrent() { return saveAs(fileName()); }

    // Where the edits stand after a saveAs() that failed.
    enum class EditKept {
        WorkingCopy, // in the working copy: the next start opens them
        Stored,      // the message file's save waits, kept in the profile
                     // folder as well (WaitingWrites): written once there is
                     // room, whatever opens meanwhile, a restart too
        Waiting,     // in memory, written once they can be (UnwrittenFiles):
                     // a restart before loses them
        NotWaiting,  // past the bound of the saves that wait: the file's
                     // save does not wait, the message stays unsaved
        Lost,        // in memory only (the message would not open again, or
                     // nothing could be kept): a restart loses them
    };
    EditKept editKept() const { return m_editKept; }
    // errorString() says why the last saveAs() or loadMesg() failed, or
    // why the working copy could not be written (saveFailed()).
    bool reload() { return loadMesg(fileName()); }
    // Takes the message back to what it was when it was opened or last
    // saved, dropping every edit since: read again from its file (as
    // loadMesg() reads it), or, where the file is missing or cannot be
    // opened, made anew from what the message held then (a message never
    // saved: as it was first shown). isChanged() is false afterwards, so
    // the save question comes again only after a new edit. False, nothing
    // changed, only when neither can be made (errorString() says why).
    bool revert();
    // The path of the open message's file (as its save named it) when that
    // file changed on the disk while a save of the message waited to be
    // written to it, so that the save was dropped and not written over the
    // file: the editor still shows the edit, which the file does not hold.
    // Empty otherwise; opening, saving or taking back the message ends it.
    const QString &changedOnDisk() const { return m_changedOnDisk; }
    // The saves of message files that an earlier run kept for the next
    // start (WaitingWrites::takeStored()), taken once the page that tells
    // the operator has connected waitingSaveDropped() and
    // storedSavesSetAside(); only the first call does anything. Each is
    // written, or waits as a failed save does, unless its file was changed,
    // removed or renamed while the program was off. Such a save is not
    // dropped before the operator has chosen: the first of them (the open
    // message's own first, else the first by file name) becomes the open
    // message, as its working copy, with changedOnDisk() naming its file,
    // so that leaving it asks whether to write it over the file (or write
    // the file again, where it is gone) or to drop it; waitingSaveDropped()
    // tells it. Not while the working copy holds an edit of another
    // message that its file lacks: then, as for every other such save, the
    // save stays in the store for a later start. Those, and the saves past
    // the bound of what one start reads back, go out in
    // storedSavesSetAside().
    void takeStoredSaves();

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
    // Whether the message, after a step of the editor, would still open:
    // judged as opening its file judges it (MessageLimits::judge(): the
    // number of elements, their texts and names as they are written, what
    // they take to draw), on the message as the step would leave it,
    // before anything of it changes.
    // After every step its file is judged as well, as reading judges it
    // (ComMesg::fileFits(): no larger than 64 MiB, ...), so that the
    // working copy can always be written: far from that bound by the size
    // judged last and what each step adds (the entries it makes less the
    // one it replaces), near it by the whole file.
    // What the step makes or changes must be drawn whole as well
    // (MessageLimits::drawnWhole()): an element larger than the largest
    // sheet would open, but show nothing and print nothing. And it must lie
    // on the printer's sheet (MessageLimits::fitsSheet(), the sheet of
    // EditorHost): no wider than the model's largest message, no taller
    // than its sheet, unless it stays as large as it was along that axis
    // (a message file's element may be made smaller step by step).
    // The step replaces element's model by changed, a copy with the step
    // made on it (trialCopy(); null element or changed: none replaced),
    // and appends added, new elements not listed yet, in order. The text
    // elements of a changed barcode's parts are judged as made anew from
    // their entries with its parts. False with the reason in *error.
    bool fitsAfter(const ParentEditModule *element, ComParentModule *changed, const QList<ComParentModule *> &added,
                   QString *error) const;
    // fitsAfter() for a change made by change on a trial copy of element's
    // model (change also re-encodes a barcode whose data it changes).
    bool changeFits(ParentEditModule *element, const std::function<void(ComParentModule &)> &change,
                    QString *error) const;
    // changeFits() for a change of part, a content part of a barcode of the
    // message: made on the same part of a trial copy of the barcode, which
    // is then encoded anew. True for a part of no barcode of the message.
    bool partChangeFits(const ComBarCodePart *part, const std::function<void(ComBarCodePart &)> &change,
                        QString *error) const;
    // Whether the message as it stands would open again: every picture
    // written with its element (picturesWritten()), its elements made
    // anew from their entries and judged as opening its file judges them
    // (ComMesg::withinLimits()), and its file as reading it judges it
    // (ComMesg::fileFits()). For a change outside the message that its
    // elements show (a data file), and before every save. False with the
    // reason in *error.
    bool opensAgain(QString *error) const;
    // A copy of element's model to try a step on: its toJson(true) read by
    // a new model of its kind, as opening the message file reads it (the
    // text of a barcode part bound to the same part, an unknown kind as
    // text). Owned by the caller, without a QObject parent.
    static std::unique_ptr<ComParentModule> trialCopy(ParentEditModule *element);

    // The first element, in list order, wider than the printer's largest
    // message or taller than its sheet (the sheet of EditorHost): the
    // editor makes none (fitsAfter()), but a message file, or a message
    // made for another printer model, may hold one, which the printer
    // cannot print; *reason (may be null) says its size and the limit.
    // Null when every element lies within.
    const ComParentModule *elementPastSheet(QString *reason) const;
    // The first barcode, in list order, that its encoder refuses: it has no
    // symbol, is 0 x 0 dots and can be neither printed nor saved as it is.
    // Null when every barcode has its symbol.
    const ComBarCodeModule *refusedBarcode() const;
    // True as soon as one element's model is changed, or while the message
    // restored from the working copy at start differs from its file (its
    // save failed and the program stopped before the file took it), or
    // while its file changed on the disk under a save that waited
    // (changedOnDisk()): the file name does not count. Opening a message
    // ends it.
    bool isChanged() const;
    // Clears what isChanged() counts.
    bool clearChanged();

    // Redraws the elements whose model `shows` selects, and the barcodes
    // with a content part that `partShows` selects whose data really changed
    // (ComBarCodeModule::updateCode()); every other element is left alone.
    void refreshModules(const std::function<bool(const ComParentModule &)> &shows,
                        const std::function<bool(const ComBarCodePart &)> &partShows);
    // The human-readable texts of the parts that partShows selects take
    // their part's length (ComBarcodeTextModule::fitPart(): a new length
    // counts as a change); nothing is redrawn.
    void fitPartTexts(const std::function<bool(const ComBarCodePart &)> &partShows);
    // Counter i changed (its limits or its value, by a page or a reply):
    // the serial-number elements that print it take the width its limits
    // give (ComNumModule::fitCounter(): a new width counts as a change, so
    // the next save and send carry it), and so do the human-readable texts
    // of its serial parts (ComBarcodeTextModule::fitPart()); the elements
    // are redrawn, and so are the barcodes with a serial part of it whose
    // data really changed.
    void refreshCounter(int i);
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
    // A save of a message file that waited to be written was dropped,
    // because the file changed on the disk meanwhile (another copy put
    // there, or the file removed): path as the save named it. openMessage:
    // the file is the open message's (changedOnDisk() names it).
    void waitingSaveDropped(const QString &path, bool openMessage);
    // The saves takeStored() left in the store for a later start: changed,
    // those whose file changed while the program was off and which do not
    // open now; later, those past the bound of one start. Paths as the
    // saves named them, in the order of their names.
    void storedSavesSetAside(const QStringList &changed, const QStringList &later);

public slots:
    // Writes the message under its current name; the argument is not used.
    void updateEditMesg(const QJsonObject &obj);

protected:
    // The working copy is read as a message file is (ComMesg::messageFileBudget()).
    const JsonBudget *fileBudget() const override;

private:
    // The elements of entries, each made and read from its entry, into
    // *made (in order, not listed, not drawn), judged as every holder of a
    // message judges it (MessageLimits::judge()): false, with the reason in
    // *error and nothing made, for a message it refuses.
    bool makeModules(const QJsonArray &entries, QList<ParentEditModule *> *made, QString *error);
    // Deletes the elements and lists, places and draws made instead.
    void replaceModules(const QList<ParentEditModule *> &made);
    // Every element's toJson(true), in list order: the "modules" the
    // message file holds.
    QJsonArray modulesJson() const;
    // Whether every picture of the message is written with its elements
    // (ComPictureModule::pictureWritten()); false with the reason in
    // *error.
    bool picturesWritten(QString *error) const;
    // After a printer reply changed the message: its file under its name.
    void writeReceived();
    // After a failed save of the message file: the working copy, where the
    // message would open again (editKept()); errorString() stays the
    // message file's. fileHeld: how the file's save waits, none where the
    // file was not written at all. False.
    bool keepEdits(std::optional<WaitingWrites::Held> fileHeld = std::nullopt);
    // What entry adds to the message file, written as one of its "modules".
    static qint64 entryFileBytes(const QJsonObject &entry);
    // The file judgement of fitsAfter(): entries, the message's after the
    // step, which adds grows bytes to its file.
    bool fileFitsAfter(const QJsonArray &entries, qint64 grows, QString *error) const;
    // The element for one "modules" entry, or null when it is dropped; a
    // barcode part's text is bound to a part of a barcode among earlier.
    ParentEditModule *createModule(const QJsonObject &entry, const QList<ParentEditModule *> &earlier);
    // The elements' models, in list order.
    QList<ComParentModule *> models() const;
    // Every write of a message file: through m_fileWrites, so that a file
    // whose write fails waits (ComMesg::mesgFileBytes() says what and where).
    // *held (may be null), set where the file was written to: how its
    // bytes wait after a failure.
    bool writeMesgFile(const QString &name, const QJsonObject &document, QString *error,
                       std::optional<WaitingWrites::Held> *held = nullptr);
    // ComMesg::readMesgFile(), but a file whose newest save waits to be
    // written reads as that save.
    bool readMesgFile(const QString &name, QJsonObject &document, QString *error) const;
    // The "Mesg" object of the bytes of a save, read as a message file is
    // (ComMesg::messageFileBudget()): a save read back at start is outside
    // input. False with the reason in *error.
    static bool documentOfSave(const QByteArray &bytes, QJsonObject &document, QString *error);
    // A save whose file changed while the program was off, opened as the
    // open message (takeStoredSaves()); false, nothing changed, where it
    // does not open (the event log says why).
    bool openChangedSave(const QString &path, const QByteArray &bytes);
    // Whether the message file of the message's name holds the message as
    // its elements write it (what changes as they are read aside): false
    // for a missing or unreadable file, unless the message is empty.
    bool fileHoldsMessage() const;

    QList<ParentEditModule *> m_modules; // not owned: children of the sheet
    bool m_savePrintParam = false;
    StringField m_fileName {QStringLiteral("new.msg")}; // "fileName"
    QWidget *m_sheet = nullptr;
    EditKept m_editKept = EditKept::Lost;
    // The message differs from its file while no element is changed: the
    // working copy restored at start held what its file does not (a save
    // that failed, written to the working copy only). isChanged() counts it.
    bool m_unsaved = false;
    // The message files whose save failed, waiting to be written; kept in
    // the profile folder as well, so that a restart finds them.
    WaitingWrites m_fileWrites;
    // What the message was when it was opened, last saved or first shown:
    // what revert() takes it back to when its file cannot be read.
    QJsonArray m_shown;
    // See changedOnDisk(); isChanged() counts it.
    QString m_changedOnDisk;
    // The message file's size as judged last, with what each step judged
    // since added (a bound above the size it has); -1 when it has not been
    // judged since the message was opened or an element was added.
    mutable qint64 m_fileBytes = -1;
    // Within this of the bound a step's file is judged whole: more than what
    // the steps do not count can add.
    static constexpr qint64 FileSlackBytes = 1024 * 1024;

    static float s_zoom;

    Q_DISABLE_COPY(EditMesg)
};

#endif // EDITMESG_H
