#ifndef COMBARCODEDATABASEPART_H
#define COMBARCODEDATABASEPART_H

#include "message/ComBarCodePart.h"

// One column of the data file at its current row (ComDatabase), empty for
// column -1, a column the file lacks or a row past its end. Setting or
// reading the column loads it into the data-file record's cache.
class ComBarCodeDatabasePart : public ComBarCodePart
{
    Q_OBJECT
public:
    explicit ComBarCodeDatabasePart(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("DatabasePart"); }
    // The base's members plus "column".
    QJsonObject toJson(bool all) override;
    // The base's members and "column", then loads the column into the
    // cache whether or not it changed.
    bool fromJson(const QJsonObject &obj) override;

    QString text() const override;
    int type() const override { return DatabaseType; }
    // The characters of text().
    int length() const override { return text().size(); }

    int column() const { return m_column; } // "column", 0 = first field, -1 none

    // Stores a different column, sets the changed flag, loads the column
    // into the cache and emits lengthChanged().
    void setColumn(int column);

private:
    Q_DISABLE_COPY(ComBarCodeDatabasePart)

    int m_column = -1;
};

#endif // COMBARCODEDATABASEPART_H
