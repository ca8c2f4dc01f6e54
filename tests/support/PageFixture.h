#ifndef PAGEFIXTURE_H
#define PAGEFIXTURE_H

// What the settings page tests share: a fresh hub with a page on a plain
// parent, replies from the printer, what goes to the printer next, and the
// look of open and closed inputs.

#include "HubFixture.h"
#include "PixelChecks.h"
#include "app/MWidget.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>

// A page of class Page on a plain 800 x 422 parent, over a fresh hub and
// working directory. The parent is shown, so the page counts as visible.
// prepare runs in the working directory before the page is built.
template <typename Page>
class PageFixture
{
public:
    explicit PageFixture(const std::function<void(const TestWorkDir &)> &prepare = nullptr)
    {
        if (prepare)
            prepare(f.wd);
        parent.resize(800, 422);
        page = new Page(&parent);
        if constexpr (std::is_base_of_v<MWidget, Page>)
            page->setHub(f.hub);
        parent.show();
        // Nothing from building the hub and the page goes to the printer.
        f.hub->toJson(false);
    }

    template <typename T>
    T *child(const QString &name) const
    {
        T *found = page->template findChild<T *>(name);
        if (!found)
            qWarning("no child %s", qPrintable(name));
        return found;
    }

    // A reply from the printer; a changed model's old cartridge records go
    // at once.
    void reply(const QJsonObject &members)
    {
        f.hub->fromJson(members);
        HubFixture::flushDeletes();
    }
    void reply(const QString &record, const QJsonObject &members) { reply(QJsonObject {{record, members}}); }
    void setModel(int model) { reply(QStringLiteral("Misc"), {{"model", model}}); }

    // The next request to the printer (its changed fields are cleared).
    QJsonObject sent() { return f.hub->toJson(false); }

    HubFixture f;
    QWidget parent;
    Page *page = nullptr;
};

// The user picks the entry: the box's current index and its activated().
inline void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline QStringList entries(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The settings page frame: 800 x 422, "返回" and "确定" on their 114 x 54
// pictures at the left of the bottom row.
template <typename Page>
bool hasPageFrame(const Page *page)
{
    return page->size() == QSize(800, 422) && page->return_Button->geometry() == QRect(53, 364, 114, 54)
        && page->enter_Button->geometry() == QRect(167, 364, 114, 54);
}

inline QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

#endif // PAGEFIXTURE_H
