#include "model/ComPrintMap.h"

#include "model/RecordFields.h"

ComPrintMap::ComPrintMap(QObject *parent)
    : ComJsonFile(parent)
{
}

QString ComPrintMap::name() const
{
    return QStringLiteral("PrintMap");
}

void ComPrintMap::setAllChanged(bool on)
{
    RecordFields::setChanged(on, m_width, m_height, m_dot);
}

void ComPrintMap::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, m_width, m_height, m_dot);
}

int ComPrintMap::maxSheetWidth(int model, int yDpi)
{
    struct BaseWidth
    {
        int width;
        bool fixed; // independent of the vertical resolution
    };
    // Models 1 to 3; any other model has 12800, not fixed.
    static const BaseWidth kModels[] = {{12800, true}, {6400, false}, {6400, true}};

    BaseWidth base {12800, false};
    if (model >= 1 && model <= 3)
        base = kModels[model - 1];
    if (base.fixed || (yDpi & ~2) == 0)
        return base.width;
    return base.width * 2;
}

int ComPrintMap::sheetHeight(int model)
{
    // Compared unsigned, so a negative model counts as a large one.
    return static_cast<unsigned>(model) <= 1u ? 300 : 600;
}
