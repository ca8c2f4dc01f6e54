#ifndef HUBBUTTONPAGES_H
#define HUBBUTTONPAGES_H

#include <QList>

#include <array>

class IconPushButton;
class QWidget;

// The bottom row of a hub: more page buttons than fit in one row, on two
// button pages, and an arrow in each bottom corner that the hub wires to
// switch between them. The arrows always show; of the page buttons, those
// of the current button page.
class HubButtonPages
{
public:
    // Builds the two arrows ("leftShift_Button", "rightShift_Button") on the hub.
    explicit HubButtonPages(QWidget *hub);

    IconPushButton *leftArrow() const { return m_arrows[0]; }
    IconPushButton *rightArrow() const { return m_arrows[1]; }

    // The buttons of button page 1 and of page 2 (placed by the hub).
    void setPages(const QList<IconPushButton *> &first, const QList<IconPushButton *> &second);
    // 1 shows page 1's buttons and hides page 2's; any other value the
    // reverse. Stores 1 or 2.
    void show(int page);
    void toggle() { show(m_current == 1 ? 2 : 1); }
    int current() const { return m_current; }

private:
    std::array<IconPushButton *, 2> m_arrows {};
    std::array<QList<IconPushButton *>, 2> m_pages {};
    int m_current = 1;
};

#endif // HUBBUTTONPAGES_H
