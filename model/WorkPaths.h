#ifndef WORKPATHS_H
#define WORKPATHS_H

#include <QString>

// Where the program keeps its files. Every path is relative to the working
// directory, so a process (or a test) that moves into another directory finds
// its files there. One set for the whole process: whoever reads or writes one
// of these files asks current(); a default-made set is the program's layout.
struct WorkPaths
{
    QString profileDir = QStringLiteral("config/profile");      // one JSON file per record
    QString mesgDir = QStringLiteral("config/mesg");            // message files (".msg")
    QString pictureDir = QStringLiteral("config/picture");      // pictures of picture elements and logos
    QString dataFileDir = QStringLiteral("./config/datafile");  // data files of data-file elements
    QString fontDir = QStringLiteral("userdata/fonts");         // fonts fetched from the printer
    QString reportDir = QStringLiteral("config/report");        // reports fetched from the printer
    QString eventLogFile = QStringLiteral("config/EventLog.log"); // the local event log
    QString iconDir = QStringLiteral("icon");                    // start logo, window icon, window title
    QString languageDir = QStringLiteral("./config/Language");  // Language.json and the translations

    static const WorkPaths &current();
    static void setCurrent(const WorkPaths &paths);
};

#endif // WORKPATHS_H
