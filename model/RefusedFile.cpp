/*
 * Moves a refused file aside under its name plus ".bad", then logs one event whose wording depends
 * on whether that move worked; a failed move also goes to the warning log.
 */
#include "model/RefusedFile.h"

#include "model/EventLog.h"
#include "model/WholeFile.h"

#include <QDebug>
#include <QFileInfo>

namespace {
const QString kKeptSuffix = QStringLiteral(".bad");
} // namespace

QString RefusedFile::keptPath(const QString &path)
{
    return path + kKeptSuffix;
}

bool RefusedFile::keep(const QString &path, const QString &what, const QString &holding, const QString &detail)
{
    const QString name = QFileInfo(path).fileName();
    QString why;
    const bool moved = WholeFile::moveOver(path, keptPath(path), &why);
    // With path "/p/a.json", what "damaged" and holding "the defaults hold", a moved file logs
    // "a.json damaged: the defaults hold; the damaged file is kept as a.json.bad".
    QString event = name + QLatin1Char(' ') + what + QStringLiteral(": ") + holding;
    if (moved)
        event += QStringLiteral("; the ") + what + QStringLiteral(" file is kept as ") + name + kKeptSuffix;
    else
        event += QStringLiteral("; the file is left as it is, as it cannot be kept as ") + name + kKeptSuffix
                 + QStringLiteral(": ") + why;
    if (!detail.isEmpty())
        event += QStringLiteral(" (") + detail + QLatin1Char(')');
    if (!moved)
        qWarning().noquote() << path << "could not be kept aside:" << why;
    appendEventLog(event);
    return moved;
}
