#ifndef PRINTPAGESUPPORT_H
#define PRINTPAGESUPPORT_H

// What the print page tests share: a fresh hub with a page on a plain
// parent, replies from the printer, what goes to the printer next, and the
// look of open and closed inputs.

#include "HubFixture.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QWidget>

#include <memory>

// A page of class Page on a plain 800 x 422 parent, over a fresh hub and
// working directory. The parent is shown, so the page counts as visible.
template <typename Page>
class PageFixture
{
public:
    PageFixture()
    {
        parent.resize(800, 422);
        page = new Page(&parent);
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

// The darkest pixel of the widget's picture: black for an open caption,
// rgb(210, 210, 210) for a closed one.
inline QColor darkestPixel(QWidget *widget)
{
    const QImage image = widget->grab().toImage();
    QColor dark(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < dark.lightness())
                dark = c;
        }
    }
    return dark;
}

inline bool hasPixel(QWidget *widget, const QColor &colour)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

inline QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

#endif // PRINTPAGESUPPORT_H
