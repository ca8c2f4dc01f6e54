#ifndef COMMODULEFACTORY_H
#define COMMODULEFACTORY_H

#include "message/ComParentModule.h"

#include <QJsonArray>
#include <QList>

class ComBarCodeModule;
class ComBarCodePart;

// The element creation rule shared by every holder of a message: which
// class an entry of a message file's "modules" array becomes, by its
// "mtype", and to which barcode part a human-readable-text entry (mtype 8)
// belongs.
//
// The rule is split in steps so that a document with elements of its own
// classes (the editor's open message) can take the steps it shares and
// choose the rest itself:
//   entryKind()  what the entry asks for, whatever the document;
//   create()     the element of mtype 0-7 with its class defaults;
//   findPart()   the part an mtype-8 entry is bound to;
//   fromEntry()  all three and the element's fromJson(), for a document
//                whose elements are these classes (ComMesg);
//   fromEntries() fromEntry() for a whole message, held to MessageLimits.
// The factory connects nothing: keeping a text element alive only as long
// as its part is the document's job.
class ComModuleFactory
{
public:
    // What an entry asks for.
    enum class EntryKind {
        NoType,      // no "mtype", or an "mtype" that is not a JSON number: skipped by every document
        Element,     // mtype 0-7: an element of its own, create()
        BarcodeText, // mtype 8: the text of a part of an earlier barcode element, findPart()
        Unknown,     // any other number: the document decides (ComMesg skips the entry)
    };

    // The barcode element and the part an mtype-8 entry is bound to; both
    // null when there is none.
    struct PartMatch {
        ComBarCodeModule *barcode = nullptr;
        ComBarCodePart *part = nullptr;
    };

    // Classifies an entry; *mtype (may be null) receives "mtype" for
    // Element and BarcodeText. A number that is not a whole number in 0..8
    // (3.5, -1, 9) is Unknown.
    static EntryKind entryKind(const QJsonObject &entry, int *mtype = nullptr);

    // A new element of the class for mtype 0-7, with its class defaults and
    // parent as QObject parent: ComTextModule, ComNumModule, ComTimeModule,
    // ComPictureModule, ComRandomModule, ComBarCodeModule, ComFieldModule,
    // ComDataBaseModule. Null for 8 (it needs its part) and for any other
    // value, so the caller chooses what an unknown kind becomes.
    static ComParentModule *create(int mtype, QObject *parent);

    // The first part, in list order, of the first barcode element (mtype 5)
    // among elements, in list order, whose index() equals index. Only
    // elements before the entry should be passed: a human-readable text
    // follows its barcode in a message file.
    static PartMatch findPart(const QList<ComParentModule *> &elements, int index);
    // The same for the "index" of an mtype-8 entry; no match when "index"
    // is missing or not a number.
    static PartMatch findPart(const QList<ComParentModule *> &elements, const QJsonObject &entry);

    // The element for one entry, read from the whole entry by its
    // fromJson(), with parent as QObject parent; earlier are the elements
    // the document already created from the entries before this one. Null
    // when the entry is skipped: no numeric "mtype", an unknown kind, or an
    // mtype-8 entry whose "index" matches no part of an earlier barcode.
    // *kind (may be null) receives entryKind(); for BarcodeText, a null
    // result means no part matched.
    static ComParentModule *fromEntry(const QJsonObject &entry, const QList<ComParentModule *> &earlier,
                                      QObject *parent, EntryKind *kind = nullptr);

    // What fromEntries() makes of an entry of an unknown kind.
    enum class UnknownKinds {
        Skipped, // nothing, as ComMesg does
        AsText,  // a text element read from the entry, as the editor shows it
    };

    // The elements of a whole "modules" array, in order, each made by
    // fromEntry() with the elements before it (skipped entries make none),
    // with parent as QObject parent, into *elements. False, with the reason
    // in *error (may be null) and nothing left behind (every element made
    // is deleted, *elements emptied), for a message MessageLimits::judge()
    // refuses: too many entries, or barcode fonts whose glyph sets take too
    // much to draw (both found before any element is made), elements that
    // take too much to draw in all (found at the element that passes the
    // sum, before any is drawn), or what the elements write past a bound.
    static bool fromEntries(const QJsonArray &entries, QObject *parent, QList<ComParentModule *> *elements,
                            QString *error = nullptr, UnknownKinds unknown = UnknownKinds::Skipped);
};

#endif // COMMODULEFACTORY_H
