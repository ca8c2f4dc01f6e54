#ifndef FORMATCOMPOSITION_H
#define FORMATCOMPOSITION_H

#include <QList>
#include <QString>
#include <QStringList>

// A date or time format being composed on a format page, one button press
// at a time. A format is a list of codes: ComDateTimeCode's token ids and the
// character codes of separators. Any code may repeat and there is no limit
// on the length; a format of separators only is a format too.
class FormatComposition
{
public:
    void append(int code);
    // The last code goes; an empty composition stays empty.
    void removeLast();
    // What takeInto() did.
    enum class Take {
        Nothing,  // nothing composed
        Joined,   // the composition joined the list and was emptied
        ListFull, // no room: the list and the composition are as they were
    };
    // Adding to the list of formats: the composition joins formats when it
    // holds a code and formats has fewer than capacity entries (a list that
    // is already longer, as the printer may send one, takes nothing). A
    // composition that finds no room is kept, to be added once a format has
    // gone.
    Take takeInto(QList<QList<int>> &formats, int capacity);
    void clear();

    bool isEmpty() const;
    const QList<int> &codes() const;
    // As the pages show it: ComDateTimeCode::formatToString().
    QString text() const;

    // The display texts of formats, in order.
    static QStringList texts(const QList<QList<int>> &formats);

private:
    QList<int> m_codes;
};

#endif // FORMATCOMPOSITION_H
