#ifndef CHOICEROWS_H
#define CHOICEROWS_H

#include <QStringList>

class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;

// The layout of the flip pages: rows of a caption and a 120-pixel choice
// box, centred on the page above the button row.
class ChoiceRows
{
public:
    ChoiceRows() = delete;

    struct Row
    {
        QLabel *label = nullptr;
        QComboBox *box = nullptr;
    };

    // The grid on the page for rowCount rows: rows 0 and rowCount + 1 and
    // columns 0, 3 and 6 take the free space; margins 40, 0, 40, 60;
    // spacing 20.
    static QGridLayout *grid(QWidget *page, int rowCount);
    // Grid row `row` (from 1): the caption in column 1, the box with the
    // entries in column 2, named name + "_Label" and name + "_ComboBox".
    static Row addRow(QGridLayout *grid, int row, const QString &caption, const QString &name,
                      const QStringList &entries);
};

#endif // CHOICEROWS_H
