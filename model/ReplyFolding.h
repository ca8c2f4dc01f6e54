#ifndef REPLYFOLDING_H
#define REPLYFOLDING_H

#include "model/ReplyQueue.h"

#include <QJsonObject>
#include <QSet>
#include <QString>

#include <functional>

// The record hub's rules for replies that wait to be applied (ReplyQueue):
// when a newer reply may be taken together with the one waiting just before
// it, and what of an earlier one a newer reply makes void. Taken together,
// the one reply does what applying both in turn would leave: every record
// ends with the values it would end with, and nothing the records do once
// for every arrival is lost or comes in another order.
//
// A reply holds what changed since the last one, so two replies are taken
// together member by member and key by key:
//
// - a value the records store as it comes (a number, a text, a switch) is
//   the newer reply's where the newer one holds the key and its record would
//   take it: a text TextMarks refuses, a number beyond an int, a size of
//   zero or less where only a size above zero is taken, or a value of
//   another JSON type than the older one's would be refused or is of a kind
//   the rules cannot tell, and the older value stands or nothing is taken
//   together;
// - a list or object that a record reads with rules of its own is taken
//   together only when both replies hold the same one, or one of them none:
//   the file lists, which a reply replaces whole, the group, replaced by a
//   non-empty list, the font families, which a reply without them empties,
//   and the counters, taken together counter by counter, have rules of
//   their own;
// - what the records do for every arrival: a printer event ("EL2U"), a
//   warning or error list that may log new codes ("DevState"), a message the
//   printer sends ("Mesg", written as its file and opened): two replies that
//   both carry such things are not taken together, so that each happens
//   once, in the order it came;
// - the printer model ("Misc" "model") replaces the cartridge records that
//   the members after it reach: a newer reply that carries it is taken
//   together only with one that carries the same model;
// - members no record bears are dropped, as the hub ignores them.
//
// A message ("Mesg") is written to its file and opened: a newer one of the
// same plain file name writes that file again and opens in its place, so it
// makes every earlier one of that name void, wherever it waits.
class ReplyFolding
{
public:
    // memberNames: every member a record bears or may come to bear (the
    // cartridge records of every model). Without any, nothing is folded.
    explicit ReplyFolding(QSet<QString> memberNames);

    // The rules for a link's queue, with the member names asked anew for
    // each reply.
    static ReplyQueue::Rules queueRules(std::function<QSet<QString>()> memberNames);

    // Folds newer into older (the reply waiting just before it); false
    // leaves older as it was, and the two are applied in turn.
    bool fold(QJsonObject &older, const QJsonObject &newer) const;
    // Drops from older, a reply waiting anywhere before newer, the members
    // newer makes void whatever waits between them.
    void dropVoided(QJsonObject &older, const QJsonObject &newer) const;

private:
    bool foldMember(const QString &name, QJsonObject &older, const QJsonObject &newer) const;

    QSet<QString> m_memberNames;
};

#endif // REPLYFOLDING_H
