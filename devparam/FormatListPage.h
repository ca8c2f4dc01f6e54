#ifndef FORMATLISTPAGE_H
#define FORMATLISTPAGE_H

#include "widgets/IconPushButton.h"
#include "widgets/MWidget.h"
#include "widgets/PageFrame.h"
#include "devparam/FormatComposition.h"

#include <QGridLayout>
#include <QList>
#include <QString>

#include <cstddef>

class MyTableWidget;
class QLabel;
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
// This base builds the frame, the 5 x 3 format table at (9, 0), the caption,
// the composition display (400 x 28), "<<" and "添加" (all three unplaced),
// the bottom row and the grid for the token buttons; each page places the
// composition row, fills the grid and forwards its slots to the operations
// below. The buttons are public for the main window, which connects "返回"
// and "确定" to its own slots; each button's object name is its member name.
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

    // A token button of a page: its member, object name (the member's
    // name), text, face, slot, and place in the button grid.
    template <typename Page>
    struct Token
    {
        IconPushButton *Page::*button;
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

    FormatListPage(QWidget *parent, const Texts &texts);

    // Connects "<<", "添加" and "删除" to the page's slots of those names.
    template <typename Page>
    void connectListButtons(Page *page);
    // Builds the token buttons into the grid, sets the page's members and
    // connects each button to its slot.
    template <typename Page, std::size_t N>
    void addTokens(const Token<Page> (&tokens)[N]);
    // Builds the separator buttons into the grid and the array, in the
    // array's order ("symbol_Button_<i>"), each connected to slot.
    template <typename Page, std::size_t N>
    void addSeparators(IconPushButton *(&buttons)[N], const Separator (&separators)[N], void (Page::*slot)());

    // A token press: the code joins the composition.
    void appendCode(int code);
    // A separator press: sender is compared with the separator buttons in
    // turn and the first that matches appends its code; a sender that is
    // none of them appends nothing. The display is refreshed either way.
    void appendSeparator(QObject *sender);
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

    QLabel *background_Label = nullptr;
    MyTableWidget *format_Table = nullptr;
    QLabel *newFormat_Label = nullptr;         // "创建新格式"
    VirLineEdit *newFormat_LineEdit = nullptr; // display only
    // The token and separator buttons, rows and columns from 1, inside
    // margins of 24 left and right, 205 above and 85 below.
    QGridLayout *button_Layout = nullptr;

private:
    IconPushButton *addGridButton(const QString &text, PageFrame::ButtonFace face, const QString &name, int row,
                                  int column);
    void showComposition();

    Texts m_texts;

    // What addSeparators() built, for appendSeparator().
    QList<IconPushButton *> m_separatorButtons;
    QList<int> m_separatorCodes;

    Q_DISABLE_COPY(FormatListPage)
};

template <typename Page>
void FormatListPage::connectListButtons(Page *page)
{
    connect(back_Button, &QPushButton::clicked, page, &Page::back_Button_Clicked);
    connect(addItem_Button, &QPushButton::clicked, page, &Page::addItem_Button_Clicked);
    connect(delete_Button, &QPushButton::clicked, page, &Page::delete_Button_Clicked);
}

template <typename Page, std::size_t N>
void FormatListPage::addTokens(const Token<Page> (&tokens)[N])
{
    auto *page = static_cast<Page *>(this);
    for (const Token<Page> &token : tokens) {
        IconPushButton *button = addGridButton(QLatin1String(token.text), token.face, QLatin1String(token.name),
                                               token.row, token.column);
        page->*token.button = button;
        connect(button, &QPushButton::clicked, page, token.slot);
    }
}

template <typename Page, std::size_t N>
void FormatListPage::addSeparators(IconPushButton *(&buttons)[N], const Separator (&separators)[N],
                                   void (Page::*slot)())
{
    for (std::size_t i = 0; i < N; ++i) {
        const Separator &separator = separators[i];
        buttons[i] = addGridButton(QString(QChar(separator.code)), PageFrame::ButtonFace::Short,
                                   QStringLiteral("symbol_Button_%1").arg(i), separator.row, separator.column);
        m_separatorButtons << buttons[i];
        m_separatorCodes << separator.code;
        connect(buttons[i], &QPushButton::clicked, static_cast<Page *>(this), slot);
    }
}

#endif // FORMATLISTPAGE_H
