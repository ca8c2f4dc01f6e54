#ifndef COMDATABASEMODULE_H
#define COMDATABASEMODULE_H

#include "message/ComVarTextModule.h"

// The data-file element (mtype 7): the value of one column of the data file
// (ComDatabase) in the printer's current row. Choosing or reading a column
// puts it into the data file's column cache, so text() is a lookup; the text
// is read at every text(), so a new row shows at the next render.
class ComDataBaseModule : public ComVarTextModule
{
    Q_OBJECT
public:
    explicit ComDataBaseModule(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("DatabaseModule"); }
    // The variable-text members plus "column", always.
    QJsonObject toJson(bool all) override;
    // The variable-text members, then "column"; then loads the column into
    // the cache whether or not it changed, since the cache may have been
    // emptied since. Sets no flag.
    bool fromJson(const QJsonObject &obj) override;
    ModuleType mtype() const override { return DatabaseType; }
    // The column's text in the current row; empty when the column is not
    // in the data file or the row is past its end.
    QString text() const override;

    int column() const { return m_column; } // "column", 0 = first field, -1 none
    // Stores a different column, sets the changed flag and loads the column.
    void setColumn(int column);

private:
    Q_DISABLE_COPY(ComDataBaseModule)

    int m_column = -1;
};

#endif // COMDATABASEMODULE_H
