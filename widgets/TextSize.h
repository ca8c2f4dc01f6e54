#ifndef TEXTSIZE_H
#define TEXTSIZE_H

#include <QFont>
#include <QWidget>

#include <algorithm>

// Text sizes of the 7-inch 800 x 480 screen: the program writes in 18
// pixels; a control whose longest text does not fit its fixed size at that
// size writes a size smaller, never below 12 pixels, the least that still
// reads on the screen.
namespace TextSize {

constexpr int kProgram = 18;
constexpr int kLeast = 12;

// The widget's own font pixels high (kLeast at least), in the family it has.
inline void setPixels(QWidget *widget, int pixels)
{
    QFont font = widget->font();
    font.setPixelSize(std::max(pixels, kLeast));
    widget->setFont(font);
}

} // namespace TextSize

#endif // TEXTSIZE_H
