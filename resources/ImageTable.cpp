#include "ImageTable.h"

QVector<ImageSpec> builtInImageTable()
{
    using S = ImageShape;
    using T = ImageTone;
    const QSize publicButton(114, 54);
    const QSize homeButton(128, 54);
    // The home menu is as wide as its first entry; its fold-away entry is a low strip.
    const QSize packButton(128, 30);
    const QSize barCodeButton(96, 41);
    const QSize chLongButton(91, 31);
    const QSize chShortButton(80, 35);
    const QSize shiftButton(48, 54);
    const QSize loginButton(96, 41);
    // Shown scaled into the message box's 35 x 35 title icon and the home page's lock label.
    const QSize symbol(64, 64);
    const QSize spinStep(30, 30);
    // The top bar's status cells.
    const QSize statusCell(25, 45);

    return {
        {"button/publicButton_Press.bmp", publicButton, S::Face, T::Pressed},
        {"button/publicButton_Release.bmp", publicButton, S::Face, T::Released},
        {"button/publicButton_Disable.bmp", publicButton, S::Face, T::Disabled},
        {"button/publicButton_Visible_.bmp", publicButton, S::Face, T::Toggled},
        // The main-menu button's text begins with three blanks: room for the menu mark.
        {"button/homeButton_Press.bmp", homeButton, S::MenuFace, T::Pressed},
        {"button/homeButton_Release.bmp", homeButton, S::MenuFace, T::Released},
        {"button/homeButton_Disabel.bmp", homeButton, S::MenuFace, T::Disabled},
        // The plain face is both the home menu entries' face and the start
        // button's disabled face; 1 and 2 are the start button while not
        // printing and while printing.
        {"button/sizeofHomeButton_Press.bmp", homeButton, S::Face, T::Pressed},
        {"button/sizeofHomeButton_Release.bmp", homeButton, S::Face, T::Released},
        {"button/sizeofHomeButton_Release1.bmp", homeButton, S::Face, T::Start},
        {"button/sizeofHomeButton_Release2.bmp", homeButton, S::Face, T::Stop},
        {"button/packButton_Press.bmp", packButton, S::ChevronFace, T::Pressed},
        {"button/packButton_Release.bmp", packButton, S::ChevronFace, T::Released},
        {"button/barCodeButton_Press.bmp", barCodeButton, S::Face, T::Pressed},
        {"button/barCodeButton_Release.bmp", barCodeButton, S::Face, T::Released},
        {"button/chLongButton_Press.bmp", chLongButton, S::Face, T::Pressed},
        {"button/chLongButton_Realease.bmp", chLongButton, S::Face, T::Released},
        {"button/chShortButton_Press.bmp", chShortButton, S::Face, T::Pressed},
        {"button/chShortButton_Release.bmp", chShortButton, S::Face, T::Released},
        {"button/chShortButton_Disable.bmp", chShortButton, S::Face, T::Disabled},
        {"button/leftShiftButton_Press.bmp", shiftButton, S::LeftArrowFace, T::Pressed},
        {"button/leftShiftButton_Release.bmp", shiftButton, S::LeftArrowFace, T::Released},
        {"button/leftShiftButton_Disable.bmp", shiftButton, S::LeftArrowFace, T::Disabled},
        {"button/rightShiftButton_Press.bmp", shiftButton, S::RightArrowFace, T::Pressed},
        {"button/rightShiftButton_Release.bmp", shiftButton, S::RightArrowFace, T::Released},
        {"button/rightShiftButton_Disable.bmp", shiftButton, S::RightArrowFace, T::Disabled},
        {"button/loginButton_Press.bmp", loginButton, S::Face, T::Pressed},
        {"button/loginButton_Release.bmp", loginButton, S::Face, T::Released},
        {"info.png", symbol, S::Information, T::None},
        {"crit.png", symbol, S::Critical, T::None},
        {"quest.png", symbol, S::Question, T::None},
        {"warn.png", symbol, S::Warning, T::None},
        {"Lock.png", symbol, S::Locked, T::None},
        {"Unlock.png", symbol, S::Unlocked, T::None},
        {"plus-sign.bmp", spinStep, S::PlusSign, T::Released},
        {"plus-sign-pressed.bmp", spinStep, S::PlusSign, T::Pressed},
        {"plus-sign-disabled.bmp", spinStep, S::PlusSign, T::Disabled},
        {"minus-sign.bmp", spinStep, S::MinusSign, T::Released},
        {"minus-sign-pressed.bmp", spinStep, S::MinusSign, T::Pressed},
        {"minus-sign-disabled.bmp", spinStep, S::MinusSign, T::Disabled},
        {"Internet/ClientConnected.bmp", statusCell, S::LinkUp, T::None},
        {"Internet/ClientDisconnected.bmp", statusCell, S::LinkDown, T::None},
        {"statu/tick.bmp", statusCell, S::Tick, T::None},
    };
}
