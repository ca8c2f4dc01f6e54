// The notice of the files the program keeps in memory because they could
// not be written ("保存设置"), at a first start on a full disk (the process's
// file-size limit plays it, from the first file the window writes): each
// file once, by its path under the working directory, with the error in
// words, a line to a file; the box within the 800 x 480 window with its
// button, however many files it lists; and the window's clock writing
// every one of them once there is room.
#include "FileSizeLimit.h"
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "WindowFixture.h"
#include "model/FileReason.h"
#include "model/UnwrittenFiles.h"
#include "widgets/WrappingLabel.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

#include <cerrno>
#include <memory>

class TestUnwrittenNotice : public QObject
{
    Q_OBJECT
private slots:
    void firstStartOnAFullDisk();
};

void TestUnwrittenNotice::firstStartOnAFullDisk()
{
    UnwrittenFiles &unwritten = UnwrittenFiles::instance();
    qint64 now = 0;
    unwritten.setClock([&now] { return now; });
    const auto restore = qScopeGuard([&unwritten] { unwritten.setClock(nullptr); });

    std::unique_ptr<WindowFixture> f;
    MessageBoxAnswerer answers;
    answers.run([&](MessageBox *box) {
        QVERIFY2(box->width() <= 800 && box->height() <= 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(box->width()).arg(box->height())));
        QPushButton *ok = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok && ok->isVisible());
        QVERIFY(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
        // A line to a file, none broken.
        auto *message = box->findChild<QLabel *>(QStringLiteral("whiteLabel"));
        QVERIFY(message);
        const QStringList shown = message->text().split(QLatin1Char('\n'));
        for (const QString &line : shown.mid(1)) {
            QCOMPARE(WrappingLabel::textSize(line, message->font(), message->contentsRect().width()).height(),
                     WrappingLabel::textSize(line, message->font(), QWIDGETSIZE_MAX).height());
        }
        QVERIFY(saveScreenshot(withBoxOver(f->window.get(), box), QStringLiteral("unwritten-notice-first-start")));
        ok->click();
    });
    {
        FileSizeLimit full(0);
        QVERIFY(full.isHeld());
        f = std::make_unique<WindowFixture>();
    }
    QTRY_COMPARE_WITH_TIMEOUT(answers.boxes().size(), 1, kPatienceMs);
    const MessageBox::Request told = answers.boxes().first();
    QCOMPARE(told.title, QStringLiteral("保存设置"));
    const QStringList files = told.text.split(QLatin1Char('\n')).mid(1);
    QVERIFY2(files.size() >= 11, qPrintable(told.text));
    QStringList paths;
    for (const QString &line : files) {
        // "<path under the working directory>：<the error in words>", the
        // file named once.
        const QStringList parts = line.split(QStringLiteral("："));
        QCOMPARE(parts.size(), 2);
        const QString path = parts.at(0);
        QVERIFY2(path.startsWith(QStringLiteral("config/")), qPrintable(line));
        QCOMPARE(parts.at(1), FileReason::ofCode(EFBIG));
        QCOMPARE(line.count(QFileInfo(path).fileName()), 1);
        paths << path;
    }
    QVERIFY2(paths.contains(QStringLiteral("config/profile/Misc.json")), qPrintable(told.text));
    QCOMPARE(paths.removeDuplicates(), 0);

    // Room again: the window's clock writes every one of them, within 10 s.
    for (int i = 0; i < 10; ++i) {
        now += 1000;
        f->window->timerOutHandle();
    }
    QCOMPARE(unwritten.files(), QList<UnwrittenFiles::File>());
    for (const QString &path : qAsConst(paths))
        QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
    QCOMPARE(answers.boxes().size(), 1);
}

MARKHOST_TEST_MAIN(TestUnwrittenNotice)
#include "tst_unwrittennotice.moc"
