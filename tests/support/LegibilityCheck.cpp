#include "LegibilityCheck.h"

#include "widgets/ElidingComboBox.h"
#include "widgets/IconPushButton.h"
#include "widgets/WrappingLabel.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTextDocument>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

// A line edit keeps this much free on either side of its text, and the
// cursor one pixel after it (QLineEdit's own drawing).
const int kLineEditMargin = 2;
const int kCursorWidth = 1;
// Line edits with at most this many characters are probed with values of
// their full length.
const int kShortEntry = 16;

QString nameOf(const QWidget *widget)
{
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    // An unnamed widget goes by its class under the nearest named ancestor.
    QString path = QString::fromLatin1(widget->metaObject()->className());
    for (const QWidget *up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (!up->objectName().isEmpty())
            return up->objectName() + QLatin1Char('/') + path;
        if (up->parentWidget() == nullptr)
            return QString::fromLatin1(up->metaObject()->className()) + QLatin1Char('/') + path;
    }
    return path;
}

// The part of rect (in widget's coordinates) that its ancestors leave in
// sight. What a scroll area holds is brought into sight by scrolling: its
// view does not cut.
QRect inSight(const QWidget *widget, QRect rect)
{
    QPoint offset;
    for (const QWidget *w = widget; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (area && area->viewport() == parent)
            break;
        offset += w->pos();
        rect &= parent->rect().translated(-offset);
    }
    return rect;
}

// Whether a widget stacked above it (a later sibling of it or of one of its
// ancestors) hides the whole of it: what nobody can see is not measured.
bool hidden(const QWidget *widget)
{
    for (const QWidget *w = widget; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        const QRect area = widget->rect().translated(widget->mapTo(w->parentWidget(), QPoint(0, 0)));
        const QObjectList &siblings = w->parentWidget()->children();
        for (int i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
            const auto *above = qobject_cast<const QWidget *>(siblings.at(i));
            if (above && above->isVisible() && !above->isWindow() && above->geometry().contains(area))
                return true;
        }
    }
    return false;
}

// Pixels of ink that text, drawn in rect by alignment, puts above or below
// rect: the lines' block stands in rect as the style places it, and each
// glyph's ink (not the font's whole height) must stay inside.
int inkOutside(const QFontMetrics &metrics, const QString &text, Qt::Alignment alignment, const QRect &rect)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QSize block = metrics.size(0, text);
    const QRect placed = QStyle::alignedRect(Qt::LeftToRight, alignment, block, rect);
    const int firstBaseline = placed.top() + metrics.ascent();
    const int lastBaseline = firstBaseline + (lines.size() - 1) * metrics.lineSpacing();
    const int inkTop = firstBaseline + metrics.tightBoundingRect(lines.first()).top();
    const int inkBottom = lastBaseline + metrics.tightBoundingRect(lines.last()).bottom();
    return std::max(0, rect.top() - inkTop) + std::max(0, inkBottom - rect.bottom());
}

// Pixels text of width needed lacks in available, after the ancestors' cut.
int lacking(int needed, int available)
{
    return std::max(0, needed - std::max(0, available));
}

// The width and height a label's text needs, with the label's own rules.
QSize labelTextSize(const QLabel *label, const QRect &contents)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(text);
        if (label->wordWrap())
            doc.setTextWidth(contents.width());
        return QSize(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
    }
    if (label->inherits("WrappingLabel"))
        return WrappingLabel::textSize(text, label->font(), contents.width());
    const QFontMetrics metrics(label->font());
    if (label->wordWrap())
        return metrics.boundingRect(contents, int(label->alignment()) | Qt::TextWordWrap, text).size();
    return metrics.size(0, text);
}

// A label's contents less its margin and indent.
QRect labelContents(const QLabel *label)
{
    QRect r = label->contentsRect();
    const int m = label->margin();
    r.adjust(m, m, -m, -m);
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(label->font()).horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment a = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (a & Qt::AlignLeft)
            r.setLeft(r.left() + indent);
        else if (a & Qt::AlignRight)
            r.setRight(r.right() - indent);
        if (a & Qt::AlignTop)
            r.setTop(r.top() + indent);
        else if (a & Qt::AlignBottom)
            r.setBottom(r.bottom() - indent);
    }
    return r;
}

// Where a line edit draws its text.
QRect lineEditTextRect(const QLineEdit *edit)
{
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->contentsRect();
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (edit->isReadOnly())
        panel.state |= QStyle::State_ReadOnly;
    panel.features = QStyleOptionFrame::None;
    QRect r = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
    r = r.marginsRemoved(edit->textMargins());
    return r.adjusted(kLineEditMargin, 0, -kLineEditMargin, 0);
}

// A choice box's edit field, where its current text stands.
QRect comboEditField(const QComboBox *box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(box);
    opt.editable = box->isEditable();
    opt.frame = box->hasFrame();
    opt.subControls = QStyle::SC_All;
    opt.currentText = box->currentText();
    opt.iconSize = box->iconSize();
    QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
    // The label is drawn one pixel in from either end of the field.
    return field.adjusted(1, 0, -1, 0);
}

QString repeated(QChar c, int n)
{
    return n > 0 ? QString(n, c) : QString();
}

// Number-like values of up to length characters: digits, a sign, fractions
// of one to three digits, and dotted addresses.
QStringList probeValues(int length)
{
    QStringList values;
    for (int n = 1; n <= length; ++n) {
        values << repeated(QLatin1Char('9'), n) << QLatin1Char('-') + repeated(QLatin1Char('9'), n - 1);
        for (int d = 1; d <= 3 && n - d - 1 >= 1; ++d) {
            const QString fraction = QLatin1Char('.') + repeated(QLatin1Char('9'), d);
            values << repeated(QLatin1Char('9'), n - d - 1) + fraction;
            if (n - d - 2 >= 1)
                values << QLatin1Char('-') + repeated(QLatin1Char('9'), n - d - 2) + fraction;
        }
    }
    // The longest address a field shows: four three-digit groups.
    const QString group = repeated(QLatin1Char('9'), 3);
    values << QStringList {group, group, group, group}.join(QLatin1Char('.')) << QStringLiteral("65535");
    return values;
}

QString widest(const QStringList &texts, const QFontMetrics &metrics)
{
    QString out;
    int most = -1;
    for (const QString &t : texts) {
        const int w = metrics.horizontalAdvance(t);
        if (w > most) {
            most = w;
            out = t;
        }
    }
    return out;
}

QStringList spinBoxEnds(const QAbstractSpinBox *box)
{
    QLocale locale = box->locale();
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    QStringList out;
    if (const auto *spin = qobject_cast<const QSpinBox *>(box)) {
        for (int v : {spin->minimum(), spin->maximum()})
            out << spin->prefix() + locale.toString(v) + spin->suffix();
        if (!spin->specialValueText().isEmpty())
            out << spin->specialValueText();
    } else if (const auto *spin = qobject_cast<const QDoubleSpinBox *>(box)) {
        for (double v : {spin->minimum(), spin->maximum()})
            out << spin->prefix() + locale.toString(v, 'f', spin->decimals()) + spin->suffix();
        if (!spin->specialValueText().isEmpty())
            out << spin->specialValueText();
    }
    return out;
}

// Whether widget may elide its names from outside: a choice box of the
// program that shortens them, and shows the whole current one as its
// tooltip (as it does for each entry once chosen).
bool elidesWithTooltip(const QWidget *widget)
{
    const auto *box = qobject_cast<const QComboBox *>(widget);
    return box && widget->inherits("ElidingComboBox") && box->toolTip() == box->currentText();
}

} // namespace

QString CutText::toString() const
{
    return QStringLiteral("page %1: %2 \"%3\" lacks %4 px in %5")
        .arg(page, widget, QString(text).replace(QLatin1Char('\n'), QStringLiteral("\\n")))
        .arg(missing)
        .arg(direction);
}

void LegibilityCheck::setOutsideNames(const QStringList &objectNames)
{
    m_outsideNames = objectNames;
}

QString LegibilityCheck::report() const
{
    QStringList lines;
    for (const CutText &cut : m_cuts)
        lines << cut.toString();
    return lines.join(QLatin1Char('\n'));
}

void LegibilityCheck::add(QWidget *widget, const QString &page, const QString &text, int missing,
                          const QString &direction)
{
    if (missing <= 0)
        return;
    // A label or button shows one text at a time (a clock a new one each
    // second): reported once. Choice boxes and entries once per text.
    const bool oneText = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget);
    const QString key = QString::number(quintptr(widget)) + QLatin1Char('|') + (oneText ? QString() : text)
        + QLatin1Char('|') + direction;
    if (m_seen.contains(key))
        return;
    m_seen.insert(key);
    m_cuts.append({page, nameOf(widget), text, missing, direction});
}

QStringList LegibilityCheck::lineEditTexts(const QLineEdit *edit)
{
    QStringList texts;
    if (edit->echoMode() == QLineEdit::Normal)
        texts << edit->text();
    else
        texts << edit->displayText();
    // An empty entry shows its placeholder.
    if (edit->text().isEmpty())
        texts << edit->placeholderText();
    const QFontMetrics metrics(edit->font());
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(edit->parentWidget())) {
        const QStringList ends = spinBoxEnds(spin);
        if (!ends.isEmpty())
            texts << widest(ends, metrics);
        return texts;
    }
    if (edit->echoMode() != QLineEdit::Normal)
        return texts;
    const QValidator *validator = edit->validator();
    const int length = std::min(edit->maxLength(), kShortEntry);
    if (!validator && edit->maxLength() > kShortEntry)
        return texts;
    QStringList accepted;
    for (QString value : probeValues(length)) {
        if (value.size() > edit->maxLength())
            continue;
        int pos = 0;
        if (validator && validator->validate(value, pos) != QValidator::Acceptable)
            continue;
        // Without a validator only whole numbers stand for a short field.
        if (!validator && (value.contains(QLatin1Char('.')) || value.startsWith(QLatin1Char('-'))))
            continue;
        accepted << value;
    }
    if (!accepted.isEmpty())
        texts << widest(accepted, metrics);
    return texts;
}

QList<CutText> LegibilityCheck::check(QWidget *root, const QString &page)
{
    const int before = m_cuts.size();
    QList<QWidget *> widgets {root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : qAsConst(widgets)) {
        if (!w->isVisible() || hidden(w))
            continue;
        const QFontMetrics metrics(w->font());

        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty() || !label->pixmap(Qt::ReturnByValue).isNull())
                continue;
            const QRect contents = labelContents(label);
            const QRect seen = inSight(label, contents);
            const QSize needed = labelTextSize(label, contents);
            add(w, page, label->text(), lacking(needed.width(), seen.width()), QStringLiteral("width"));
            // One line or lines of their own: the ink of the glyphs counts.
            const bool plainLines = !label->wordWrap() && !Qt::mightBeRichText(label->text());
            const int below = plainLines ? inkOutside(metrics, label->text(), label->alignment(), seen)
                                         : lacking(needed.height(), seen.height());
            add(w, page, label->text(), below, QStringLiteral("height"));
        } else if (auto *button = qobject_cast<IconPushButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            const QRect seen = inSight(button, button->contentsRect());
            const QSize needed = metrics.size(0, button->text());
            add(w, page, button->text(), lacking(needed.width(), seen.width()), QStringLiteral("width"));
            add(w, page, button->text(), inkOutside(metrics, button->text(), Qt::AlignCenter, seen),
                QStringLiteral("height"));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            if (button->text().isEmpty())
                continue;
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.text = button->text();
            opt.icon = button->icon();
            opt.iconSize = button->iconSize();
            QStyle::SubElement element = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox *>(button))
                element = QStyle::SE_CheckBoxContents;
            else if (qobject_cast<QRadioButton *>(button))
                element = QStyle::SE_RadioButtonContents;
            QRect contents = button->style()->subElementRect(element, &opt, button);
            if (!button->icon().isNull())
                contents.setLeft(contents.left() + button->iconSize().width() + 4);
            const QRect seen = inSight(button, contents);
            const QSize needed = metrics.size(Qt::TextShowMnemonic, button->text());
            add(w, page, button->text(), lacking(needed.width(), seen.width()), QStringLiteral("width"));
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            if (group->title().isEmpty())
                continue;
            QStyleOptionGroupBox opt;
            opt.initFrom(group);
            opt.text = group->title();
            opt.lineWidth = 1;
            opt.midLineWidth = 0;
            opt.textAlignment = Qt::Alignment(group->alignment());
            opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            if (group->isCheckable())
                opt.subControls |= QStyle::SC_GroupBoxCheckBox;
            const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
            const QRect seen = inSight(group, title & group->rect());
            add(w, page, group->title(), lacking(metrics.horizontalAdvance(group->title()), seen.width()),
                QStringLiteral("width"));
        } else if (auto *box = qobject_cast<QComboBox *>(w)) {
            if (box->isEditable())
                continue; // its line edit is measured as one
            const QRect seen = inSight(box, comboEditField(box));
            QStringList texts {box->currentText()};
            for (int i = 0; i < box->count(); ++i)
                texts << box->itemText(i);
            // A box for outside names shows each shortened, if need be: what
            // it shows must fit, and the tooltip hold the whole name.
            auto *eliding = qobject_cast<ElidingComboBox *>(box);
            if (eliding && m_outsideNames.contains(box->objectName())) {
                const QString shown = eliding->shownText();
                add(w, page, shown, lacking(metrics.horizontalAdvance(shown), seen.width()), QStringLiteral("width"));
                if (!elidesWithTooltip(box))
                    add(w, page, box->currentText(), 1, QStringLiteral("tooltip"));
                continue;
            }
            for (const QString &text : qAsConst(texts)) {
                if (text.isEmpty())
                    continue;
                // An item not chosen may elide only if the current one would.
                add(w, page, text, lacking(metrics.horizontalAdvance(text), seen.width()), QStringLiteral("width"));
            }
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            QWidget *owner = w;
            if (auto *spin = qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                owner = spin;
            else if (auto *box = qobject_cast<QComboBox *>(edit->parentWidget()))
                owner = box;
            const QRect seen = inSight(edit, lineEditTextRect(edit));
            for (const QString &text : lineEditTexts(edit)) {
                if (text.isEmpty())
                    continue;
                add(owner, page, text, lacking(metrics.horizontalAdvance(text) + kCursorWidth, seen.width()),
                    QStringLiteral("width"));
            }
        }
    }
    return m_cuts.mid(before);
}
