#ifndef PAGECONFIRM_H
#define PAGECONFIRM_H

#include "widgets/Interface_enum.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// What "确定" does on a settings page, the same in every folder: the page
// stores its fields, or refuses having told the operator why, and stays;
// stored, it leaves for the page it returns to and the status line says
// what was stored. "返回" leaves the same way, storing nothing.
//
// The owner (a hub, a navigator, a page with sub-pages) passes on the two
// signals: the page code to show next, then the status text.
class PageConfirm : public QObject
{
    Q_OBJECT
public:
    // The way out of a page: the code of the page shown next and the status
    // line's text; an empty text leaves the status line as it is.
    struct Exit
    {
        Interface_enum page;
        QString status;
    };
    // A page's store: false when it refused (and has said why); the page
    // then stays and nothing leaves.
    using Store = std::function<bool()>;

    explicit PageConfirm(QObject *parent = nullptr);

    // Stores, then leaves by stored. A refusal leaves by refused when one
    // is given, else the page stays. Returns whether the page stored.
    bool confirm(const Store &store, const Exit &stored, const std::optional<Exit> &refused = std::nullopt);
    // Leaves storing nothing.
    void leave(const Exit &exit);

    // A store that never refuses: runs store and accepts.
    template <typename Call>
    static Store always(Call store)
    {
        return [store] {
            store();
            return true;
        };
    }

signals:
    void interfasceSwitcher(Interface_enum page);
    void showSMS(QString text);

private:
    Q_DISABLE_COPY(PageConfirm)
};

#endif // PAGECONFIRM_H
