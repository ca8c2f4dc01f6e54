/*
 * Catches every Show event in the application to drive modal dialogs from a queue of steps filled
 * by onNext(). When a modal QDialog that is not a MessageBox shows, its class name is recorded.
 * The next step is then scheduled with a zero timer, so it runs inside the dialog's own loop. A
 * missing step, or a dialog the step leaves open, fails the test and rejects the dialog. The
 * destructor removes the filter and reports steps left over.
 */
#include "ModalDialogWatcher.h"

#include <QLabel>
#include <QTreeWidget>

#include <algorithm>

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>

ModalDialogWatcher::ModalDialogWatcher()
{
    // A filter on the application sees events of every object, so dialogs are caught wherever they
    // are made.
    qApp->installEventFilter(this);
}

ModalDialogWatcher::~ModalDialogWatcher()
{
    qApp->removeEventFilter(this);
    // Leftover steps are reported only when the test has not failed already.
    if (!m_steps.isEmpty() && !QTest::currentTestFailed()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 dialog step(s) never used").arg(m_steps.size())), __FILE__,
                     __LINE__);
    }
}

void ModalDialogWatcher::onNext(Step step)
{
    m_steps.enqueue(std::move(step));
}

QStringList ModalDialogWatcher::shown() const
{
    return m_shown;
}

int ModalDialogWatcher::pending() const
{
    return m_steps.size();
}

bool ModalDialogWatcher::showsText(const QDialog *dialog, const QString &start)
{
    const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
    if (std::any_of(labels.cbegin(), labels.cend(),
                    [&start](const QLabel *label) { return label->text().startsWith(start); }))
        return true;
    // A list's rows, their columns side by side.
    for (const QTreeWidget *list : dialog->findChildren<QTreeWidget *>()) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = list->topLevelItem(i);
            QStringList columns;
            for (int column = 0; column < item->columnCount(); ++column)
                columns.append(item->text(column));
            // Columns are joined by a space, so "Name 12" matches a row whose columns are "Name"
            // and "12". Only top-level rows are searched.
            if (columns.join(QLatin1Char(' ')).startsWith(start))
                return true;
        }
    }
    return false;
}

void ModalDialogWatcher::pressButton(QDialog *dialog)
{
    auto *button = dialog->findChild<IconPushButton *>();
    if (!button) {
        QTest::qFail("the dialog has no button to press", __FILE__, __LINE__);
        // Rejecting the dialog ends its modal loop, so the test goes on after the failure.
        dialog->reject();
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

bool ModalDialogWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto *dialog = qobject_cast<QDialog *>(watched);
    // Message boxes are left to MessageBoxAnswerer, and a dialog that is not modal is ignored.
    if (!dialog || qobject_cast<MessageBox *>(dialog) || !dialog->isModal())
        return false;
    m_shown.append(QString::fromLatin1(dialog->metaObject()->className()));
    Step step;
    // With nothing queued, a step that fails the test and rejects the dialog takes the queued
    // step's place, so the dialog still closes.
    if (m_steps.isEmpty()) {
        step = [](QDialog *d) {
            QTest::qFail(qPrintable(QStringLiteral("no step queued for %1").arg(d->metaObject()->className())),
                         __FILE__, __LINE__);
            d->reject();
        };
    } else {
        step = m_steps.dequeue();
    }
    // Queued, so that it runs inside the dialog's own modal loop.
    QPointer<QDialog> guarded(dialog);
    // The dialog is the timer's context, so the call is dropped if the dialog goes away first. The
    // QPointer covers a step that deletes the dialog itself.
    QTimer::singleShot(0, dialog, [guarded, step] {
        step(guarded);
        if (guarded && guarded->isVisible()) {
            QTest::qFail("the step left the dialog open", __FILE__, __LINE__);
            guarded->reject();
        }
    });
    // The Show event is never consumed, so the dialog appears as it would without the watcher.
    return false;
}
