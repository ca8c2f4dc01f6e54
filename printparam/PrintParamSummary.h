#ifndef PRINTPARAMSUMMARY_H
#define PRINTPARAMSUMMARY_H

#include <QCoreApplication>

#include <array>

class DevParam;
class QGroupBox;
class QLabel;
class QWidget;

// The read-only summary of the print-parameter hub, built on the hub
// itself: one cartridge shows a twelve-row summary on the hub's backdrop,
// two cartridges a group per head over it, head 2 greyed while the printer
// prints with one head. Its words are the hub's (translation context
// PrintParamWidget).
class PrintParamSummary
{
    Q_DECLARE_TR_FUNCTIONS(PrintParamWidget)
public:
    // Sizes and greys the hub and builds both summaries on it, the one-head
    // summary showing its values until the first load.
    explicit PrintParamSummary(QWidget *hub);

    // Shows the summary for the cartridge count of the records and fills it
    // from them; a count other than 1 or 2 changes nothing.
    void load(const DevParam &records);
    // The latch row of the one-head summary, from the first cartridge record.
    void loadLatch(const DevParam &records);

private:
    // The one-head summary's values, row by row, left value first.
    enum OneHeadValue {
        InkParamValue, SourceValue, PulseValue, ModeValue, VoltageValue, EyeValue,
        TempValue, FlipHValue, IdleValue, FlipVValue, LatchValue, GreyValue, OneHeadCount
    };
    // The rows of a head group.
    enum HeadRow { ScanRow, TempRow, PulseRow, VoltageRow, IdleRow, GreyRow, LatchRow, ColumnsRow, DelayRow, HeadRowCount };

    struct HeadGroup
    {
        QGroupBox *group = nullptr;
        std::array<QLabel *, HeadRowCount> captions {};
        std::array<QLabel *, HeadRowCount> values {};
    };

    void buildOneHead(QWidget *hub);
    void buildTwoHeads(QWidget *hub);
    void fillOneHead(const DevParam &records);
    void fillHead(const DevParam &records, int head);
    void setHeadTwoGreyed(bool greyed);

    QLabel *m_oneHead = nullptr; // "oneHead_Label", the hub's backdrop
    std::array<QLabel *, OneHeadCount> m_oneHeadValues {};
    QLabel *m_twoHeads = nullptr; // "twoHeads_Label"
    std::array<HeadGroup, 2> m_heads {};
};

#endif // PRINTPARAMSUMMARY_H
