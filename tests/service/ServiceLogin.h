#ifndef SERVICELOGIN_H
#define SERVICELOGIN_H

#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"
#include "service/ServeLoginWidget.h"

#include <QTest>

// Types text into the service login page's field and presses "确定" as a
// user does; true when the page let the user through (it hid itself).
inline bool enterServicePassword(ServeLoginWidget &page, const QString &text)
{
    page.show();
    auto *field = page.findChild<VirLineEdit *>(QStringLiteral("pass_LineEdit"));
    auto *enter = page.findChild<IconPushButton *>(QStringLiteral("enter_Button"));
    if (!field || !enter)
        return false;
    field->setText(text);
    QTest::mouseClick(enter, Qt::LeftButton, {}, enter->rect().center());
    return page.isHidden();
}

#endif // SERVICELOGIN_H
