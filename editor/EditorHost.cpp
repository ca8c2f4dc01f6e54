/*
 * Keeps the one installed host in a static pointer, set by construction and cleared by
 * destruction, and answers the sheet's extent from it or from printer model 0.
 */
#include "editor/EditorHost.h"

#include "model/ComPrintMap.h"

EditorHost *EditorHost::s_current = nullptr;

EditorHost::EditorHost()
{
    s_current = this;
}

EditorHost::~EditorHost()
{
    // A newer host may have replaced this one; only the host still installed clears the pointer,
    // so the newer one stays.
    if (s_current == this)
        s_current = nullptr;
}

EditorHost *EditorHost::current()
{
    return s_current;
}

int EditorHost::sheetWidthDots()
{
    return s_current ? s_current->maxSheetWidth() : ComPrintMap::maxSheetWidth(0, 3);
}

int EditorHost::sheetHeightDots()
{
    return s_current ? s_current->sheetHeight() : ComPrintMap::sheetHeight(0);
}
