#ifndef FONTSINFORCE_H
#define FONTSINFORCE_H

#include "message/FontRegistry.h"

#include <QCoreApplication>
#include <QFont>
#include <QThread>

// What a thread has found out about the fonts (which font draws a
// character, which fonts draw in colour, what a family name stands for),
// kept for as long as the fonts it was found with are the fonts in force:
// a thread's own, since a font asked in one thread is not used in another.
//
// The user's fonts change while the program runs (a fetch brings a font
// into the font folder, a font goes): whenever FontRegistry registers them
// anew, what each thread found is dropped at its next ask, in every thread
// that asks (the window's, the render service's), so that the next
// judgement counts what the fonts now draw, as if they had been there from
// the start. In the application's thread it is let go of with the
// application too: past it the fonts' engines are gone.
//
// Found: a plain value, empty as default-constructed.
template <typename Found>
Found &foundInThisThread()
{
    thread_local Found found;
    thread_local int generation = FontRegistry::generation();
    thread_local const bool released = [] {
        const QCoreApplication *application = QCoreApplication::instance();
        if (application && application->thread() == QThread::currentThread())
            qAddPostRoutine([] { foundInThisThread<Found>() = Found(); });
        return true;
    }();
    Q_UNUSED(released)
    const int now = FontRegistry::generation();
    if (generation != now) {
        found = Found();
        generation = now;
    }
    return found;
}

// The font to ask of the fonts in force (which font draws a character,
// what stands in for a name), never to draw with. Qt keeps each font it set
// up, with the list of fonts it falls back to, for the life of the thread,
// and forgets them at a change of the fonts only in the thread that made
// it: a thread that asked before a font came would be answered as before.
// Asked with a hinting preference of its own for each registration of the
// fonts, which changes neither a font's characters nor what it falls back
// to, the font is one the thread has not set up under older fonts.
inline QFont askedOfTheFontsInForce(QFont font)
{
    font.setHintingPreference(QFont::HintingPreference(FontRegistry::generation() % 4));
    return font;
}

#endif // FONTSINFORCE_H
