#ifndef COMPARENTMODULE_H
#define COMPARENTMODULE_H

#include "model/ComParentJson.h"

#include <QImage>

// Base of every message element: its kind, its place and size on the sheet in
// print dots, its rotation and its one changed flag. Elements carry no
// per-field flags: the editor asks isChanged() to decide whether the message
// needs saving and calls clearChanged() once it is saved.
//
// JSON members are read with the assign readers of ComParentJson, so a
// missing or mistyped member leaves its field alone, and reading never sets
// the changed flag.
class ComParentModule : public ComParentJson
{
    Q_OBJECT
public:
    // The value of "mtype" in a message file.
    enum ModuleType {
        TextType = 0,        // fixed text
        NumType = 1,         // serial number
        TimeType = 2,        // date/time
        PictureType = 3,     // picture
        RandomType = 4,      // random number
        BarCodeType = 5,     // barcode or 2-D code
        FieldType = 6,       // protocol field
        DatabaseType = 7,    // data-file column
        BarcodeTextType = 8, // human-readable text of one barcode part
    };

    explicit ComParentModule(QObject *parent = nullptr);

    // name(), fromJson() and toJson() come from ComParentJson, in that order.
    // toJson() writes "mtype", "x", "y", "width", "height" and "direc"
    // whatever `all` says, so an element always carries its whole state.
    // fromJson() reads the same keys but "mtype" (the creator chose the class
    // by it); an empty object reads nothing. True when a field changed.
    bool fromJson(const QJsonObject &obj) override;
    QJsonObject toJson(bool all) override;

    virtual ModuleType mtype() const = 0;
    // Recomputes width and height from the content, the font and direc.
    virtual void updateSize() = 0;
    // The element black on white at one pixel per print dot, already turned
    // by direc; each kind tells what an empty element gives.
    virtual QImage image() const = 0;
    // The content as text ("" for a picture).
    virtual QString contentText() const = 0;
    // Extent along the sheet's x and y axes after rotation, print dots.
    virtual int width() const;
    virtual int height() const;
    // Whether image() draws the element as it stands: false for one whose
    // image would be larger than the largest sheet (ElementLimits), which
    // shows nothing.
    virtual bool drawable() const;
    virtual void clearChanged();
    virtual bool isChanged() const;

    int x() const { return m_x; } // "x", left edge, print dots
    int y() const { return m_y; } // "y", top edge, print dots
    int direc() const { return m_direc; } // "direc", degrees clockwise on the sheet
    void setX(int x);
    void setY(int y);
    // Stores a new rotation and recomputes the size. The picture element has
    // its own setDirec, which also rebuilds its shown image; call that one
    // through a ComPictureModule.
    void setDirec(int direc);

    // img turned clockwise by degrees (Qt's screen coordinates, y downwards)
    // with fast transformation; the bounding image of the turned one, so a
    // quarter turn exchanges width and height. 0 returns img itself.
    // Every dot of the turned box is the one QImage::transformed() gives.
    // Turned by a quarter or half turn the image keeps its format; by any
    // other angle, where Qt gives 32 bits a dot with see-through dots round
    // the turned box, a Format_Grayscale8 image gives Format_Grayscale8,
    // white round the box (an element is black on white), and a one-bit
    // image of two opaque colours Format_Indexed8 with those two and a
    // see-through third round the box; any other image is Qt's.
    static QImage rotated(const QImage &img, int degrees);
    // The size of rotated() of an image of size, without drawing it.
    static QSize rotatedSize(const QSize &size, int degrees);

protected:
    // assignInt for a member with a range: a number outside min..max is
    // refused as a mistyped member is (false, target kept).
    static bool assignIntIn(const QJsonValue &v, int &target, int min, int max);

    // Stores value in field and sets the changed flag when they differ
    // (exact comparison); true when it stored. The form of every element setter.
    template <typename T>
    bool setField(T &field, const T &value)
    {
        return storeIfDifferent(field, value, m_changed);
    }

    bool m_changed = false;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;  // "width"
    int m_height = 0; // "height"
    int m_direc = 0;  // "direc"; no range is enforced

private:
    Q_DISABLE_COPY(ComParentModule)
};

#endif // COMPARENTMODULE_H
