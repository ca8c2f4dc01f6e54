#ifndef FORMATLISTPAGE_H
#define FORMATLISTPAGE_H

#include "widgets/IconPushButton.h"
#include "widgets/MWidget.h"
#include "widgets/PageFrame.h"
#include "devparam/FormatComposition.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <cstddef>

class MyTableWidget;
class QGridLayout;
class VirLineEdit;

// What the date-format and the time-format page share. Both edit the one
// list of predefined formats that ComDateTimeCode keeps for date and time
// formats alike: each takes a copy when it is shown (setParam()), and the
// page that stores last (setParamToMachine()) decides the list. A page
// composes a new format from its token and separator buttons, adds it to
// its copy while that holds fewer formats than the table has cells (else it
// says so in a box and keeps the composition), and deletes the format of
// the selected cell. Formats beyond the table's last
// cell stay in the copy, unseen, and are stored back unchanged.
//
// This base builds the frame, the 5 x 3 format table at (9, 0), the
// composition row (the caption "创建新格式", the display of 400 x 28, "<<"
// and "添加") where the page places it, the bottom row, and the page's token
// and separator buttons in a grid from its tables; the page's slots forward
// to the operations below. The token buttons are found by their object
// names, which are those the page's slots are named after ("yyyy_Button"
// for yyyy_Button_Clicked()). The buttons below are public for the main
// window, which connects "返回" and "确定" to its own slots; each button's
// object name is its member name.
class FormatListPage : public MWidget
{
    Q_OBJECT
public:
    // Reloads the copy from ComDateTimeCode, empties the composition and
    // the display and refills the table.
    void setParam() override;
    // Hands the whole copy to ComDateTimeCode::setFormats(), which marks the
    // formats for the printer only when they differ from the stored ones.
    void setParamToMachine();

    // A token button of a page: its object name, text, face, slot, and
    // place in the button grid.
    template <typename Page>
    struct Token
    {
        const char *name;
        const char *text;
        PageFrame::ButtonFace face;
        void (Page::*slot)();
        int row;
        int column;
    };
    // A separator button: the character it appends (also its text) and its
    // place in the button grid.
    struct Separator
    {
        int code;
        int row;
        int column;
    };

    // Where the page puts its composition row, and how its buttons spread
    // in the grid (rows and columns from 1, inside margins of 24 left and
    // right, 205 above and 85 below).
    struct Placement
    {
        QPoint caption; // its top left; the caption is sized to its text
        QPoint display; // from the caption's top right: right by x, down by y
        QPoint back;    // "<<" from the display's top right, likewise
        int addGap;     // "添加" this far right of "<<", at its height
        int columnSpacing;
        int rowSpacing;
        // This many button columns stand centred between two stretching
        // empty ones; 0 lets the buttons spread over the page.
        int centredColumns;
    };

    IconPushButton *back_Button = nullptr;    // "<<"
    IconPushButton *addItem_Button = nullptr; // "添加"
    IconPushButton *return_Button = nullptr;  // "返回"
    IconPushButton *enter_Button = nullptr;   // "确定"
    IconPushButton *delete_Button = nullptr;  // "删除"

protected:
    // The page's words, translated in the page's own context.
    struct Texts
    {
        QString caption; // "创建新格式"
        QString add;     // "添加"
        QString back;    // "返回"
        QString enter;   // "确定"
        QString remove;  // "删除"
        QString listFull; // the box's text when the list has no room, %1 the table's cells
    };

    FormatListPage(QWidget *parent, const Texts &texts, const Placement &placement);

    // Builds the token buttons and then the separator buttons into the grid
    // (the separators in the array's order, "symbol_Button_<i>"), and
    // connects every button but "返回" and "确定" to the page's slot: the
    // tokens to theirs, the separators to symbol_Button_Clicked(), "<<",
    // "添加" and "删除" to back_, addItem_ and delete_Button_Clicked().
    template <typename Page, std::size_t N, std::size_t S>
    void addButtons(const Token<Page> (&tokens)[N], IconPushButton *(&separators)[S],
                    const Separator (&places)[S]);

    // A token press: the code joins the composition.
    void appendCode(int code);
    // A separator press: sender is compared with the page's separator
    // buttons [first, last) in turn and the first that matches appends the
    // character of its text; a sender that is none of them appends nothing.
    // The display is refreshed either way.
    void appendSeparator(const QObject *sender, IconPushButton *const *first, IconPushButton *const *last);
    // "<<": the composition loses its last code.
    void removeLastCode();
    // "添加": the composition joins the copy when there is room, and the
    // composition and the display are emptied; without room a box says the
    // list is full and both stay. Nothing composed empties the display.
    void addComposition();
    // "删除": the format of the selected cell leaves the copy, and no cell
    // stays current. Nothing happens without a selected cell.
    void deleteCurrent();
    // Refills the 15 cells from the copy.
    void updateTable();

    QList<QList<int>> formatList; // the working copy of the formats
    FormatComposition newFormat;  // the format being composed

private:
    IconPushButton *addGridButton(const QString &text, PageFrame::ButtonFace face, const QString &name, int row,
                                  int column);
    void showComposition();

    Texts m_texts;
    MyTableWidget *format_Table = nullptr;
    VirLineEdit *newFormat_LineEdit = nullptr; // display only
    QGridLayout *button_Layout = nullptr;

    Q_DISABLE_COPY(FormatListPage)
};

template <typename Page, std::size_t N, std::size_t S>
void FormatListPage::addButtons(const Token<Page> (&tokens)[N], IconPushButton *(&separators)[S],
                                const Separator (&places)[S])
{
    auto *page = static_cast<Page *>(this);
    for (const Token<Page> &token : tokens) {
        IconPushButton *button = addGridButton(QLatin1String(token.text), token.face, QLatin1String(token.name),
                                               token.row, token.column);
        connect(button, &QPushButton::clicked, page, token.slot);
    }
    for (std::size_t i = 0; i < S; ++i) {
        const Separator &place = places[i];
        separators[i] = addGridButton(QString(QChar(place.code)), PageFrame::ButtonFace::Short,
                                      QStringLiteral("symbol_Button_%1").arg(i), place.row, place.column);
        connect(separators[i], &QPushButton::clicked, page, &Page::symbol_Button_Clicked);
    }
    connect(back_Button, &QPushButton::clicked, page, &Page::back_Button_Clicked);
    connect(addItem_Button, &QPushButton::clicked, page, &Page::addItem_Button_Clicked);
    connect(delete_Button, &QPushButton::clicked, page, &Page::delete_Button_Clicked);
}

#endif // FORMATLISTPAGE_H
