#ifndef FILEPICKERDIALOG_H
#define FILEPICKERDIALOG_H

#include <QFileDialog>

// The picker of the PC's files, those to send to the printer and a picture
// element's picture: Qt's own file dialog (never the desktop's, whose look
// and size the program cannot know), sized to fit the program's 800 x 480
// window, showing its files in detail. Sizes and dates read as the file
// pages write them (FileListing::localSizeText: "0.01 KB", "335.00 KB",
// "1.50 MB"; FileListing::timeText: "20261214 00:39:16"); the size, type and
// date columns take the width their texts and headers need, the name column
// the rest.
class FilePickerDialog : public QFileDialog
{
    Q_OBJECT
public:
    // The picker's outer size: the program's window less a margin.
    static constexpr int Width = 780;
    static constexpr int Height = 460;

    // What the user chooses: existing files, several at once (the file
    // page's send button) or one (the picture panel's picture).
    enum class Choice { Several, One };

    // Existing files under directory, offered through filter as QFileDialog
    // takes it ("字体文件(*.ttf *.otf)").
    FilePickerDialog(QWidget *parent, const QString &caption, const QString &directory, const QString &filter,
                     Choice choice = Choice::Several);

    // Runs the picker modally: the chosen files' full paths, none when the
    // user cancelled. The arguments of QFileDialog::getOpenFileNames.
    static QStringList openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                     const QString &filter);
    // The same for one file, as QFileDialog::getOpenFileName: its full
    // path, empty when the user cancelled.
    static QString openFileName(QWidget *parent, const QString &caption, const QString &directory,
                                const QString &filter);

private:
    Q_DISABLE_COPY(FilePickerDialog)
};

#endif // FILEPICKERDIALOG_H
