/*
 * Turns the entries of a message file's "modules" array into elements. entryKind() sorts an entry
 * by its "mtype", create() makes an element of the kinds before BarcodeTextType, and findPart()
 * finds the barcode part that an mtype-8 entry is bound to. fromEntry() combines these steps and
 * reads the whole entry into the element it made. fromEntries() runs that over a whole array under
 * MessageLimits::judge() and deletes everything it made when judge refuses.
 */
#include "message/ComModuleFactory.h"

#include "message/ComBarCodeModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComDataBaseModule.h"
#include "message/ComFieldModule.h"
#include "message/ComNumModule.h"
#include "message/ComPictureModule.h"
#include "message/ComRandomModule.h"
#include "message/ComTextModule.h"
#include "message/ComTimeModule.h"
#include "message/MessageLimits.h"

#include <cmath>
#include <memory>

ComModuleFactory::EntryKind ComModuleFactory::entryKind(const QJsonObject &entry, int *mtype)
{
    const QJsonValue v = entry.value(QLatin1String("mtype"));
    if (!v.isDouble())
        return EntryKind::NoType;
    const double d = v.toDouble();
    // Only whole numbers in range pass: 3.5 floors to 3, which differs from 3.5, so it is Unknown;
    // 9 lies above BarcodeTextType and is Unknown too.
    if (d != std::floor(d) || d < ComParentModule::TextType || d > ComParentModule::BarcodeTextType)
        return EntryKind::Unknown;
    // Safe to truncate, since d is whole and within range.
    const int type = int(d);
    if (mtype)
        *mtype = type;
    return type == ComParentModule::BarcodeTextType ? EntryKind::BarcodeText : EntryKind::Element;
}

ComParentModule *ComModuleFactory::create(int mtype, QObject *parent)
{
    switch (mtype) {
    case ComParentModule::TextType:
        return new ComTextModule(parent);
    case ComParentModule::NumType:
        return new ComNumModule(parent);
    case ComParentModule::TimeType:
        return new ComTimeModule(parent);
    case ComParentModule::PictureType:
        return new ComPictureModule(parent);
    case ComParentModule::RandomType:
        return new ComRandomModule(parent);
    case ComParentModule::BarCodeType:
        return new ComBarCodeModule(parent);
    case ComParentModule::FieldType:
        return new ComFieldModule(parent);
    case ComParentModule::DatabaseType:
        return new ComDataBaseModule(parent);
    default:
        return nullptr;
    }
}

ComModuleFactory::PartMatch ComModuleFactory::findPart(const QList<ComParentModule *> &elements, int index)
{
    for (ComParentModule *m : elements) {
        if (!m || m->mtype() != ComParentModule::BarCodeType)
            continue;
        // Only BarCodeType elements are cast, and create() makes a ComBarCodeModule for that type.
        auto *barcode = static_cast<ComBarCodeModule *>(m);
        for (ComBarCodePart *part : barcode->parts()) {
            if (part->index() == index)
                return {barcode, part};
        }
    }
    return {};
}

ComModuleFactory::PartMatch ComModuleFactory::findPart(const QList<ComParentModule *> &elements,
                                                       const QJsonObject &entry)
{
    int index = 0;
    // A missing or non-numeric "index" gives the empty PartMatch, so fromEntry() makes no text
    // element.
    if (!ComParentJson::readInt(entry.value(QLatin1String("index")), index))
        return {};
    return findPart(elements, index);
}

ComParentModule *ComModuleFactory::fromEntry(const QJsonObject &entry, const QList<ComParentModule *> &earlier,
                                             QObject *parent, EntryKind *kind)
{
    int mtype = -1;
    const EntryKind k = entryKind(entry, &mtype);
    if (kind)
        *kind = k;

    ComParentModule *module = nullptr;
    if (k == EntryKind::Element) {
        module = create(mtype, parent);
    } else if (k == EntryKind::BarcodeText) {
        const PartMatch match = findPart(earlier, entry);
        if (match.part)
            module = new ComBarcodeTextModule(match.part, parent);
    }
    // fromJson() runs after construction, so members absent from the entry keep their class
    // defaults.
    if (module)
        module->fromJson(entry);
    return module;
}

bool ComModuleFactory::fromEntries(const QJsonArray &entries, QObject *parent, QList<ComParentModule *> *elements,
                                   QString *error, UnknownKinds unknown)
{
    elements->clear();
    const auto make = [&](int, const QJsonObject &entry, const QList<ComParentModule *> &earlier) {
        EntryKind kind = EntryKind::NoType;
        ComParentModule *element = fromEntry(entry, earlier, parent, &kind);
        // Only Unknown kinds become text; an entry with no numeric "mtype" or an unmatched mtype-8
        // entry stays skipped.
        if (!element && kind == EntryKind::Unknown && unknown == UnknownKinds::AsText) {
            element = create(ComParentModule::TextType, parent);
            element->fromJson(entry);
        }
        if (element)
            elements->append(element);
        return element;
    };
    if (MessageLimits::judge(entries, make, error))
        return true;
    // Elements were appended as they were made, so a refusal part-way must delete those already
    // listed, leaving *elements empty.
    qDeleteAll(*elements);
    elements->clear();
    return false;
}
