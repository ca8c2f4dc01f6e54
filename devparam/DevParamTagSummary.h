#ifndef DEVPARAMTAGSUMMARY_H
#define DEVPARAMTAGSUMMARY_H

#include <QString>
#include <QWidget>

#include <array>

class DevParam;
class QGroupBox;
class QLabel;

// The chip data of the printer's ink cartridges, as the device-parameter
// hub shows it above its buttons (780 x 360 at (10, 0) of the hub). One
// cartridge shows as a centred rich-text table ("tagTable_Label"), two as
// two framed boxes side by side ("tagBoxes_Label"); the second box is greyed
// while the two heads are not joined. A cartridge without valid data, or
// without a tag record, shows "---" in every value.
//
// It reads the records afresh on every load() and keeps none (they are
// rebuilt when the printer model changes). It is a part of the hub, not a
// page: the hub loads it. The values the printer sends are
// shown as text: a cartridge model such as "A<B" is never read as markup.
// Its words are the hub's (translation context DevParamWidget).
class DevParamTagSummary : public QWidget
{
    Q_OBJECT
public:
    explicit DevParamTagSummary(QWidget *hub);

    // Reloads the chip data and shows the view for the cartridge count
    // (DevMisc::inkBoxCount(): 1 the table, 2 the boxes; another number
    // changes nothing).
    void load(const DevParam &records);

private:
    static constexpr int Cartridges = 2;
    // The rows of a box, top to bottom.
    enum BoxRow { TypeRow, VoltageRow, PulseWidthRow, BatchRow, InstalledRow, CapacityRow, MarginRow, BoxRows };
    // The rows of the table, top to bottom.
    enum TableRow { TypeCell, InkCell, CapacityCell, MarginCell, ShelfLifeCell, InstalledCell, VoltageCell,
                    PulseWidthCell, TableRows };

    struct Box
    {
        QGroupBox *group = nullptr;
        std::array<QLabel *, BoxRows> captions {};
        std::array<QLabel *, BoxRows> values {};
    };

    void buildBoxes();
    // The table from its value texts, as shown (escaped here).
    void loadTable(const std::array<QString, TableRows> &values);
    void loadBox(const DevParam &records, int box);
    void styleSecondBox(bool joined);

    QLabel *m_table = nullptr;
    QLabel *m_boxes = nullptr;
    std::array<Box, Cartridges> m_box {};

    Q_DISABLE_COPY(DevParamTagSummary)
};

#endif // DEVPARAMTAGSUMMARY_H
