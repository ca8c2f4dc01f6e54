#include "model/ComPrintMap.h"

#include "model/RecordFields.h"

ComPrintMap::ComPrintMap(QObject *parent)
    : ComJsonFile(parent)
{
}

// The reported geometry, in the order fromJson applies it. A height of zero
// or less is not a printable height: the canvas scale divides by it.
auto ComPrintMap::fields()
{
    using namespace RecordFields;
    return std::make_tuple(
        reply("height", m_height, Positive()),
        reply("width", m_width),
        reply("dot", m_dot));
}

QString ComPrintMap::name() const
{
    return QStringLiteral("PrintMap");
}

bool ComPrintMap::fromJson(const QJsonObject &obj)
{
    return RecordFields::read(obj, fields());
}

QJsonObject ComPrintMap::toJson(bool all)
{
    return RecordFields::write(all, fields());
}

void ComPrintMap::setAllChanged(bool on)
{
    RecordFields::setChanged(on, fields());
}

void ComPrintMap::setAllUpdated(bool on)
{
    RecordFields::setUpdated(on, fields());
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
