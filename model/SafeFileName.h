#ifndef SAFEFILENAME_H
#define SAFEFILENAME_H

#include <QString>

// True when name can only mean a file directly inside the directory it is
// joined to: not empty, no "/" or "\" anywhere, not "." or "..", and not an
// absolute path. Names that come from outside (the printer, profile files,
// message files) are checked with this before a path is built from them.
bool isPlainFileName(const QString &name);

#endif // SAFEFILENAME_H
