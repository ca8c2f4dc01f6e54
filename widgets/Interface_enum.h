#ifndef INTERFACE_ENUM_H
#define INTERFACE_ENUM_H

#include <QMetaType>

// The page codes by which pages ask the main window for another page
// (interfasceSwitcher(Interface_enum)). The main window shows the page of a
// code it knows and ignores any other value, so a code travels as a plain
// enumeration that any int can be cast to.
enum Interface_enum : int {
    Page_Home = 1,

    // The message editor: the page itself with toolbar group 1, 2 or as it is.
    Page_Editor1 = 101,
    Page_Editor2 = 102,
    Page_Editor = 103,
    Page_Save = 110,
    // Element panels.
    Page_Text = 111,
    Page_Time = 112,
    Page_Num = 113,
    Page_BarCode = 114,
    Page_Picture = 115,
    Page_EditorOnly116 = 116,
    Page_EditorOnly118 = 118,
    // Barcode content parts, shown over the barcode panel.
    Page_BarCodeTime = 120,
    Page_BarCodeNum = 121,
    Page_BarCodeOnly = 122,
    Page_BarCodeData = 123,
    Page_BarCodeField = 124,
    Page_BarCodeShowText = 125,
    Page_BarCodeText = 129,
    Page_Field = 130,
    Page_Random = 131,
    Page_Database = 132,
    Page_EditorOnly140 = 140,
    Page_EditorOnly141 = 141,
    Page_EditorOnly142 = 142,
    Page_EditorOnly143 = 143,

    Page_FileManage = 201,

    // Print parameters.
    Page_PrintParam = 301,
    Page_InkBox = 310,
    Page_InkBox311 = 311,
    Page_HeadJoin = 312,
    Page_NumCtrl = 313,
    Page_PrintMode = 314,
    Page_Flip = 315,
    Page_DynamicFlip = 316,
    Page_PrintWidth = 317,

    // Device parameters: the hub on button page 1 or 2, then its pages.
    Page_DevParam1 = 401,
    Page_DevParam2 = 402,
    Page_DateFormat = 410,
    Page_TimeFormat = 411,
    Page_MonthCode = 412,
    Page_WeekCode = 413,
    Page_HourCode = 414,
    Page_MinuteCode = 415,
    Page_ProdCount = 416,
    Page_SystemSettings = 417,
    Page_Communication = 418,
    Page_IpAddress = 419,
    Page_SerialPort = 420,
    Page_CommonTexts = 421,
    Page_CustomBases = 422,
    Page_ServerMode = 423,

    // Service menus.
    Page_Service = 501,
    Page_ServiceSystem = 510,
    Page_Users = 511,
    Page_EventHistory = 512,
    Page_ServicePrint = 513,
    Page_AddUser = 521,
    Page_DeleteUser = 522,
    Page_DeleteAllUsers = 523,
    Page_Advanced = 601,
    Page_BootLogo = 611,
};

Q_DECLARE_METATYPE(Interface_enum)

#endif // INTERFACE_ENUM_H
