#ifndef COMPRINTMAP_H
#define COMPRINTMAP_H

#include "model/ComJsonFile.h"

// The print geometry that the printer reports, record "PrintMap", and the two
// rules that size the editing sheet from the printer model. Starts from the
// defaults on every start: the profile file is written after a reported
// change and never read.
class ComPrintMap : public ComJsonFile
{
    Q_OBJECT
public:
    explicit ComPrintMap(QObject *parent = nullptr);

    QString name() const override;
    // "height", "width", "dot". A height of zero or less is ignored (no
    // change, no flag).
    bool fromJson(const QJsonObject &obj) override;
    // Empty: the reported values are never written.
    QJsonObject toJson(bool all) override;
    void setAllChanged(bool on) override;
    void setAllUpdated(bool on) override;

    int width() const { return m_width.value; }
    int height() const { return m_height.value; }
    int dot() const { return m_dot.value; }

    // Largest message width in dots for a printer model (Misc "model") and a
    // vertical resolution code (Encoder): 12800 for model 1, 6400 for
    // model 3; model 2 and every unknown model start from 6400 and 12800 and
    // are doubled unless the code is 0 or 2.
    static int maxSheetWidth(int model, int yDpi);
    // Sheet height in dots: 300 for models 0 and 1, else 600.
    static int sheetHeight(int model);
    // The largest of each over every model and resolution code: nothing
    // larger can be printed on any printer.
    static constexpr int LargestSheetWidth = 25600;
    static constexpr int LargestSheetHeight = 600;

protected:
    IntField m_width {6400}; // "width": printable width, dots
    IntField m_height {150}; // "height": printable height, dots; the canvas scale divides by it
    IntField m_dot {0};      // "dot": ink dots of the loaded message

private:
    auto fields();

    Q_DISABLE_COPY(ComPrintMap)
};

#endif // COMPRINTMAP_H
