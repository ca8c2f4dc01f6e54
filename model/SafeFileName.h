#ifndef SAFEFILENAME_H
#define SAFEFILENAME_H

#include <QString>

// True when name can only mean a file directly inside the directory it is
// joined to, on this system and on the printer's: not empty, not "." or "..",
// no "/" or "\", no ":" (drive letters, alternate streams) and none of the
// other characters Windows forbids in a name (< > " | ? *), and no control
// characters. Its stem, the part before the last ".", must hold something
// besides white space and dots: ".msg" and "..msg" would be hidden files,
// " .msg" a file no one can tell by its name. Chinese and other non-ASCII names are plain
// names. Every name that comes from outside (the printer, profile files,
// message files, the user) is checked with this before a path is built from
// it.
bool isPlainFileName(const QString &name);

#endif // SAFEFILENAME_H
