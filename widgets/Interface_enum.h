#ifndef INTERFACE_ENUM_H
#define INTERFACE_ENUM_H

#include <QMetaType>

// The page codes by which a page asks the main window for another page: a
// page emits interfasceSwitcher(Interface_enum) and the main window shows the
// page of that code. The codes are plain numbers; one the main window has no
// page for is ignored.
enum Interface_enum : int {
    // The two button pages of the device-parameter hub.
    DevParamPage1 = 401,
    DevParamPage2 = 402,
    // Device-parameter pages.
    DevParamDateFormat = 410,
    DevParamTimeFormat = 411,
    DevParamCommonTexts = 421,
    DevParamCustomBases = 422,
};

Q_DECLARE_METATYPE(Interface_enum)

#endif // INTERFACE_ENUM_H
