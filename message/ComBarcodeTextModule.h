#ifndef COMBARCODETEXTMODULE_H
#define COMBARCODETEXTMODULE_H

#include "message/ComVarTextModule.h"

#include <QPointer>

class ComBarCodePart;

// The human-readable text of one content part of a barcode element
// (mtype 8), placed as an element of its own under or beside the code: the
// prefix, normally the part's GS1 marker in round brackets, then the part's
// current text.
//
// The element follows its part: a new index is taken over, a new marker
// replaces the prefix and shifts the length by the prefix's change (so a
// length the user adjusted keeps its adjustment), and a new part length
// refits the box to prefix plus part. The element does not own the part;
// whoever holds both deletes the element when the part is destroyed. Until
// then a destroyed part shows as no part: the prefix alone.
class ComBarcodeTextModule : public ComVarTextModule
{
    Q_OBJECT
public:
    // Bound to part (may be null: then the element keeps the variable-text
    // defaults and follows nothing), with its prefix, its index and a box of
    // prefix plus the part's length.
    explicit ComBarcodeTextModule(ComBarCodePart *part, QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("BarcodeText"); }
    // The variable-text members plus "prefix" and "index", always.
    QJsonObject toJson(bool all) override;
    // The variable-text members (which resize the box), then "prefix" and
    // "index". Sets no flag.
    bool fromJson(const QJsonObject &obj) override;
    ModuleType mtype() const override { return BarcodeTextType; }
    // prefix() + the part's text(); the prefix alone without a part.
    QString text() const override;

    QString prefix() const { return m_prefix; } // "prefix", e.g. "(01)"
    int index() const { return m_index; }       // "index", shared with the bound part
    // Null once the part is destroyed.
    ComBarCodePart *part() const;
    // Stores a different prefix and sets the changed flag; the length stays.
    void setPrefix(const QString &prefix);

    // "(" + marker + ")", or "" for an empty marker.
    static QString prefixFor(const QString &marker);

    // A part's length may move without lengthChanged() (a serial part's
    // counter took other limits): refits the box as that signal would, when
    // the part's length is no longer the one the box was last fitted to.
    void fitPart();

private:
    void followIndex();
    void followMarker();
    void followLength();

    Q_DISABLE_COPY(ComBarcodeTextModule)

    QString m_prefix;
    int m_index = -1;
    int m_partLength = 0; // the part's length() when the box last followed it
    QPointer<ComBarCodePart> m_part; // not owned
};

#endif // COMBARCODETEXTMODULE_H
