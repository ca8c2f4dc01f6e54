#ifndef CHILDPAGE_H
#define CHILDPAGE_H

#include <QPoint>
#include <QWidget>

#include <utility>

// A page built once as a child of the page (or window) it lies over:
// created with args and the parent, placed at pos and hidden until its page
// code shows it.
template <typename Page, typename... Args>
Page *addHiddenPage(QWidget *parent, const QPoint &pos, Args &&...args)
{
    auto *page = new Page(std::forward<Args>(args)..., parent);
    page->move(pos);
    page->hide();
    return page;
}

#endif // CHILDPAGE_H
