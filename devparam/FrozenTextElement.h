#ifndef FROZENTEXTELEMENT_H
#define FROZENTEXTELEMENT_H

#include <QString>

// A text element of a kind whose text() reads the program's state at every
// call (a counter, the clock and the date/time codes, a data file's column,
// a field text from the printer, the random generator), with that text read
// once by freeze() and given by text() from then on. Its image() then reads
// nothing but the element's own members and the fonts, so the render
// service can draw it on a thread other than the window's while the window
// goes on changing that state. It draws exactly what Element draws for the
// text it had at freeze().
//
// Element is a ComParentTextModule whose image() takes its text from
// text() alone: ComNumModule, ComTimeModule, ComRandomModule and the
// variable-text elements ComFieldModule and ComDataBaseModule. Made, read
// (fromJson()), frozen and destroyed on the window's thread.
template <typename Element>
class FrozenTextElement final : public Element
{
public:
    FrozenTextElement()
        : Element(nullptr)
    {
    }

    void freeze() { m_text = Element::text(); }
    QString text() const override { return m_text; }

private:
    QString m_text;
};

#endif // FROZENTEXTELEMENT_H
