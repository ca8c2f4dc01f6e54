#ifndef FILEFETCHER_H
#define FILEFETCHER_H

#include <QString>
#include <QStringList>

#include <functional>

// Fetches the named files from the printer at printerIp (its address as text)
// over the file-transfer connection and stores each one in the host's
// directory for its extension; reportMode 0 stores message files as messages,
// not as reports. The call lasts until the user closes the fetch dialog
// (with "完成" once every file is in, or with "取消"), not merely until the
// files are in, and reports nothing back: a failed fetch is simply tried
// again the next time the printer reports the files and they are still
// missing.
//
// This is the one place where the file list reaches the file-transfer dialog:
// whoever owns the windows installs a fetcher that runs the dialog modally.
using FileFetcher = std::function<void(const QString &printerIp, const QStringList &names, int reportMode)>;

#endif // FILEFETCHER_H
