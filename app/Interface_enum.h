#ifndef INTERFACE_ENUM_H
#define INTERFACE_ENUM_H

#include <QMetaType>

// The page codes by which a page asks the main window for another page
// (interfasceSwitcher(Interface_enum)). The numbers are fixed: the main
// window shows them as the three-digit page number, and a code without a
// page is ignored by the switch. The names are ours.
enum Interface_enum : int {
    Interface_Home = 1,
    Interface_EditorTools1 = 101,
    Interface_EditorTools2 = 102,
    Interface_Editor = 103,
    Interface_EditorSave = 110,
    Interface_EditText = 111,
    Interface_EditTime = 112,
    Interface_EditNum = 113,
    Interface_EditBarCode = 114,
    Interface_EditPicture = 115,
    Interface_EditorNoPanel116 = 116,
    Interface_EditorNoPanel118 = 118,
    Interface_BarCodeTimePart = 120,
    Interface_BarCodeNumPart = 121,
    Interface_BarCodePanel = 122,
    Interface_BarCodeDataPart = 123,
    Interface_BarCodeFieldPart = 124,
    Interface_BarCodeTextElement = 125,
    Interface_BarCodeTextPart = 129,
    Interface_EditField = 130,
    Interface_EditRandom = 131,
    Interface_EditDatabase = 132,
    Interface_EditorNoPanel140 = 140,
    Interface_EditorNoPanel141 = 141,
    Interface_EditorNoPanel142 = 142,
    Interface_EditorNoPanel143 = 143,
    Interface_FileManage = 201,
    Interface_PrintParam = 301,
    Interface_PrintInkBox = 310,
    Interface_PrintInkBox311 = 311,
    Interface_PrintHeadJoin = 312,
    Interface_PrintNumOutput = 313,
    Interface_PrintMode = 314,
    Interface_PrintFlip = 315,
    Interface_PrintDynamicFlip = 316,
    Interface_PrintCharWidth = 317,
    Interface_DevParamPage1 = 401,
    Interface_DevParamPage2 = 402,
    Interface_DevDateFormat = 410,
    Interface_DevTimeFormat = 411,
    Interface_DevMonthCode = 412,
    Interface_DevWeekCode = 413,
    Interface_DevHourCode = 414,
    Interface_DevMinuteCode = 415,
    Interface_DevProductCount = 416,
    Interface_DevSystem = 417,
    Interface_DevComm = 418,
    Interface_DevIp = 419,
    Interface_DevSerialPort = 420,
    Interface_DevCommonText = 421,
    Interface_DevCustomBase = 422,
    Interface_DevServerMode = 423,
    Interface_ServiceHub = 501,
    Interface_ServiceSystem = 510,
    Interface_ServiceUsers = 511,
    Interface_ServiceHistory = 512,
    Interface_ServicePrint = 513,
    Interface_ServiceAddUser = 521,
    Interface_ServiceDeleteUser = 522,
    Interface_ServiceDeleteAllUsers = 523,
    Interface_Advanced = 601,
    Interface_BootLogo = 611,
};

Q_DECLARE_METATYPE(Interface_enum)

#endif // INTERFACE_ENUM_H
