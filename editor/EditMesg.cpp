#include "editor/EditMesg.h"

#include "editor/ParentEditModule.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComMesg.h"
#include "model/MFile.h"
#include "model/SafeFileName.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QWidget>

#include <algorithm>

float EditMesg::s_zoom = 1.0f;

namespace {
const QString FileNameKey = QStringLiteral("fileName");
const QString ModulesKey = QStringLiteral("modules");
const QString MesgSuffix = QStringLiteral(".msg");
} // namespace

EditMesg::EditMesg(QWidget *sheet, QObject *parent)
    : ComJsonFile(parent)
    , m_sheet(sheet)
{
    if (!read())
        save();
}

EditMesg::~EditMesg()
{
    clearModules();
}

QString EditMesg::name() const
{
    return QStringLiteral("Mesg");
}

bool EditMesg::fromJson(const QJsonObject &obj)
{
    const QJsonValue fileName = obj.value(FileNameKey);
    // A name that could lead out of the message directory is not taken: the
    // message keeps the name it has.
    if (fileName.isString() && isPlainFileName(fileName.toString()))
        updateString(fileName, m_fileName);

    const QJsonArray entries = obj.value(ModulesKey).toArray();
    clearModules();
    for (const QJsonValue &entry : entries) {
        ParentEditModule *module = createModule(entry.toObject());
        if (!module)
            continue;
        connect(module, &ParentEditModule::mouseMove, this, &EditMesg::mouseMove);
        connect(module, &ParentEditModule::mouseRelease, this, &EditMesg::mouseRelease);
        module->module()->fromJson(entry.toObject());
        module->setZoom(zoom());
        m_modules.append(module);
    }

    save();
    saveAs(this->fileName());
    return true;
}

ParentEditModule *EditMesg::createModule(const QJsonObject &entry)
{
    const QJsonValue mtypeValue = entry.value(QLatin1String("mtype"));
    if (!mtypeValue.isDouble())
        return nullptr;
    int mtype = 0;
    assignInt(mtypeValue, mtype);
    if (mtype != ComParentModule::BarcodeTextType) {
        const bool known = mtype >= ComParentModule::TextType && mtype <= ComParentModule::DatabaseType;
        const auto type = known ? ComParentModule::ModuleType(mtype) : ComParentModule::TextType;
        return new ParentEditModule(type, m_sheet, false);
    }

    // The text of a barcode part: bound to that part of an earlier barcode.
    int index = 0;
    assignInt(entry.value(QLatin1String("index")), index);
    for (ParentEditModule *module : qAsConst(m_modules)) {
        const auto *barcode = qobject_cast<const ComBarCodeModule *>(module->module());
        if (!barcode)
            continue;
        for (ComBarCodePart *part : barcode->parts()) {
            if (part->index() == index)
                return new ParentEditModule(module, part, m_sheet);
        }
    }
    return nullptr;
}

QJsonObject EditMesg::toJson(bool all)
{
    QJsonObject obj;
    if (!all)
        return obj;
    obj.insert(FileNameKey, m_fileName.value);
    QJsonArray modules;
    for (ParentEditModule *module : qAsConst(m_modules))
        modules.append(module->module()->toJson(true));
    if (!modules.isEmpty())
        obj.insert(ModulesKey, modules);
    return obj;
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
    if (!isPlainFileName(name))
        return false;
    m_fileName.set(name);
    return true;
}

QString EditMesg::withSuffix(const QString &name)
{
    return name.endsWith(MesgSuffix) ? name : name + MesgSuffix;
}

QString EditMesg::mesgPath(const QString &fileName)
{
    return ComMesg::mesgDir() + QLatin1Char('/') + fileName;
}

bool EditMesg::saveAs(const QString &name)
{
    const QString n = withSuffix(name.isEmpty() ? fileName() : name);
    if (!setFileName(n))
        return false;

    const QJsonObject root {{this->name(), toJson(true)}};
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // Written beside the old file and renamed over it: a crash never leaves
    // half a message.
    QSaveFile file(mesgPath(n));
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    if (written)
        written = file.commit();
    else
        file.cancelWriting();

    save();
    return written;
}

bool EditMesg::loadMesg(const QString &name)
{
    const QString n = withSuffix(name.isEmpty() ? fileName() : name);
    if (!isPlainFileName(n))
        return false;
    MFile file(mesgPath(n));
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();

    const QJsonValue mesg = QJsonDocument::fromJson(bytes).object().value(this->name());
    if (!mesg.isObject())
        return false;
    // The name read stands unless the document names a plain one, so a
    // document without a usable name never overwrites the message that was
    // open before.
    setFileName(n);
    return fromJson(mesg.toObject());
}

bool EditMesg::exists(QString &name)
{
    name = withSuffix(name);
    return isPlainFileName(name) && QFile::exists(mesgPath(name));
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
    return true;
}

bool EditMesg::removeModule(ParentEditModule *module)
{
    return m_modules.removeOne(module);
}

void EditMesg::clearModules()
{
    for (ParentEditModule *module : qAsConst(m_modules))
        module->deleteLater();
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
    int length = 0;
    for (ParentEditModule *module : m_modules)
        length = std::max(length, module->module()->x() + module->module()->width());
    return length;
}

int EditMesg::inkDots() const
{
    const QRgb black = qRgba(0, 0, 0, 255);
    int dots = 0;
    for (ParentEditModule *module : m_modules) {
        const QImage image = module->module()->image().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            dots += int(std::count(line, line + image.width(), black));
        }
    }
    return dots;
}

bool EditMesg::isChanged() const
{
    return std::any_of(m_modules.cbegin(), m_modules.cend(),
                       [](ParentEditModule *module) { return module->module()->isChanged(); });
}

bool EditMesg::clearChanged()
{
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

void EditMesg::updateTimeModules()
{
    refreshModules([](const ComParentModule &m) { return m.mtype() == ComParentModule::TimeType; },
                   [](const ComBarCodePart &p) { return p.type() == ComBarCodePart::TimeType; });
}

void EditMesg::updateEditMesg(const QJsonObject &obj)
{
    Q_UNUSED(obj)
    saveCurrent();
}
