#ifndef FONTREGISTRY_H
#define FONTREGISTRY_H

#include <QString>
#include <QStringList>

// The user's font files as Qt's application fonts: what text elements and
// barcode lines are drawn with on the sheet, in the ink count and by the
// render service, and the families the text and barcode panels offer. Qt
// keeps one font database per process, and so this keeps one registry.
//
// The main window loads the font folder ("userdata/fonts") before the first
// message is drawn, and again whenever new fonts may have come: the
// printer's font list changed, a fetch returned, a panel that offers
// families opens.
class FontRegistry
{
public:
    // Brings the registered fonts in line with the font files (the font
    // extensions of FileKinds) directly in dir: when any file came, went or
    // changed (size or time) since the last load, every file is registered
    // anew and Qt forgets the stand-ins it chose for families it did not
    // know. Nothing is read when nothing changed. A file Qt cannot
    // read as a font adds no family. A folder that does not exist holds no
    // fonts. True when families() changed.
    static bool load(const QString &dir);
    // load() of the program's font folder (WorkPaths::current().fontDir).
    static bool loadUserFonts();

    // The families of the registered files, in file name order, each once.
    static QStringList families();
    // A number that changes whenever the fonts were registered anew: a
    // family may then be drawn in another font, and what was measured in it
    // before is measured again. Any thread.
    static int generation();
};

#endif // FONTREGISTRY_H
