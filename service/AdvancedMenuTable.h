#ifndef ADVANCEDMENUTABLE_H
#define ADVANCEDMENUTABLE_H

#include <QString>
#include <Qt>

// The advanced menu's summary as one rich-text string: a centred table of
// caption and value rows. The texts go in as they stand, without escaping:
// they are the program's own translated texts. In a right-to-left layout the
// document says so and each row's cells come in the reverse order.

// " <tr>", one "  <td>...</td>" cell each for the caption and the value
// (the value first for right-to-left), " </tr>".
QString advancedMenuRow(Qt::LayoutDirection direction, const QString &caption, const QString &value);

// The whole document, with the one row of caption and value.
QString advancedMenuTable(Qt::LayoutDirection direction, const QString &caption, const QString &value);

#endif // ADVANCEDMENUTABLE_H
