#ifndef FORMATPAGEFIXTURE_H
#define FORMATPAGEFIXTURE_H

// A format page (date or time) over a fresh hub, for the tests of the two
// format pages.

#include "widgets/VirLineEdit.h"
#include "devparam/DevParamDFWidget.h"
#include "devparam/DevParamTFWidget.h"
#include "devparam/NumberedTable.h"
#include "HubFixture.h"
#include "message/ComDateTimeCode.h"
#include "model/DevParam.h"
#include "PageChecks.h"

#include <QJsonArray>
#include <QMetaType>

enum class Kind { Date, Time };

using Formats = QList<QList<int>>;
using Tok = ComDateTimeCode::Token;

// A format page of either kind on a plain parent, over a fresh hub.
class FormatPage
{
public:
    explicit FormatPage(Kind kind)
    {
        parent.resize(800, 422);
        if (kind == Kind::Date)
            page = new DevParamDFWidget(&parent);
        else
            page = new DevParamTFWidget(&parent);
        page->setHub(f.hub);
        parent.show();
    }

    // A reply of the printer that brings these formats.
    void receive(const Formats &formats)
    {
        QJsonArray array;
        for (const QList<int> &format : formats) {
            QJsonArray codes;
            for (int code : format)
                codes.append(code);
            array.append(codes);
        }
        f.hub->fromJson({{"DateTimeCode", QJsonObject {{"formats", array}}}});
    }

    // The formats arrive in a reply, and the page is shown.
    void show(const Formats &formats)
    {
        receive(formats);
        page->setParam();
    }

    ComDateTimeCode *record() const { return f.hub->dateTimeCode(); }
    QTableWidget *table() const { return page->findChild<QTableWidget *>("format_Table"); }
    QString display() const { return page->findChild<VirLineEdit *>("newFormat_LineEdit")->text(); }
    QStringList cells() const { return PageChecks::cellTexts(table()); }
    // A token button, by its object name.
    IconPushButton *button(const QString &name) const { return page->findChild<IconPushButton *>(name); }
    bool press(const QString &name) { return PageChecks::press(page, name); }
    // Presses the buttons in turn; false when one is missing.
    bool compose(const QStringList &names) { return PageChecks::compose(page, names); }
    void clickCell(int row, int column) { PageChecks::clickCell(table(), row, column); }
    bool noCellSelected() const
    {
        return table()->selectedItems().isEmpty() && NumberedTable::currentIndex(table()) == -1;
    }

    HubFixture f;
    QWidget parent;
    FormatListPage *page = nullptr;
};

// Formats that read "<n>" (n from 1) in the table, each different.
inline Formats numberedFormats(int count)
{
    Formats formats;
    for (int n = 1; n <= count; ++n) {
        QList<int> format;
        for (const QChar digit : QString::number(n))
            format << digit.unicode();
        formats << format;
    }
    return formats;
}

inline QStringList texts(const Formats &formats)
{
    QStringList out;
    for (const QList<int> &format : formats)
        out << ComDateTimeCode::formatToString(format);
    return out;
}

// The presses that compose a three-part format with two separators, and
// the codes and text they give, on each kind of page.
struct Sample
{
    QStringList presses;
    QList<int> codes;
    QString text;
};

inline Sample sample(Kind kind)
{
    if (kind == Kind::Date)
        return {{"yyyy_Button", "symbol_Button_1", "mM_Button", "symbol_Button_1", "dd_Button"},
                {Tok::Year, '/', Tok::Month, '/', Tok::Day},
                "yyyy/MM/dd"};
    return {{"hh_Button", "symbol_Button_7", "mm_Button", "symbol_Button_7", "ss_Button"},
            {Tok::Hour, ':', Tok::Minute, ':', Tok::Second},
            "hh:mm:ss"};
}

Q_DECLARE_METATYPE(Kind)

#endif // FORMATPAGEFIXTURE_H
