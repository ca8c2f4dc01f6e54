#ifndef LOGGING_H
#define LOGGING_H

#include <QLoggingCategory>

// The debug traces of the program's files: profile files, message files and
// data files. Filter them with the rule "markhost.files.debug=false" (for
// instance in QT_LOGGING_RULES).
Q_DECLARE_LOGGING_CATEGORY(lcFiles)

#endif // LOGGING_H
