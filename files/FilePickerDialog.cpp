#include "files/FilePickerDialog.h"

#include "files/FileListing.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

namespace {

// The detail view's columns, as QFileSystemModel numbers them.
enum Column { NameColumn = 0, SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

// The dialog's files with each file's size and last change written as the
// file pages write them (Qt's model writes the date in the system's locale,
// "14 Dec 2026 00:39:16" where that is English); a folder has no size.
class FileTexts : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole && (index.column() == SizeColumn || index.column() == DateColumn)) {
            const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
            const QModelIndex source = mapToSource(index);
            if (files && source.isValid()) {
                if (index.column() == DateColumn)
                    return FileListing::timeText(files->lastModified(source));
                if (!files->isDir(source))
                    return FileListing::localSizeText(files->size(source));
            }
        }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

FilePickerDialog::FilePickerDialog(QWidget *parent, const QString &caption, const QString &directory,
                                   const QString &filter, Choice choice)
    : QFileDialog(parent, caption, directory, filter)
{
    // Set before any other option: it makes Qt's own widgets.
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(choice == Choice::One ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
    setViewMode(QFileDialog::Detail);
    setProxyModel(new FileTexts(this));
    resize(Width, Height);

    // The following is set after the dialog restored its header and its
    // places' width as the user last left them.

    // The places on the left ("计算机", the home folder) as wide as their
    // names, the files the rest.
    auto *splitter = findChild<QSplitter *>(QStringLiteral("splitter"));
    auto *places = findChild<QListView *>(QStringLiteral("sidebar"));
    if (splitter && places && splitter->count() == 2) {
        const int needed = static_cast<QAbstractItemView *>(places)->sizeHintForColumn(0) + 2 * places->frameWidth()
            + places->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        splitter->setSizes({needed, Width - needed});
    }

    // Made with the dialog's widgets; the dialog has only the one.
    auto *view = findChild<QTreeView *>();
    if (!view)
        return;
    QHeaderView *header = view->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    for (const int column : {SizeColumn, TypeColumn, DateColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

QStringList FilePickerDialog::openFileNames(QWidget *parent, const QString &caption, const QString &directory,
                                            const QString &filter)
{
    FilePickerDialog dialog(parent, caption, directory, filter);
    if (dialog.exec() != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

QString FilePickerDialog::openFileName(QWidget *parent, const QString &caption, const QString &directory,
                                       const QString &filter)
{
    FilePickerDialog dialog(parent, caption, directory, filter, Choice::One);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}
