#ifndef HUBBUTTONPAGES_H
#define HUBBUTTONPAGES_H

#include <QList>

#include <array>

class IconPushButton;
class QWidget;

// The bottom row of a hub: more page buttons than fit in one row, on two
// button pages, and an arrow in each bottom corner that the hub wires to
// switch between them. The arrows always show; of the page buttons, those
// of the current button page. The current button page is the row shown,
// so a hub keeps no number beside its buttons.
class HubButtonPages
{
public:
    HubButtonPages() = default;
    // The buttons of button page 1 and of page 2 (placed by the hub).
    HubButtonPages(const QList<IconPushButton *> &first, const QList<IconPushButton *> &second);

    // Builds the two arrows ("leftShift_Button", "rightShift_Button") in the
    // bottom corners of a hub of the window's width; left one first.
    static std::array<IconPushButton *, 2> addArrows(QWidget *hub);

    // 1 shows page 1's buttons and hides page 2's; any other value the
    // reverse.
    void show(int page) const;
    void toggle() const { show(current() == 1 ? 2 : 1); }
    // 2 while page 1's buttons are hidden, else 1.
    int current() const;

private:
    std::array<QList<IconPushButton *>, 2> m_pages {};
};

#endif // HUBBUTTONPAGES_H
