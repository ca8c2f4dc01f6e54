#ifndef TESTWORKDIR_H
#define TESTWORKDIR_H

#include <QString>
#include <QTemporaryDir>

// Moves the process into a fresh, empty temporary working directory and back
// to the previous one on destruction. The program resolves "config/...",
// "userdata/..." and "icon/..." against the working directory, so a test that
// wants a clean profile directory creates one of these.
class TestWorkDir
{
public:
    TestWorkDir();
    ~TestWorkDir();

    bool isValid() const;
    QString path() const;
    // Absolute path of a file below the directory.
    QString filePath(const QString &relative) const;
    // Creates a directory (with parents) below the working directory.
    bool mkpath(const QString &relative) const;

    // Whole content of a file below the directory, or a null array when missing.
    QByteArray readFile(const QString &relative) const;
    bool writeFile(const QString &relative, const QByteArray &bytes) const;

    TestWorkDir(const TestWorkDir &) = delete;
    TestWorkDir &operator=(const TestWorkDir &) = delete;

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

#endif // TESTWORKDIR_H
