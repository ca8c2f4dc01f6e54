/*
 * Refuses a name at its first forbidden or control character, then judges its stem: for "a.b.msg"
 * the stem is "a.b" and passes, for " ..msg" it is " ." and fails.
 */
#include "model/SafeFileName.h"

#include <algorithm>

bool isPlainFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    static const QString forbidden = QStringLiteral("/\\:<>\"|?*");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
    }
    // A name without a "." is all stem.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = name.left(dot < 0 ? name.size() : dot);
    return std::any_of(stem.cbegin(), stem.cend(), [](QChar c) { return c != QLatin1Char('.') && !c.isSpace(); });
}
