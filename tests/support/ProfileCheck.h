#ifndef PROFILECHECK_H
#define PROFILECHECK_H

#include <QJsonObject>
#include <QStringList>

class ComJsonFile;
class SignalLog;

// Reading, writing and checking the profile files of records in the
// profile directory below the current working directory.
namespace ProfileCheck {

// The whole content of <name>.json as an object; {} when the file is
// missing or not a JSON object.
QJsonObject read(const QString &name);
// The record's own member of <name>.json; {} when missing.
QJsonObject member(const QString &name);
bool exists(const QString &name);
void remove(const QString &name);
// Writes {"<name>": member}.
bool write(const QString &name, const QJsonObject &member);
// base with every member of delta put over it.
QJsonObject merged(QJsonObject base, const QJsonObject &delta);

// One row of a reply table: removes the record's profile file, clears the
// log, applies reply through receive() and checks the return value, the
// logged signals in order, and the profile file: absent when nothing
// changed, otherwise exactly {"<name>": file}. The record's own receiveSlot()
// is connected before any log, so the signals it emits are logged before
// the log's own "receiveSignals" entry.
void checkReceive(ComJsonFile &record, SignalLog &log, const QJsonObject &reply,
                  bool result, const QStringList &signalNames, const QJsonObject &file);

} // namespace ProfileCheck

#endif // PROFILECHECK_H
