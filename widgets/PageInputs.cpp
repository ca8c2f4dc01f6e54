/*
 * Helpers show whether an input applies and format field numbers. Each setOpen overload uses the
 * switch its type has: a colour style sheet for labels, the editable flag for VirLineEdit, and
 * setEnabled for everything else. The overload is chosen by the pointer's static type, so a
 * VirLineEdit passed as a QWidget pointer is disabled rather than made read-only.
 */
#include "widgets/PageInputs.h"

#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QLabel>

#include <cmath>
#include <limits>

QString PageInputs::labelStyleSheet(bool open)
{
    return QStringLiteral("QLabel {color: rgb(") + (open ? QStringLiteral("0,0,0") : QStringLiteral("210, 210, 210"))
        + QStringLiteral(");}");
}

void PageInputs::setOpen(QLabel *label, bool open)
{
    label->setStyleSheet(labelStyleSheet(open));
}

void PageInputs::setOpen(VirLineEdit *edit, bool open)
{
    edit->setEditable(open);
}

void PageInputs::setOpen(IconPushButton *button, bool open)
{
    button->setEnabled(open);
}

void PageInputs::setOpen(QWidget *control, bool open)
{
    control->setEnabled(open);
}

QString PageInputs::numberText(double value)
{
    // Format 'g' with precision 6 drops trailing zeros, so 10.0 becomes "10" and 1234567 becomes
    // "1.23457e+06".
    return QString::number(value, 'g', 6);
}

QString PageInputs::nonNegativeText(const QString &text)
{
    const float value = text.toFloat();
    // value > 0 is false for negatives, -0 and NaN, all of which give "0"; toFloat also returns 0
    // for text that is not a number. "2.50" becomes "2.5".
    return numberText(value > 0 ? double(value) : 0.0);
}

void PageInputs::showNonNegative(QLineEdit *edit)
{
    if (edit)
        edit->setText(nonNegativeText(edit->text()));
}

std::optional<float> PageInputs::singlePrecision(double value)
{
    // The magnitude test catches values a float cannot hold, e.g. 1e39, as well as infinities and
    // NaN, before the cast.
    if (!std::isfinite(value) || std::fabs(value) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(value);
}
