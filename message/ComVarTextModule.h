#ifndef COMVARTEXTMODULE_H
#define COMVARTEXTMODULE_H

#include "message/ComParentTextModule.h"

// Base of the elements whose text is known only when printing: a protocol
// field, a data-file column and the human-readable text of a barcode part.
// Such an element reserves a box of `length` fixed cells and draws its text
// into it; while the text is empty it shows the box as a one-dot frame, so
// the element stays visible on the sheet.
//
// The box depends only on length, the font and direc: a text longer than
// the box is clipped (a left-aligned one loses its end, a right-aligned one
// its beginning), a shorter one leaves cells empty.
class ComVarTextModule : public ComParentTextModule
{
    Q_OBJECT
public:
    explicit ComVarTextModule(QObject *parent = nullptr);

    // The text base's members plus "length", "charSet" and "align", always.
    QJsonObject toJson(bool all) override;
    // The text base's members, then "length" (more than
    // ElementLimits::MaxCells is refused), "charSet" and "align", then
    // updateSize(). Sets no flag.
    bool fromJson(const QJsonObject &obj) override;
    // length cells of the element's cell width by the font's height;
    // exchanged for any direc other than 0 or 180. A negative length gives
    // an empty box.
    void updateSize() override;
    // Format_Grayscale8, black on white, turned by direc: the placeholder
    // frame for an empty text, else the text clipped to the box. A text in
    // one piece that TextMarks refuses shows the frame too. Null when the
    // box is empty or, turned, larger than ElementLimits allows.
    QImage image() const override;
    bool drawable() const override;
    // Like the base's, but the list holds only the positions of the last
    // change, and only those inside the box.
    bool updateText() override;

    int length() const { return m_length; }   // "length", character cells reserved
    int charSet() const { return m_charSet; } // "charSet": 0 one character per cell, 1 the text in one piece
    int align() const { return m_align; }     // "align": 1 from the left, any other value from the right
    // Stores a different value, sets the changed flag and resizes; more
    // than ElementLimits::MaxCells is ignored.
    void setLength(int length);
    // Store a different value and set the changed flag; the box keeps its size.
    void setCharSet(int charSet);
    void setAlign(int align);

private:
    Q_DISABLE_COPY(ComVarTextModule)

    int m_length = 5;
    int m_charSet = 0;
    int m_align = 1;
};

#endif // COMVARTEXTMODULE_H
