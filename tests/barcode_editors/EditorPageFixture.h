#ifndef EDITORPAGEFIXTURE_H
#define EDITORPAGEFIXTURE_H

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "UserInput.h"

#include "app/IconPushButton.h"
#include "app/VirLineEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <functional>

// A fresh hub and one page of the kind under test, with helpers to find its
// controls by name and work them as the user does.
template <class Page>
class EditorPageFixture : public HubFixture, public UserInput
{
public:
    EditorPageFixture() { page.setHub(hub); }

    VirLineEdit *edit(const char *name) const { return page.template findChild<VirLineEdit *>(QLatin1String(name)); }
    QComboBox *box(const char *name) const { return page.template findChild<QComboBox *>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return page.template findChild<QLabel *>(QLatin1String(name)); }
    IconPushButton *button(const char *name) const
    {
        return page.template findChild<IconPushButton *>(QLatin1String(name));
    }
    void click(const char *name) const { emit button(name)->clicked(); }

    // Each call shows exactly one box: a warning titled "信息编辑" with the
    // text and the one button Ok. False, with the texts seen, otherwise.
    static bool eachRefuses(const QList<std::function<void()>> &calls, const QString &text,
                            const std::function<void()> &before = {})
    {
        for (const auto &call : calls) {
            if (before)
                before();
            MessageBoxAnswerer answers;
            answers.press(QDialogButtonBox::Ok);
            call();
            const QList<MessageBox::Request> boxes = answers.boxes();
            if (boxes.size() != 1 || !isWarning(boxes.constFirst(), text)) {
                qWarning() << "boxes:" << texts(boxes);
                return false;
            }
        }
        return true;
    }
    static bool isWarning(const MessageBox::Request &b, const QString &text)
    {
        return b.kind == MessageBox::Kind::Warning && b.title == QStringLiteral("信息编辑") && b.text == text
            && b.buttons == QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok);
    }
    // Each box a warning titled "信息编辑" with the one button Ok.
    static bool allWarnings(const QList<MessageBox::Request> &boxes)
    {
        for (const MessageBox::Request &b : boxes) {
            if (!isWarning(b, b.text))
                return false;
        }
        return true;
    }
    static QStringList texts(const QList<MessageBox::Request> &boxes)
    {
        QStringList out;
        for (const MessageBox::Request &b : boxes)
            out << b.text;
        return out;
    }

    Page page;
};

#endif // EDITORPAGEFIXTURE_H
