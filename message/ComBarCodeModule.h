#ifndef COMBARCODEMODULE_H
#define COMBARCODEMODULE_H

#include "message/ComMZint.h"
#include "message/ComParentModule.h"

#include <QList>
#include <QPointer>

class ComBarCodePart;
class ComBarCodeTimePart;

// The barcode element (mtype 5): a barcode or 2-D code on the label. Its data
// is not typed in as one string but joined from an ordered list of content
// parts (fixed text, counter, clock, random number, data-file column, protocol
// field), each giving its code text at the moment of encoding. The encoder
// holds the symbol settings and turns the data into the element's image; the
// element's size is the rendered symbol's (as wide as its human-readable
// line where that is wider than the bars).
//
// The editor adds at most MaxParts parts through addPart(); a message file
// may hold more, and fromJson() takes them all. After a change of a setting
// or part the editor calls generate(); whoever knows that a source may have
// moved (a counter, the data-file row, a received field, the clock) calls
// updateCode(), which encodes only when the data really changed and says so,
// so the caller repaints only then.
//
// Changed flag, for the editor's save question: the element's own flag (its
// geometry, addPart(), removePart(), clearParts()), the encoder's and every
// part's; clearChanged() clears all three. Loading (fromJson) sets none.
//
// JSON: the element base's members, "BarCode" (the encoder's settings and
// data text) and "part" (the parts in order, each with its "type"). "width"
// and "height" are the rendered symbol's, not stored values.
//
// The parts belong to the element; all but the date/time part have no QObject
// parent, the date/time part has the element as parent.
class ComBarCodeModule : public ComParentModule
{
    Q_OBJECT
public:
    static constexpr int MaxParts = 7;

    explicit ComBarCodeModule(QObject *parent = nullptr);
    ~ComBarCodeModule() override;

    QString name() const override { return QStringLiteral("BarCodeModule"); }
    // The base's members with the rendered size, "BarCode" (the encoder's
    // toJson(all)) and "part" (each part's toJson(all)); every member
    // whatever `all` says, as the encoder and the parts write all of theirs.
    QJsonObject toJson(bool all) override;
    // The base's members; the object "BarCode" into the encoder; then the
    // parts are replaced by those of the array "part": an entry that is not
    // an object, has no "type" or a "type" no kind has is skipped, date/time
    // parts come from newTimePart(); no part limit, no marker is added, no
    // current part. Then generate(). True when a base member changed; sets
    // no changed flag.
    bool fromJson(const QJsonObject &obj) override;
    // The element obj in two steps, for the render service, which takes
    // the parts' data where the program's state is and encodes it on a
    // thread of its own. dataOf(): the data obj's parts give now, joined as
    // dataText() joins them, nothing encoded (the window's thread).
    // symbolOf(): the symbol fromJson() renders for obj once its parts give
    // data (any thread: nothing but a fresh encoder and the fonts).
    static QString dataOf(const QJsonObject &obj);
    static QImage symbolOf(const QJsonObject &obj, const QString &data);
    ModuleType mtype() const override { return BarCodeType; }
    // Nothing to do: the size is the rendered symbol's.
    void updateSize() override {}
    // A copy of the last rendered symbol, Grayscale8; null before the first
    // rendering and after an encoding error.
    QImage image() const override;
    QString contentText() const override { return QString(); }
    // The symbol bitmap of the last encoding in pixels (print dots); 0 while
    // there is none.
    int width() const override;
    int height() const override;
    void clearChanged() override;
    bool isChanged() const override;

    // A new date/time part with the element as QObject parent, for addPart()
    // and fromJson(). The editor's element overrides it so that its date/time
    // parts read the printer's clock; null refuses the part.
    virtual ComBarCodeTimePart *newTimePart();

    // Appends a new part of the given kind (ComBarCodePart::Type) with its
    // defaults and makes it the current part; for GS1 Data Matrix (symbol
    // 71 with input mode 2) and GS1-128 (symbol 16) it gets the marker "01".
    // Marks the element changed even when refused: false with MaxParts parts
    // present, for a kind no class has (the current part then becomes null)
    // and when newTimePart() gives null. Encodes nothing; call generate().
    bool addPart(int type);
    // Drops every part, for a change of symbology: each loses its marker
    // silently and is deleted later (deleteLater()), so bound human-readable
    // text elements go with it. Marks the element changed.
    void clearParts();
    // Deletes every part at once and forgets the current part.
    void deleteParts();
    // Takes one of this element's parts out of the list and deletes it later;
    // marks the element changed. A part not in the list is left alone.
    void removePart(ComBarCodePart *part);

    const QList<ComBarCodePart *> &parts() const { return m_parts; }
    // The part made by the last addPart(); null when none or once it is deleted.
    ComBarCodePart *currentPart() const;
    void setCurrentPart(ComBarCodePart *part);
    // True when a part reads the data file (kind 4).
    bool hasDatabasePart() const;

    // The symbol settings, data text, result and image. The barcode panel
    // changes the settings through its setters and then calls generate().
    ComMZint &encoder() { return m_encoder; }
    const ComMZint &encoder() const { return m_encoder; }

    // The parts' code texts in list order, joined without a separator; empty
    // without parts.
    QString dataText() const;
    // When the data differs from the encoder's text: hands it over, renders
    // and returns true; otherwise renders nothing and returns false.
    bool updateCode();
    // Hands the data to the encoder and renders, whether or not it changed.
    void generate();
    // 2 two-dimensional, 3 stacked, 1 linear (the layer's 201-204 included),
    // by the encoder's symbol: the barcode panel picks its pages by it.
    int symbolKind() const;

    // Like updateCode(), but only encodes: the symbol and its size follow,
    // image() keeps the last rendering.
    bool encodeData();
    // Like updateCode(), but a field part that has received nothing yet
    // stands as "A" repeated its length(), so the preview has its final
    // size; writes the new and the old data to the debug stream.
    bool previewData();

private:
    Q_DISABLE_COPY(ComBarCodeModule)

    // The encoder's settings of fromJson(): the object "BarCode", when obj
    // has one.
    static void encoderFromJson(const QJsonObject &obj, ComMZint &encoder);
    // The parts of fromJson(): those listed are replaced by those of obj's
    // array "part"; nothing is encoded.
    void partsFromJson(const QJsonObject &obj);

    enum class Encoding { WithImage, SymbolOnly };
    // Hands data to the encoder and encodes it, when it differs from the
    // encoder's text; true when it did.
    bool takeData(const QString &data, Encoding how);
    // A new part of the kind, or null when the kind has no class or
    // newTimePart() gives none. Owned by the caller until listed.
    ComBarCodePart *createPart(int type);

    ComMZint m_encoder;
    QList<ComBarCodePart *> m_parts;
    // Not owned beyond the list: a part dropped by clearParts() or
    // removePart() is deleted later, and the pointer then goes null.
    QPointer<ComBarCodePart> m_currentPart;
};

#endif // COMBARCODEMODULE_H
