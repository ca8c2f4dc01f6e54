/*
 * The constructors pass straight to QFile's, and close() only calls QFile::close().
 */
#include "model/MFile.h"

MFile::MFile(QObject *parent)
    : QFile(parent)
{
}

MFile::MFile(const QString &name)
    : QFile(name)
{
}

void MFile::close()
{
    QFile::close();
}
