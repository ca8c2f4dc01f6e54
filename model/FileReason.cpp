#include "model/FileReason.h"

#include <QFileDevice>
#include <QFileInfo>

#include <cerrno>

namespace {
// The largest errno value of Linux (EHWPOISON); a text of a larger one is
// Qt's or glibc's "Unknown error N".
constexpr int kLastCode = 133;
} // namespace

QString FileReason::ofCode(int code)
{
    switch (code) {
    case 0:
        return tr("原因不明");
    case ENOSPC:
        return tr("磁盘空间不足");
    case EDQUOT:
        return tr("磁盘配额已用完");
    case EROFS:
        return tr("磁盘为只读");
    case EACCES:
    case EPERM:
        return tr("没有权限");
    case EFBIG:
        // Not "文件过大": the program's own bounds say that, with the bound.
        return tr("文件超出系统允许的大小");
    case ENAMETOOLONG:
        return tr("文件名或路径过长");
    case ENOENT:
        return tr("文件或文件夹不存在");
    case ENOTDIR:
        return tr("路径中有一项不是文件夹");
    case EISDIR:
        return tr("该名称是一个文件夹");
    case EMFILE:
    case ENFILE:
        return tr("打开的文件过多");
    case EIO:
        return tr("磁盘读写出错");
    case EBUSY:
    case ETXTBSY:
        return tr("文件正被占用");
    default:
        return tr("系统错误 (%1)").arg(qt_error_string(code));
    }
}

int FileReason::codeOfText(const QString &text)
{
    if (text.isEmpty())
        return 0;
    for (int code = 1; code <= kLastCode; ++code) {
        if (qt_error_string(code) == text)
            return code;
    }
    return 0;
}

QString FileReason::of(const QIODevice &device, int code)
{
    // Qt's file engines keep qt_error_string(errno) of the call that failed.
    const QString said = device.errorString();
    if (const int saidCode = codeOfText(said))
        return ofCode(saidCode);
    const auto *file = qobject_cast<const QFileDevice *>(&device);
    // Qt refuses to open a folder in words of its own, after calls that
    // leave errno as they found it.
    if (file && !file->fileName().isEmpty() && QFileInfo(file->fileName()).isDir())
        return ofCode(EISDIR);
    if (code != 0 || !file || file->error() == QFileDevice::NoError)
        return ofCode(code);
    return tr("系统错误 (%1)").arg(said);
}

QString FileReason::notWritten(const QString &path, const QString &reason)
{
    return tr("无法写入文件 %1: %2").arg(path, reason);
}

QString FileReason::notRead(const QString &path, const QString &reason)
{
    return tr("无法读取文件 %1: %2").arg(path, reason);
}

QString FileReason::folderNotMade(const QString &path, const QString &reason)
{
    return tr("无法创建文件夹 %1: %2").arg(path, reason);
}
