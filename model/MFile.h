#ifndef MFILE_H
#define MFILE_H

#include <QFile>

// The file class that records, message documents, data files and the event
// log open and close within one operation.
class MFile : public QFile
{
    Q_OBJECT
public:
    explicit MFile(QObject *parent = nullptr);
    explicit MFile(const QString &name);

    void close() override;

private:
    Q_DISABLE_COPY(MFile)
};

#endif // MFILE_H
