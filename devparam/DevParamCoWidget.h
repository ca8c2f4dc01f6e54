#ifndef DEVPARAMCOWIDGET_H
#define DEVPARAMCOWIDGET_H

#include "app/StandInPage.h"

#include <QStringList>

// The common texts page. A stand-in until the page is built: it keeps the
// list it is given.
class DevParamCoWidget : public StandInPage
{
    Q_OBJECT
public:
    explicit DevParamCoWidget(QWidget *parent = nullptr);

    const QStringList &list() const { return m_list; }
    // Takes the list when it differs from the page's own.
    void setList(const QStringList &list);

private:
    QStringList m_list;

    Q_DISABLE_COPY(DevParamCoWidget)
};

#endif // DEVPARAMCOWIDGET_H
