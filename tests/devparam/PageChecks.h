#ifndef PAGECHECKS_H
#define PAGECHECKS_H

// What the page tests of this folder share: finding a page's widgets by
// object name, pressing its buttons and cells as a user does, and the
// checks of its texts' fonts.

#include "widgets/IconPushButton.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPair>
#include <QTest>

#include <algorithm>

namespace PageChecks {

// A mouse click on the page's button of that object name; false when the
// page has no such button.
inline bool press(QWidget *page, const QString &name)
{
    auto *button = page->findChild<IconPushButton *>(name);
    if (!button)
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Presses the buttons in turn; false when one is missing.
inline bool compose(QWidget *page, const QStringList &names)
{
    return std::all_of(names.cbegin(), names.cend(), [page](const QString &name) { return press(page, name); });
}

// Types text into a field key by key, each key carrying its character, so
// that the field's validator judges every one (QTest::keyClicks() takes
// ASCII only).
inline void type(QWidget *field, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A mouse click on the centre of a cell.
inline void clickCell(QTableWidget *table, int row, int column)
{
    const QPoint centre = table->visualRect(table->model()->index(row, column)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
}

// The cell texts of a table, down each column first (list order).
inline QStringList cellTexts(const QTableWidget *table)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        for (int row = 0; row < table->rowCount(); ++row)
            texts << table->item(row, column)->text();
    }
    return texts;
}

// "1." + texts[0], "2." + texts[1], ..., then empty cells up to cells.
inline QStringList numbered(const QStringList &texts, int cells)
{
    QStringList out;
    for (int k = 0; k < cells; ++k)
        out << (k < texts.size() ? QString::number(k + 1) + QLatin1Char('.') + texts.at(k) : QString());
    return out;
}

// Every text the page shows in its own words: captions, button texts,
// placeholders and group titles, each with the widget that draws it.
inline QList<QPair<const QWidget *, QString>> shownTexts(QWidget *page)
{
    QList<QPair<const QWidget *, QString>> texts;
    for (const QLabel *label : page->findChildren<QLabel *>())
        texts.append({label, label->text()});
    for (const IconPushButton *button : page->findChildren<IconPushButton *>())
        texts.append({button, button->text()});
    for (const QLineEdit *edit : page->findChildren<QLineEdit *>())
        texts.append({edit, edit->placeholderText()});
    for (const QGroupBox *box : page->findChildren<QGroupBox *>())
        texts.append({box, box->title()});
    return texts;
}

inline bool isChinese(QChar c)
{
    return c.script() == QChar::Script_Han;
}

// The page's texts that hold Chinese, so that a test can tell the font
// check below saw them.
inline QStringList chineseTexts(QWidget *page)
{
    QStringList out;
    for (const auto &shown : shownTexts(page)) {
        if (std::any_of(shown.second.cbegin(), shown.second.cend(), isChinese))
            out << shown.second;
    }
    return out;
}

// Each Chinese character of the page's texts that the drawing widget's font
// (with the fonts it falls back on) cannot draw, as "object name: character".
inline QStringList uncoveredChinese(QWidget *page)
{
    QStringList missing;
    for (const auto &shown : shownTexts(page)) {
        const QFontMetrics metrics(shown.first->font());
        for (const QChar c : shown.second) {
            if (isChinese(c) && !metrics.inFont(c))
                missing << shown.first->objectName() + QStringLiteral(": ") + c;
        }
    }
    return missing;
}

} // namespace PageChecks

#endif // PAGECHECKS_H
