// A data file: its first line names it (a plain name, or "data.csv" for any
// other), the rest is its content. The data-file record checks and loads
// it, caches columns and reads values row by row, and a data-file element
// draws them.
#include "FuzzEnvironment.h"

#include "message/ComDataBaseModule.h"
#include "message/ComDatabase.h"
#include "model/SafeFileName.h"

#include <QFile>

#include <algorithm>

namespace {

const int Columns[] = {0, 1, 2, 3, 7, 40};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzEnvironment::bytes(data, size);
    const int newline = bytes.indexOf('\n');
    QString name = QString::fromUtf8(bytes.left(newline < 0 ? 0 : newline));
    if (!isPlainFileName(name))
        name = QStringLiteral("data.csv");
    const QString path = ComDatabase::dataDir() + QLatin1Char('/') + name;
    FuzzEnvironment::writeFile(path, bytes.mid(newline + 1));

    ComDatabase *db = ComDatabase::instance();
    int rows = 0;
    int columns = 0;
    db->checkFile(name, &rows, &columns);
    db->setFileName(name);
    db->loadColumn(Columns[0]);
    db->loadFile(name);
    for (int column : Columns)
        db->loadColumn(column);
    ComDataBaseModule element;
    element.setColumn(1);
    element.setCharSet(rows % 2);
    for (int row = -1; row <= std::min(rows, 40); ++row) {
        db->setCurrentRow(row);
        for (int column : Columns)
            db->value(column);
        element.image();
    }
    db->loadFile(QString());
    QFile::remove(path);
    return 0;
}
