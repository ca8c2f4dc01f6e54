#ifndef PAGEROWS_H
#define PAGEROWS_H

#include <QString>
#include <QStringList>
#include <QVector>

// What each page code must do, written out once for the page tests, by the
// names of the switchable pages (the switcher's roles, in walk order).
//
// steps: what the row does after the show/hide walk besides the label, in
// order; each entry ends with "@" and the label's text at that moment, so
// the label's place among the steps is checked too ("---" before it is
// written, the code after). The hooks of the test answer toolPage() 1 and
// devHubPage() 1.
struct PageRow
{
    int code;
    QStringList shown;
    QStringList steps;
};

inline const QStringList &pageNames()
{
    static const QStringList names {
        "Sheet", "Home", "Editor", "Save", "Text", "Time", "Num", "Random", "BarCode", "BarCodeSt",
        "BarCodeTe", "BarCodeTi", "BarCodeNu", "BarCodeFd", "BarCodeVa", "Picture", "Field", "Database",
        "FileManage", "PrintHub", "PrintDW", "PrintSe", "PrintDS", "PrintRP", "PrintNC", "PrintIS", "PrintSJ",
        "DevHub", "DevDF", "DevTF", "DevMC", "DevWC", "DevHC", "DevMinC", "DevCB", "DevPC", "DevCM", "DevCS",
        "DevCo", "DevIP", "DevSP", "DevWP", "ServeHub", "ServeSS", "ServePS", "ServeCU", "ServeCUAdd",
        "ServeCUDelete", "ServeCUDeleteAll", "ServeHE", "ServeAd", "ServeAdLo",
    };
    return names;
}

// The codes that ask the editor about unsaved changes before switching.
inline bool asksFirst(int code)
{
    return code == 1 || (code >= 101 && code <= 103) || code == 201 || code == 301 || code == 401
           || code == 402 || code == 501;
}

inline const QVector<PageRow> &pageRows()
{
    // The editor's element and part pages keep the selection and load
    // nothing but their part editor; the rest unselect.
    const QString before = QStringLiteral("@---");
    const auto at = [](int code) { return QStringLiteral("@%1").arg(code, 3, 10, QLatin1Char('0')); };
    const auto loadFirst = [&](int code, const QStringList &shown) {
        return PageRow {code, shown, {"load " + shown.last() + before, "unselect" + at(code)}};
    };
    const auto loadLast = [&](int code, const QStringList &shown) {
        return PageRow {code, shown, {"unselect" + at(code), "load " + shown.last() + at(code)}};
    };
    const auto panel = [](int code, const QStringList &more) {
        return PageRow {code, QStringList {"Sheet", "Editor"} + more, {}};
    };
    const auto partEditor = [&](int code, const QString &editor) {
        return PageRow {code, {"Sheet", "Editor", "BarCode", editor}, {"load " + editor + before}};
    };
    static const QVector<PageRow> rows {
        {1, {"Sheet", "Home"}, {"unselect@001", "load Home@001"}},
        {101, {"Sheet", "Editor"}, {"unselect@101", "load Editor@101"}},
        {102, {"Sheet", "Editor"}, {"setToolPage 2" + before, "unselect@102", "load Editor@102"}},
        {103, {"Sheet", "Editor"}, {"setToolPage 3" + before, "unselect@103", "load Editor@103"}},
        {110, {"Sheet", "Editor", "Save"}, {"unselect@110"}},
        panel(111, {"Text"}),
        panel(112, {"Time"}),
        panel(113, {"Num"}),
        panel(114, {"BarCode"}),
        panel(115, {"Picture"}),
        panel(116, {}),
        panel(118, {}),
        partEditor(120, "BarCodeTi"),
        partEditor(121, "BarCodeNu"),
        panel(122, {"BarCode"}),
        partEditor(123, "BarCodeVa"),
        panel(124, {"BarCode", "BarCodeFd"}),
        panel(125, {"BarCodeSt"}),
        partEditor(129, "BarCodeTe"),
        panel(130, {"Field"}),
        panel(131, {"Random"}),
        panel(132, {"Database"}),
        panel(140, {}),
        panel(141, {}),
        panel(142, {}),
        panel(143, {}),
        loadFirst(201, {"FileManage"}),
        loadFirst(301, {"PrintHub"}),
        {310, {"PrintHub", "PrintIS"}, {"unselect@310"}},
        {311, {"PrintHub", "PrintIS"}, {"unselect@311"}},
        loadLast(312, {"PrintHub", "PrintSJ"}),
        loadLast(313, {"PrintHub", "PrintNC"}),
        loadFirst(314, {"PrintHub", "PrintRP"}),
        loadFirst(315, {"PrintHub", "PrintSe"}),
        loadFirst(316, {"PrintHub", "PrintDS"}),
        loadFirst(317, {"PrintHub", "PrintDW"}),
        {401, {"DevHub"}, {"unselect@401", "load DevHub@401"}},
        {402, {"DevHub"}, {"showDevHubPage 2" + before, "unselect@402"}},
        loadFirst(410, {"DevHub", "DevDF"}),
        loadFirst(411, {"DevHub", "DevTF"}),
        loadFirst(412, {"DevHub", "DevMC"}),
        loadFirst(413, {"DevHub", "DevWC"}),
        loadFirst(414, {"DevHub", "DevHC"}),
        loadFirst(415, {"DevHub", "DevMinC"}),
        loadFirst(416, {"DevHub", "DevPC"}),
        loadFirst(417, {"DevHub", "DevCM"}),
        loadFirst(418, {"DevHub", "DevCS"}),
        loadFirst(419, {"DevHub", "DevCS", "DevIP"}),
        loadFirst(420, {"DevHub", "DevCS", "DevSP"}),
        {421, {"DevHub", "DevCo"}, {"fillCommonTexts" + before, "unselect@421"}},
        loadFirst(422, {"DevHub", "DevCB"}),
        loadFirst(423, {"DevHub", "DevCS", "DevWP"}),
        {501, {"ServeHub"}, {"unselect@501"}},
        loadLast(510, {"ServeHub", "ServeSS"}),
        loadLast(511, {"ServeHub", "ServeCU"}),
        {512, {"ServeHub", "ServeHE"}, {"unselect@512", "updateEventTable@512"}},
        loadLast(513, {"ServeHub", "ServePS"}),
        loadLast(521, {"ServeHub", "ServeCU", "ServeCUAdd"}),
        loadLast(522, {"ServeHub", "ServeCU", "ServeCUDelete"}),
        loadLast(523, {"ServeHub", "ServeCU", "ServeCUDeleteAll"}),
        loadLast(601, {"ServeHub", "ServeAd"}),
        loadLast(611, {"ServeHub", "ServeAd", "ServeAdLo"}),
    };
    return rows;
}

#endif // PAGEROWS_H
