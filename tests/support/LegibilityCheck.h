#ifndef LEGIBILITYCHECK_H
#define LEGIBILITYCHECK_H

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// One text a widget cannot show whole: where, which widget, the text, and
// how many pixels it lacks across (or, for "height", down).
struct CutText
{
    QString page;
    QString widget; // object name, or class and the named ancestor
    QString text;
    int missing = 0;
    QString direction; // "width", "height", or "tooltip" for a name shortened without it

    QString toString() const;
};

// Measures every text on show below a widget as the widget itself draws it:
// with its own font and style, in its own contents rectangle (a label's
// contents less its margin and indent, a button's contents element, a choice
// box's edit field, a line edit's text area), cut further by every ancestor
// the widget sticks out of.
//
// Labels, image buttons, push buttons, check and radio buttons, group box
// titles and choice boxes (the current text and every item, which the box
// shows once chosen) are measured as they stand. A line edit is measured with
// its text and with the widest value it accepts: for a spin box the ends of
// its range with prefix and suffix; otherwise, when its validator or a short
// maximum length bounds it, the widest of a set of number-like values
// (digits, signs, fractions, addresses) its validator finds acceptable.
//
// Choice boxes whose texts come from outside (names of files and fonts on
// the printer), named by setOutsideNames(), may instead shorten them: such a
// box must be an ElidingComboBox, what it shows must fit and its tooltip
// hold the whole current name (a cut of "1 px in tooltip" otherwise).
class LegibilityCheck
{
public:
    // Object names of widgets whose texts come from outside.
    void setOutsideNames(const QStringList &objectNames);

    // Cuts on show below root (root included), the page named page. A widget
    // reported once (same widget, same text) is not reported again.
    QList<CutText> check(QWidget *root, const QString &page);
    // Every cut reported so far.
    const QList<CutText> &cuts() const { return m_cuts; }
    // One line per cut, for a failure message.
    QString report() const;

    // The texts a line edit is measured with: its own and the widest value
    // it accepts, if any.
    static QStringList lineEditTexts(const QLineEdit *edit);

private:
    void add(QWidget *widget, const QString &page, const QString &text, int missing, const QString &direction);

    QStringList m_outsideNames;
    QSet<QString> m_seen;
    QList<CutText> m_cuts;
};

#endif // LEGIBILITYCHECK_H
