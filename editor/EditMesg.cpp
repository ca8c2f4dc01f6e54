#include "editor/EditMesg.h"

#include "editor/EditorHost.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComMesg.h"
#include "message/ComModuleFactory.h"
#include "message/ComNumModule.h"
#include "message/ComPictureModule.h"
#include "message/ComTextModule.h"
#include "message/MessageLimits.h"
#include "model/EventLog.h"
#include "model/JsonText.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtAlgorithms>

#include <algorithm>
#include <limits>

float EditMesg::s_zoom = 1.0f;

namespace {
const QString FileNameKey = QStringLiteral("fileName");
const QString ModulesKey = QStringLiteral("modules");

// Opaque black pixels of an element's render, counted in the depth it is
// drawn in (one byte or one bit a dot) rather than in a 32-bit copy of it.
qint64 blackDots(const QImage &image)
{
    const QRgb black = qRgba(0, 0, 0, 255);
    qint64 dots = 0;
    switch (image.format()) {
    case QImage::Format_Grayscale8:
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            dots += std::count(line, line + image.width(), uchar(0));
        }
        return dots;
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: {
        // The set bits, or the clear ones, as the colour table says which is black.
        const QVector<QRgb> table = image.colorTable();
        const bool setIsBlack = table.value(1) == black;
        const bool clearIsBlack = table.value(0) == black;
        if (!setIsBlack && !clearIsBlack)
            return 0;
        const int whole = image.width() / 8;
        const int rest = image.width() % 8;
        // The bits of the rest of a line, in its last byte.
        const uchar restMask = image.format() == QImage::Format_MonoLSB ? uchar((1u << rest) - 1)
                                                                         : uchar(0xFF00u >> rest);
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            qint64 set = 0;
            for (int i = 0; i < whole; ++i)
                set += qPopulationCount(line[i]);
            if (rest)
                set += qPopulationCount(uint(line[whole] & restMask));
            dots += setIsBlack && clearIsBlack ? image.width() : setIsBlack ? set : image.width() - set;
        }
        return dots;
    }
    default: {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            dots += std::count(line, line + argb.width(), black);
        }
        return dots;
    }
    }
}
} // namespace

EditMesg::EditMesg(QWidget *sheet, QObject *parent)
    : ComJsonFile(parent)
    , m_sheet(sheet)
    , m_fileWrites(ComMesg::mesgDir(), profileDir() + QStringLiteral("/unwritten"))
{
    // A printer reply that changed the message: its file follows it. Made
    // first, so the file is written before anyone else hears of the reply.
    connect(this, &ComJsonFile::receiveSignals, this, &EditMesg::writeReceived);
    // Rewritten only when reading it changed something (an entry dropped, a
    // picture refused) or it was missing or unusable; an unusable one, or
    // one refused as a whole, is kept aside first. The message file is the
    // user's and stays as it is.
    const StartRead read = readAtStart();
    if (read != StartRead::LeftInPlace)
        save();
    // An edit that the working copy took and its file did not (its save
    // failed, and the program stopped before the file could be written
    // again) is no saved message: leaving it asks, as for any edit.
    m_unsaved = read == StartRead::Applied && !fileHoldsMessage();
    m_shown = modulesJson();
    // A save that waited and was dropped for a newer file: the operator is
    // told, and where it is the open message's, the save question says so.
    m_fileWrites.setDroppedHandler([this](const QString &path) {
        const bool open = ComMesg::isValidName(m_fileName.value)
                          && QFileInfo(path).absoluteFilePath()
                                 == QFileInfo(ComMesg::mesgFilePath(m_fileName.value)).absoluteFilePath();
        if (open)
            m_changedOnDisk = path;
        emit waitingSaveDropped(path, open);
    });
}

EditMesg::~EditMesg()
{
    clearModules();
}

const JsonBudget *EditMesg::fileBudget() const
{
    return &ComMesg::messageFileBudget();
}

QString EditMesg::name() const
{
    return QStringLiteral("Mesg");
}

bool EditMesg::fromJson(const QJsonObject &obj)
{
    // Measured before anything is drawn: a message no printer prints is
    // refused whole, and the open message stays as it is. The printer's
    // repeat of the open message needs no measuring: it was measured when
    // it came.
    const QJsonArray entries = obj.value(ModulesKey).toArray();
    const bool sameModules = entries == modulesJson();
    QList<ParentEditModule *> made;
    if (!sameModules && !makeModules(entries, &made, &m_errorString)) {
        qWarning() << "Mesg: refused:" << m_errorString;
        return false;
    }
    bool changed = false;
    const QJsonValue fileName = obj.value(FileNameKey);
    // A name that could lead out of the message directory is not taken: the
    // message keeps the name it has.
    if (fileName.isString() && ComMesg::isValidName(fileName.toString())
        && fileName.toString() != m_fileName.value) {
        updateString(fileName, m_fileName);
        changed = true;
    }

    // The printer repeats the message it holds in its replies, about once a
    // second: the same elements are left as they are.
    if (!sameModules) {
        replaceModules(made);
        changed = true;
    }
    return changed;
}

bool EditMesg::makeModules(const QJsonArray &entries, QList<ParentEditModule *> *made, QString *error)
{
    // Judged as every holder of a message judges it, on the elements the
    // editor shows: each element is made, and its pictures and logos
    // decoded, once, not once to be judged and again to be shown.
    made->clear();
    const auto make = [this, made](int, const QJsonObject &entry, const QList<ComParentModule *> &) {
        ParentEditModule *module = createModule(entry, *made);
        if (!module)
            return static_cast<ComParentModule *>(nullptr);
        module->module()->fromJson(entry);
        made->append(module);
        return module->module();
    };
    if (MessageLimits::judge(entries, make, error))
        return true;
    // Never shown: gone before the event loop turns. The texts of a
    // barcode's parts go before their barcode.
    while (!made->isEmpty())
        delete made->takeLast();
    return false;
}

void EditMesg::replaceModules(const QList<ParentEditModule *> &made)
{
    clearModules();
    for (ParentEditModule *module : made) {
        connect(module, &ParentEditModule::mouseMove, this, &EditMesg::mouseMove);
        connect(module, &ParentEditModule::mouseRelease, this, &EditMesg::mouseRelease);
        module->setZoom(zoom());
        addModule(module);
    }
}

QJsonArray EditMesg::modulesJson() const
{
    QJsonArray entries;
    for (ParentEditModule *module : m_modules)
        entries.append(module->module()->toJson(true));
    return entries;
}

void EditMesg::writeReceived()
{
    // Not reported: the message is in memory and on the printer, and the
    // next save by the user tries the file again. As every save, it never
    // creates the message directory.
    if (QDir(ComMesg::mesgDir()).exists())
        writeMesgFile(m_fileName.value, toJson(true), nullptr);
    // The printer's message, which its file holds or waits to hold.
    m_unsaved = false;
    m_changedOnDisk.clear();
    m_shown = modulesJson();
}

ParentEditModule *EditMesg::createModule(const QJsonObject &entry, const QList<ParentEditModule *> &earlier)
{
    int mtype = 0;
    switch (ComModuleFactory::entryKind(entry, &mtype)) {
    case ComModuleFactory::EntryKind::NoType:
        return nullptr;
    case ComModuleFactory::EntryKind::Element:
        return new ParentEditModule(ComParentModule::ModuleType(mtype), m_sheet, false);
    case ComModuleFactory::EntryKind::Unknown:
        // A kind this program does not know still shows, as text.
        return new ParentEditModule(ComParentModule::TextType, m_sheet, false);
    case ComModuleFactory::EntryKind::BarcodeText:
        break;
    }

    // The text of a barcode part: bound to that part of an earlier barcode.
    QList<ComParentModule *> models;
    for (ParentEditModule *module : earlier)
        models.append(module->module());
    const ComModuleFactory::PartMatch match = ComModuleFactory::findPart(models, entry);
    for (ParentEditModule *module : earlier) {
        if (match.part && module->module() == match.barcode)
            return new ParentEditModule(module, match.part, m_sheet);
    }
    return nullptr;
}

QList<ComParentModule *> EditMesg::models() const
{
    QList<ComParentModule *> result;
    for (ParentEditModule *module : m_modules)
        result.append(module->module());
    return result;
}

bool EditMesg::writeMesgFile(const QString &name, const QJsonObject &document, QString *error,
                             std::optional<WaitingWrites::Held> *held)
{
    QString path;
    QByteArray bytes;
    if (!ComMesg::mesgFileBytes(name, document, &path, &bytes, error))
        return false;
    WaitingWrites::Held how = WaitingWrites::Held::None;
    const bool written = m_fileWrites.write(path, bytes, error, &how);
    if (held && !written)
        *held = how;
    return written;
}

bool EditMesg::readMesgFile(const QString &name, QJsonObject &document, QString *error) const
{
    const QByteArray waiting =
        ComMesg::isValidName(name) ? m_fileWrites.waiting(ComMesg::mesgFilePath(name)) : QByteArray();
    if (waiting.isNull())
        return ComMesg::readMesgFile(name, document, error);
    // Bytes a program made of a document, as it writes them; this run's,
    // or kept from an earlier one.
    return documentOfSave(waiting, document, error);
}

bool EditMesg::documentOfSave(const QByteArray &bytes, QJsonObject &document, QString *error)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QString refusal;
    QString fault;
    const QJsonValue mesg = readJsonText(buffer, ComMesg::messageFileBudget(), nullptr, nullptr, &refusal, &fault)
                                .object()
                                .value(QLatin1String("Mesg"));
    if (!mesg.isObject()) {
        if (error) {
            const QString why = refusal.isEmpty() ? fault : refusal;
            *error = why.isEmpty() ? tr("文件中没有 \"Mesg\" 对象") : why;
        }
        return false;
    }
    document = mesg.toObject();
    return true;
}

void EditMesg::takeStoredSaves()
{
    const WaitingWrites::Stored stored = m_fileWrites.takeStored();
    QList<WaitingWrites::Stored::Changed> changed = stored.changed;
    // The open message's own save first: it holds what the working copy
    // holds, or newer.
    const QString openPath = ComMesg::isValidName(m_fileName.value)
                                 ? QFileInfo(ComMesg::mesgFilePath(m_fileName.value)).absoluteFilePath()
                                 : QString();
    const auto own = std::find_if(changed.begin(), changed.end(), [&openPath](const auto &save) {
        return QFileInfo(save.path).absoluteFilePath() == openPath;
    });
    if (own != changed.end())
        std::rotate(changed.begin(), own, own + 1);
    QStringList setAside;
    QString opened;
    for (const WaitingWrites::Stored::Changed &save : qAsConst(changed)) {
        // An edit of another message that its file lacks is not replaced.
        const bool mayOpen = !m_unsaved || QFileInfo(save.path).absoluteFilePath() == openPath;
        if (opened.isEmpty() && mayOpen && openChangedSave(save.path, save.bytes))
            opened = save.path;
        else
            setAside << save.path;
    }
    setAside.sort();
    if (!opened.isEmpty())
        emit waitingSaveDropped(opened, true);
    if (!setAside.isEmpty() || !stored.leftForLater.isEmpty())
        emit storedSavesSetAside(setAside, stored.leftForLater);
}

bool EditMesg::openChangedSave(const QString &path, const QByteArray &bytes)
{
    const QString name = QFileInfo(path).fileName();
    QJsonObject document;
    QString why;
    QList<ParentEditModule *> made;
    if (!ComMesg::isValidName(name) || !documentOfSave(bytes, document, &why)
        || !makeModules(document.value(ModulesKey).toArray(), &made, &why)) {
        appendEventLog(QStringLiteral("%1: the save kept for it does not open, left for a later start: %2")
                           .arg(path, why));
        return false;
    }
    setFileName(name);
    replaceModules(made);
    m_unsaved = false;
    m_changedOnDisk = path;
    // Nothing the message was before the edit is known: taking the edit
    // back where the file is gone leaves none of it.
    m_shown = QJsonArray();
    save();
    return true;
}

namespace {
// Entries without what changes as they are read or drawn: the size each
// element has (its font's metrics, its data's symbol) and a barcode's copy
// of its data ("text" under "BarCode"), which a date/time or random part
// gives anew.
QJsonArray withoutWhatChanges(const QJsonArray &entries)
{
    QJsonArray out;
    for (const QJsonValue &value : entries) {
        QJsonObject entry = value.toObject();
        entry.remove(QLatin1String("width"));
        entry.remove(QLatin1String("height"));
        const auto settings = entry.find(QLatin1String("BarCode"));
        if (settings != entry.end() && settings->isObject()) {
            QJsonObject object = settings->toObject();
            object.remove(QLatin1String("text"));
            *settings = object;
        }
        out.append(entry);
    }
    return out;
}
} // namespace

bool EditMesg::fileHoldsMessage() const
{
    // Written by one save, the two files hold the same bytes: told without
    // reading either as JSON (a message file may be megabytes).
    if (ComMesg::isValidName(m_fileName.value)) {
        QFile copy(filePath());
        QFile file(ComMesg::mesgFilePath(m_fileName.value));
        if (copy.size() == file.size() && copy.open(QIODevice::ReadOnly) && file.open(QIODevice::ReadOnly)
            && copy.readAll() == file.readAll())
            return true;
    }
    QJsonObject document;
    if (!readMesgFile(m_fileName.value, document, nullptr))
        return m_modules.isEmpty();
    const QJsonArray held = withoutWhatChanges(modulesJson());
    const QJsonArray entries = document.value(ModulesKey).toArray();
    if (withoutWhatChanges(entries) == held)
        return true;
    // A file another program wrote (without the members the elements add,
    // say) holds the message its elements write.
    QObject scratch;
    QList<ComParentModule *> elements;
    if (!ComModuleFactory::fromEntries(entries, &scratch, &elements, nullptr,
                                       ComModuleFactory::UnknownKinds::AsText))
        return false;
    QJsonArray written;
    for (ComParentModule *element : qAsConst(elements))
        written.append(element->toJson(true));
    return withoutWhatChanges(written) == held;
}

QJsonObject EditMesg::toJson(bool all)
{
    return all ? ComMesg::documentJson(m_fileName.value, models()) : QJsonObject();
}

void EditMesg::setAllChanged(bool on)
{
    m_fileName.changed = on;
}

void EditMesg::setAllUpdated(bool on)
{
    m_fileName.updated = on;
}

bool EditMesg::setFileName(const QString &name)
{
    if (!ComMesg::isValidName(name))
        return false;
    m_fileName.set(name);
    return true;
}

bool EditMesg::saveAs(const QString &name)
{
    // Neither the file nor the working copy gets a message that would not
    // open again: the working copy would be set aside at the next start,
    // and the editor start empty. Its elements are judged here; its file,
    // as reading would judge it, where it is written.
    // Nor a message that its elements would write without something they
    // hold (a picture "img" cannot hold): it would open without it.
    const QJsonArray entries = modulesJson();
    if (!picturesWritten(&m_errorString)
        || !ComMesg::withinLimits(QJsonObject {{ModulesKey, entries}}, &m_errorString)) {
        m_editKept = EditKept::Lost;
        return false;
    }
    // The name is checked as given, before the suffix, as every message
    // document does: ".." stays refused although "...msg" would be plain.
    const QString given = name.isEmpty() ? fileName() : name;
    if (!ComMesg::isValidName(given)) {
        m_errorString = tr("信息文件名无效: %1").arg(given);
        return keepEdits();
    }
    const QString n = ComMesg::withSuffix(given);
    // The open message never creates the message directory: the editor's
    // operations that open and create messages do.
    if (!QDir(ComMesg::mesgDir()).exists()) {
        m_errorString = tr("信息目录不存在: %1").arg(ComMesg::mesgDir());
        return keepEdits();
    }
    // Named only once its file is written: a name that cannot be written
    // (too long for the file system, say) must not become the message's,
    // or every later save and send would use it. The working copy holds
    // the same document.
    std::optional<WaitingWrites::Held> held;
    if (!writeMesgFile(n, ComMesg::documentJson(n, entries), &m_errorString, &held))
        return keepEdits(held);
    setFileName(n);
    m_unsaved = false;
    // A save set aside at start for a file changed meanwhile is in a file
    // now, whichever: the operator has chosen.
    if (!m_changedOnDisk.isEmpty())
        m_fileWrites.settle(m_changedOnDisk);
    m_changedOnDisk.clear();
    m_shown = entries;
    save();
    return true;
}

bool EditMesg::picturesWritten(QString *error) const
{
    for (const ParentEditModule *element : m_modules) {
        const auto *picture = qobject_cast<const ComPictureModule *>(element->module());
        if (picture && !picture->pictureWritten(error))
            return false;
    }
    return true;
}

bool EditMesg::keepEdits(std::optional<WaitingWrites::Held> fileHeld)
{
    // The message file's reason is the one to tell; the working copy's
    // own failure is told as every file that waits is.
    const QString reason = m_errorString;
    if (!ComMesg::fileFits(toJson(true))) {
        m_editKept = EditKept::Lost;
    } else {
        // The working copy holds the edits only while the message stays
        // open: once the file's save is tried, how that waits is what the
        // operator is told.
        const bool copied = save();
        if (fileHeld == WaitingWrites::Held::Stored)
            m_editKept = EditKept::Stored;
        else if (fileHeld == WaitingWrites::Held::Memory)
            m_editKept = EditKept::Waiting;
        else if (fileHeld == WaitingWrites::Held::None)
            m_editKept = EditKept::NotWaiting;
        else if (copied)
            m_editKept = EditKept::WorkingCopy;
        else
            m_editKept = writeWaits() ? EditKept::Waiting : EditKept::Lost;
    }
    m_errorString = reason;
    return false;
}

bool EditMesg::loadMesg(const QString &name)
{
    const QString given = name.isEmpty() ? fileName() : name;
    QJsonObject document;
    if (!readMesgFile(given, document, &m_errorString))
        return false;
    QList<ParentEditModule *> made;
    if (!makeModules(document.value(ModulesKey).toArray(), &made, &m_errorString)) {
        qWarning() << "Mesg: refused:" << m_errorString;
        return false;
    }
    // The message is the file it came from, whatever its document says: a
    // copy of another message, or a file renamed on the printer, must never
    // write over the message it names. A document that names another file,
    // or none, is corrected; nothing else is written but the working copy,
    // and that only when it changed.
    const QString n = ComMesg::withSuffix(given);
    const bool named = document.value(FileNameKey) == QJsonValue(n);
    setFileName(n);
    replaceModules(made);
    m_unsaved = false;
    m_changedOnDisk.clear();
    m_shown = document.value(ModulesKey).toArray();
    // A failed correction is not reported: the message is open all the
    // same, and the next save writes the file. Nor is one made while a
    // barcode has no symbol: it would reach the file as 0 x 0 dots.
    if (!named && !refusedBarcode())
        writeMesgFile(n, toJson(true), nullptr);
    save();
    return true;
}

bool EditMesg::revert()
{
    // Taken back, a save set aside at start for a file changed meanwhile
    // is dropped: the operator has chosen.
    const QString changed = m_changedOnDisk;
    // The file as it is now, the waiting save of it included.
    if (loadMesg(QString())) {
        m_fileWrites.settle(changed);
        return true;
    }
    // No file to read back (a message never saved, a file removed or
    // broken): what the message was when it was shown. It was judged then,
    // and is judged again as it is made.
    QList<ParentEditModule *> made;
    if (!makeModules(m_shown, &made, &m_errorString)) {
        qWarning() << "Mesg: refused:" << m_errorString;
        return false;
    }
    replaceModules(made);
    clearChanged();
    m_errorString.clear();
    save();
    m_fileWrites.settle(changed);
    return true;
}

bool EditMesg::exists(QString &name)
{
    const bool valid = ComMesg::isValidName(name);
    name = ComMesg::withSuffix(name);
    return valid && QFile::exists(ComMesg::mesgDir() + QLatin1Char('/') + name);
}

float EditMesg::zoom()
{
    return s_zoom;
}

void EditMesg::setZoom(float zoom)
{
    s_zoom = zoom;
    for (ParentEditModule *module : qAsConst(m_modules))
        module->setZoom(zoom);
}

bool EditMesg::addModule(ParentEditModule *module)
{
    if (!module || m_modules.contains(module))
        return false;
    m_modules.append(module);
    // What it adds to the file is judged anew at the next step.
    m_fileBytes = -1;
    // The elements belong to the sheet, which may go first (at shutdown, or
    // an element deleted by whoever holds it): the list never keeps a dead one.
    connect(module, &QObject::destroyed, this, [this, module] { m_modules.removeOne(module); });
    return true;
}

bool EditMesg::removeModule(ParentEditModule *module)
{
    if (!m_modules.removeOne(module))
        return false;
    disconnect(module, &QObject::destroyed, this, nullptr);
    return true;
}

void EditMesg::clearModules()
{
    // Another message: its file's size is judged anew at its first step.
    m_fileBytes = -1;
    for (ParentEditModule *module : qAsConst(m_modules)) {
        disconnect(module, &QObject::destroyed, this, nullptr);
        module->deleteLater();
    }
    m_modules.clear();
}

QList<ParentEditModule *> EditMesg::databaseModules() const
{
    QList<ParentEditModule *> result;
    for (ParentEditModule *module : m_modules) {
        if (module->module()->mtype() == ComParentModule::DatabaseType)
            result.append(module);
    }
    return result;
}

int EditMesg::mesgLength() const
{
    // In 64 bits: position and width come unchecked from message files, and
    // their sum can pass the int range. The length is held to it.
    qint64 length = 0;
    for (ParentEditModule *module : m_modules)
        length = std::max(length, qint64(module->module()->x()) + module->module()->width());
    return int(std::min<qint64>(length, std::numeric_limits<int>::max()));
}

qint64 EditMesg::inkDots() const
{
    qint64 dots = 0;
    for (ParentEditModule *module : m_modules)
        dots += blackDots(module->module()->image());
    return dots;
}

namespace {
// Whether model is the text of a part of barcode.
bool showsPartOf(const ComParentModule &model, const ComBarCodeModule &barcode)
{
    const auto *text = qobject_cast<const ComBarcodeTextModule *>(&model);
    return text && text->part() && barcode.parts().contains(text->part());
}
} // namespace

bool EditMesg::fitsAfter(const ParentEditModule *element, ComParentModule *changed,
                         const QList<ComParentModule *> &added, QString *error) const
{
    ComParentModule *replaced = element && changed ? element->module() : nullptr;
    const auto *replacedBarcode = qobject_cast<const ComBarCodeModule *>(replaced);
    // The entries the message file would hold, and the element made of
    // each: the one listed, made already, unless it shows what the step
    // changes (null: made anew from its entry). And what the step adds to
    // the file: the entries it makes less the one it replaces.
    QJsonArray entries;
    QList<ComParentModule *> made;
    qint64 grows = replaced ? -entryFileBytes(replaced->toJson(true)) : 0;
    QList<QSize> was; // each element's size before the step; empty for one it adds
    for (ParentEditModule *listed : m_modules) {
        ComParentModule *model = listed->module() == replaced ? changed : listed->module();
        const QJsonObject entry = model->toJson(true);
        if (model == changed)
            grows += entryFileBytes(entry);
        entries.append(entry);
        made.append(replacedBarcode && showsPartOf(*model, *replacedBarcode) ? nullptr : model);
        was.append(QSize(listed->module()->width(), listed->module()->height()));
    }
    for (ComParentModule *model : added) {
        const QJsonObject entry = model->toJson(true);
        grows += entryFileBytes(entry);
        entries.append(entry);
        made.append(model);
        was.append(QSize());
    }
    // As every holder judges a message: the elements listed as they are,
    // those the step changes made anew from their entries.
    QObject scratch; // parent of the elements made anew
    QList<ComParentModule *> judged(made);
    const auto make = [&](int i, const QJsonObject &entry, const QList<ComParentModule *> &earlier) {
        if (!judged.at(i))
            judged[i] = ComModuleFactory::fromEntry(entry, earlier, &scratch);
        return judged.at(i);
    };
    if (!MessageLimits::judge(entries, make, error, MessageLimits::Entries::Written))
        return false;
    // What the step makes or changes is drawn whole, and lies on the
    // printer's sheet (its largest message, its sheet's height); an
    // element that stood before it (from a message file) is left as it is.
    const QSize sheet(EditorHost::sheetWidthDots(), EditorHost::sheetHeightDots());
    for (int i = 0; i < entries.size(); ++i) {
        ComParentModule *model = judged.at(i);
        const bool stepMakes = model && (!made.at(i) || model == changed || added.contains(model));
        if (stepMakes
            && (!MessageLimits::drawnWhole(*model, error)
                || !MessageLimits::fitsSheet(*model, sheet, was.at(i), error)))
            return false;
    }
    // And as reading judges its file: every step can make it larger, a
    // typed text as well as a picture chosen.
    return fileFitsAfter(entries, grows, error);
}

qint64 EditMesg::entryFileBytes(const QJsonObject &entry)
{
    // Within the file an entry stands two levels deeper than alone, each
    // of its lines 8 spaces further in, and a separator follows it.
    const QByteArray alone = QJsonDocument(entry).toJson(QJsonDocument::Indented);
    return alone.size() + 8 * qint64(alone.count('\n')) + 2;
}

bool EditMesg::fileFitsAfter(const QJsonArray &entries, qint64 grows, QString *error) const
{
    // Far from the bound, the size judged last and what the steps since
    // have added tell enough; what the steps do not count (the digits of a
    // counter's width, the file's name, the texts of a barcode's parts,
    // all held by the bounds on texts and elements) stays well within the
    // slack. Near it, or with no size judged since the message was opened,
    // the file is judged whole, as reading judges it. A step found to fit
    // is taken to be made.
    const qint64 most = ComMesg::messageFileBudget().maxBytes;
    if (m_fileBytes >= 0 && m_fileBytes + std::max<qint64>(grows, 0) <= most - FileSlackBytes) {
        m_fileBytes += std::max<qint64>(grows, 0);
        return true;
    }
    qint64 size = 0;
    if (!ComMesg::fileFits(ComMesg::documentJson(m_fileName.value, entries), error, &size))
        return false;
    m_fileBytes = size;
    return true;
}

bool EditMesg::opensAgain(QString *error) const
{
    // Written without a picture it holds, it would open as another message.
    if (!picturesWritten(error))
        return false;
    // The file first: judged in milliseconds, where its elements made anew
    // take a second for a file of many logos.
    const QJsonObject document = ComMesg::documentJson(m_fileName.value, models());
    qint64 size = 0;
    if (!ComMesg::fileFits(document, error, &size))
        return false;
    m_fileBytes = size;
    return ComMesg::withinLimits(document, error);
}

bool EditMesg::changeFits(ParentEditModule *element, const std::function<void(ComParentModule &)> &change,
                          QString *error) const
{
    const std::unique_ptr<ComParentModule> trial = trialCopy(element);
    change(*trial);
    return fitsAfter(element, trial.get(), {}, error);
}

bool EditMesg::partChangeFits(const ComBarCodePart *part, const std::function<void(ComBarCodePart &)> &change,
                              QString *error) const
{
    for (ParentEditModule *element : m_modules) {
        const auto *barcode = qobject_cast<const ComBarCodeModule *>(element->module());
        // The copy lists its parts in the same order.
        const int i = barcode ? int(barcode->parts().indexOf(const_cast<ComBarCodePart *>(part))) : -1;
        if (i < 0)
            continue;
        return changeFits(element,
                          [i, &change](ComParentModule &trial) {
                              auto &copy = static_cast<ComBarCodeModule &>(trial);
                              if (i < copy.parts().size())
                                  change(*copy.parts().at(i));
                              copy.generate();
                          },
                          error);
    }
    return true;
}

std::unique_ptr<ComParentModule> EditMesg::trialCopy(ParentEditModule *element)
{
    ComParentModule *model = element->module();
    std::unique_ptr<ComParentModule> copy;
    if (auto *text = qobject_cast<ComBarcodeTextModule *>(model))
        copy = std::make_unique<ComBarcodeTextModule>(text->part());
    else
        copy.reset(ComModuleFactory::create(model->mtype(), nullptr));
    if (!copy)
        copy = std::make_unique<ComTextModule>();
    copy->fromJson(model->toJson(true));
    return copy;
}

const ComParentModule *EditMesg::elementPastSheet(QString *reason) const
{
    const QSize sheet(EditorHost::sheetWidthDots(), EditorHost::sheetHeightDots());
    for (const ParentEditModule *element : m_modules) {
        if (!MessageLimits::fitsSheet(*element->module(), sheet, QSize(), reason))
            return element->module();
    }
    return nullptr;
}

const ComBarCodeModule *EditMesg::refusedBarcode() const
{
    for (const ParentEditModule *element : m_modules) {
        const auto *barcode = qobject_cast<const ComBarCodeModule *>(element->module());
        if (barcode && barcode->encoder().isRefused())
            return barcode;
    }
    return nullptr;
}

bool EditMesg::isChanged() const
{
    return m_unsaved || !m_changedOnDisk.isEmpty() || std::any_of(m_modules.cbegin(), m_modules.cend(), [](ParentEditModule *module) {
               return module->module()->isChanged();
           });
}

bool EditMesg::clearChanged()
{
    m_unsaved = false;
    m_changedOnDisk.clear();
    for (ParentEditModule *module : qAsConst(m_modules))
        module->module()->clearChanged();
    return true;
}

void EditMesg::refreshModules(const std::function<bool(const ComParentModule &)> &shows,
                              const std::function<bool(const ComBarCodePart &)> &partShows)
{
    for (ParentEditModule *module : qAsConst(m_modules)) {
        if (auto *barcode = qobject_cast<ComBarCodeModule *>(module->module())) {
            const QList<ComBarCodePart *> &parts = barcode->parts();
            const bool hasPart = std::any_of(parts.cbegin(), parts.cend(),
                                             [&partShows](ComBarCodePart *part) { return partShows(*part); });
            if (hasPart && barcode->updateCode())
                module->updatePixmap(false);
        } else if (shows(*module->module())) {
            module->updatePixmap(false);
        }
    }
}

void EditMesg::fitPartTexts(const std::function<bool(const ComBarCodePart &)> &partShows)
{
    for (ParentEditModule *module : qAsConst(m_modules)) {
        auto *text = qobject_cast<ComBarcodeTextModule *>(module->module());
        if (text && text->part() && partShows(*text->part()))
            text->fitPart();
    }
}

void EditMesg::refreshCounter(int i)
{
    const auto printsCounter = [i](const ComParentModule &m) {
        const auto *num = qobject_cast<const ComNumModule *>(&m);
        return num && num->serial() == i;
    };
    const auto partPrintsCounter = [i](const ComBarCodePart &p) {
        const auto *num = qobject_cast<const ComBarCodeNumPart *>(&p);
        return num && num->serial() == i;
    };
    // Sizes first: a barcode's redraw redraws the human-readable texts of
    // its parts, which take the counter's width as the elements do.
    for (ParentEditModule *module : qAsConst(m_modules)) {
        if (printsCounter(*module->module()))
            static_cast<ComNumModule *>(module->module())->fitCounter();
    }
    fitPartTexts(partPrintsCounter);
    refreshModules(printsCounter, partPrintsCounter);
}

void EditMesg::updateTimeModules()
{
    refreshModules([](const ComParentModule &m) { return m.mtype() == ComParentModule::TimeType; },
                   [](const ComBarCodePart &p) { return p.type() == ComBarCodePart::TimeType; });
}

void EditMesg::setSavePrintParam(bool on)
{
    // The save page keeps its own check box; the message holds only the
    // box's initial state.
    Q_UNUSED(on)
}

void EditMesg::updateEditMesg(const QJsonObject &obj)
{
    Q_UNUSED(obj)
    saveCurrent();
}
