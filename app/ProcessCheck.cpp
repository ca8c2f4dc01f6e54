/*
 * Runs ps -ef to completion on each call and scans its output lines with holdsName.
 */
#include "app/ProcessCheck.h"

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QStringList>

#include <cstring>

namespace {

// name occurs in line followed by the end of the line, a blank or a line break.
bool holdsName(const QByteArray &line, const QByteArray &name)
{
    // Each later occurrence is tried too; only the character after it is checked, so
    // "/usr/bin/app" counts for "app".
    for (int at = line.indexOf(name); at >= 0; at = line.indexOf(name, at + 1)) {
        const int after = at + name.size();
        if (after == line.size() || line.at(after) == ' ' || line.at(after) == '\n')
            return true;
    }
    return false;
}

} // namespace

int isProcessRunning(const char *name)
{
    if (!name || !*name)
        return 0;
    QProcess ps;
    ps.start(QStringLiteral("ps"), {QStringLiteral("-ef")}, QIODevice::ReadOnly);
    // Waits for ps with no time limit.
    if (!ps.waitForStarted() || !ps.waitForFinished(-1))
        return -1;
    const QByteArray wanted(name, int(std::strlen(name)));
    const QList<QByteArray> lines = ps.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        // Lines holding grep are skipped wherever the word appears.
        if (!line.contains("grep") && holdsName(line, wanted))
            return 1;
    }
    return 0;
}
