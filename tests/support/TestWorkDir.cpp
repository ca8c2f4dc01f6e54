/*
 * Moves the process into a fresh temporary directory for the object's lifetime and back to the
 * directory it found on destruction. Every file helper resolves relative names against that
 * temporary directory.
 */
#include "TestWorkDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestWorkDir::TestWorkDir()
    : m_previous(QDir::currentPath())
{
    if (m_dir.isValid())
        QDir::setCurrent(m_dir.path());
}

TestWorkDir::~TestWorkDir()
{
    QDir::setCurrent(m_previous);
}

bool TestWorkDir::isValid() const
{
    // The current path is compared with the canonical form of the temporary path, so a temporary
    // location reached through a symbolic link still counts as entered. A directory that failed to
    // be created, or a failed switch, gives false.
    return m_dir.isValid() && QDir::currentPath() == QDir(m_dir.path()).canonicalPath();
}

QString TestWorkDir::path() const
{
    return m_dir.path();
}

QString TestWorkDir::filePath(const QString &relative) const
{
    return m_dir.filePath(relative);
}

bool TestWorkDir::mkpath(const QString &relative) const
{
    return QDir(m_dir.path()).mkpath(relative);
}

QByteArray TestWorkDir::readFile(const QString &relative) const
{
    QFile f(filePath(relative));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

bool TestWorkDir::writeFile(const QString &relative, const QByteArray &bytes) const
{
    const QString p = filePath(relative);
    // Parents are made first so nested names such as "config/x" can be written; if this fails, the
    // open below fails too and false is returned.
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}
