#ifndef IMAGETABLE_H
#define IMAGETABLE_H

#include <QSize>
#include <QString>
#include <QVector>

// What a built-in picture shows. Button faces carry no text: the buttons
// paint their own over the face.
enum class ImageShape {
    Face,           // plain button face
    MenuFace,       // face with a menu mark left of where the text goes
    ChevronFace,    // face with an upward chevron (folds a list away)
    LeftArrowFace,  // face with an arrow pointing left
    RightArrowFace, // face with an arrow pointing right
    PlusSign,       // spin-box step up
    MinusSign,      // spin-box step down
    Information,    // "i" on a blue disc
    Critical,       // a cross on a red disc
    Question,       // "?" on a blue disc
    Warning,        // "!" on an amber triangle
    Locked,         // closed padlock
    Unlocked,       // open padlock
    LinkUp,         // printer link connected
    LinkDown,       // printer link not connected
    Tick,           // printing went well
};

// The state a face is drawn for.
enum class ImageTone {
    Released, // light, for black text
    Pressed,  // clearly darker, for white text
    Disabled, // flat grey
    Toggled,  // light blue: an option shown
    Start,    // green: printing can be started
    Stop,     // red: printing runs and can be stopped
    None,     // not a face: the shape has its own colours
};

struct ImageSpec
{
    QString path; // below ":/icon/image_Default/"; ".bmp" is written as BMP, ".png" as PNG
    QSize size;
    ImageShape shape;
    ImageTone tone;
};

// Every built-in picture the program loads.
QVector<ImageSpec> builtInImageTable();

#endif // IMAGETABLE_H
