#ifndef COMBARCODEPART_H
#define COMBARCODEPART_H

#include "model/ComParentJson.h"

#include <QString>

// One content part of a barcode element: a piece of the data the barcode
// encodes, produced afresh each time the barcode is encoded (fixed text, a
// counter, the clock, a random number, a data-file column or a received
// protocol field). A part may carry a GS1 application identifier, its
// marker, which goes before the part's text in square brackets, the form
// the barcode library reads in GS1 input mode.
//
// The barcode element owns its parts, creates them by type() and joins
// their codeText()s. A human-readable-text element follows one part: it
// finds it again by index() after a reload, takes its size from length()
// on lengthChanged(), its prefix from marker() on markerChanged(), and is
// deleted with the part (QObject::destroyed()).
//
// JSON: "index" (number), "marker" (string) and "type" (the kind number,
// read by the element to choose the class, not by fromJson), plus each
// kind's own members, all of them whatever toJson's `all` says. fromJson
// reads with the assign readers (a missing or mistyped member is left
// alone), sets no changed flag and emits nothing.
class ComBarCodePart : public ComParentJson
{
    Q_OBJECT
public:
    // The kind numbers of type() and of the JSON member "type".
    enum Type {
        TextType = 0,
        NumType = 1,
        TimeType = 2,
        RandomType = 3,
        DatabaseType = 4,
        FieldType = 5,
    };

    explicit ComBarCodePart(QObject *parent = nullptr);

    // "index", "marker" and "type".
    QJsonObject toJson(bool all) override;
    // "index" and "marker"; true when either changed.
    bool fromJson(const QJsonObject &obj) override;

    // "[" + marker + "]" + text() with a marker, else text(): what the
    // barcode encodes for this part.
    virtual QString codeText() const;
    // The part's current value, without the marker.
    virtual QString text() const = 0;
    virtual int type() const = 0;
    // The characters the part's text is given room for (the size of its
    // human-readable-text element, prefix aside).
    virtual int length() const = 0;

    int index() const { return m_index; }       // "index", -1 none
    QString marker() const { return m_marker; } // "marker", e.g. "01"; empty none

    // A fresh index: the current time in whole seconds since 1970-01-01 UTC.
    // Emits indexChanged() and sets the changed flag.
    void newIndex();
    // Stores a different marker, emits markerChanged(), sets the changed flag.
    void setMarker(const QString &marker);
    // Empties the marker without a signal or the changed flag (the element
    // drops all its parts).
    void clearMarker();

    bool isChanged() const { return m_changed; }
    void clearChanged() { m_changed = false; }

signals:
    void indexChanged();
    void markerChanged();
    void lengthChanged();

protected:
    // Stores a different value and sets the changed flag; true when it stored.
    template <typename T>
    bool setField(T &field, const T &value)
    {
        return storeIfDifferent(field, value, m_changed);
    }
    // setField, then lengthChanged() when it stored.
    template <typename T>
    bool setLengthField(T &field, const T &value)
    {
        if (!setField(field, value))
            return false;
        emit lengthChanged();
        return true;
    }
    // For values stored through a helper: the changed flag, and with it
    // lengthChanged() either always or only when length() is no longer
    // lengthBefore.
    void markChanged() { m_changed = true; }
    void markLengthChanged();
    void markChangedSince(int lengthBefore);

private:
    Q_DISABLE_COPY(ComBarCodePart)

    int m_index = -1;
    bool m_changed = false; // one flag for the whole part
    QString m_marker;
};

#endif // COMBARCODEPART_H
