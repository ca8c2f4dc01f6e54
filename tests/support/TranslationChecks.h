#ifndef TRANSLATIONCHECKS_H
#define TRANSLATIONCHECKS_H

#include "PageFixture.h"
#include "widgets/IconPushButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTranslator>

#include <algorithm>

// Answers in one context only, marking what it translated: "T:" before the
// source text.
class ContextTranslator : public QTranslator
{
public:
    explicit ContextTranslator(const QByteArray &context) : m_context(context) {}

    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (m_context != context)
            return QString();
        return QStringLiteral("T:") + QString::fromUtf8(sourceText);
    }

private:
    QByteArray m_context;
};

// Every text a widget of the page shows, but for the widgets inside one of
// except (pages over this one, with texts of their own).
inline QStringList shownTexts(QWidget *page, const QList<QWidget *> &except = {})
{
    const auto kept = [&except](QWidget *widget) {
        return std::none_of(except.cbegin(), except.cend(),
                            [widget](QWidget *over) { return over->isAncestorOf(widget); });
    };
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (kept(label))
            texts << label->text();
    }
    for (IconPushButton *button : page->findChildren<IconPushButton *>()) {
        if (kept(button))
            texts << button->text();
    }
    for (QGroupBox *group : page->findChildren<QGroupBox *>()) {
        if (kept(group))
            texts << group->title();
    }
    for (QComboBox *box : page->findChildren<QComboBox *>()) {
        if (kept(box))
            texts << entries(box);
    }
    for (QLineEdit *edit : page->findChildren<QLineEdit *>()) {
        if (kept(edit))
            texts << edit->text();
    }
    return texts;
}

#endif // TRANSLATIONCHECKS_H
