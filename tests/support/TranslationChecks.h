#ifndef TRANSLATIONCHECKS_H
#define TRANSLATIONCHECKS_H

#include "PageFixture.h"
#include "app/IconPushButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTranslator>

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

// Every text a widget of the page shows.
inline QStringList shownTexts(QWidget *page)
{
    QStringList texts;
    for (QLabel *label : page->findChildren<QLabel *>())
        texts << label->text();
    for (IconPushButton *button : page->findChildren<IconPushButton *>())
        texts << button->text();
    for (QGroupBox *group : page->findChildren<QGroupBox *>())
        texts << group->title();
    for (QComboBox *box : page->findChildren<QComboBox *>())
        texts << entries(box);
    for (QLineEdit *edit : page->findChildren<QLineEdit *>())
        texts << edit->text();
    return texts;
}

#endif // TRANSLATIONCHECKS_H
