// The group file picker over a working directory of its own: what it lists
// from the message folder and how, the ticks it starts with, and what it
// hands over on confirming and returning.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "TestWorkDir.h"
#include "widgets/IconPushButton.h"
#include "printparam/SelectFilesWidget.h"

#include <QCheckBox>
#include <algorithm>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace {

// Owns a working directory, an 800 by 422 parent and the picker as that parent's child; wd is
// declared first, so it is built before the picker and destroyed after the parent has deleted it.
class Picker
{
public:
    Picker()
    {
        // frame() expects the picker itself to have this same size.
        parent.resize(800, 422);
        picker = new SelectFilesWidget(&parent);
        parent.show();
    }
    QTableWidget *table() const { return picker->findChild<QTableWidget *>(QStringLiteral("fileTableWidget")); }
    // A linear search over column 0 for an exact name; gives -1 when no row holds it.
    int row(const QString &name) const
    {
        for (int r = 0; r < table()->rowCount(); ++r) {
            if (table()->item(r, 0)->text() == name)
                return r;
        }
        return -1;
    }
    QCheckBox *tick(const QString &name) const
    {
        // The tick is the widget set in column 3 of the row; qobject_cast gives null if that cell
        // holds no QCheckBox.
        return qobject_cast<QCheckBox *>(table()->cellWidget(row(name), 3));
    }
    // Names in the table's row order, which is the order the picker hands over.
    QStringList names() const
    {
        QStringList out;
        for (int r = 0; r < table()->rowCount(); ++r)
            out << table()->item(r, 0)->text();
        return out;
    }
    // Confirms with fewer than two ticks: the one box, nothing handed over,
    // the picker still open with its ticks.
    void verifyConfirmRefused()
    {
        // The ticks are saved first so that the refusal can be shown to leave them as they were.
        const QStringList before = ticked();
        QSignalSpy handed(picker, &SelectFilesWidget::selectListSignals);
        MessageBoxAnswerer answers;
        // Every message box that appears is answered with Ok, and each one is recorded for the
        // checks below.
        answers.press(QDialogButtonBox::Ok);
        QTest::mouseClick(picker->enter_Button, Qt::LeftButton);
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("打印模式"));
        QCOMPARE(answers.boxes().at(0).text, QStringLiteral("编组模式打印至少需要2个文件"));
        QCOMPARE(answers.boxes().at(0).defaultButton, QDialogButtonBox::Ok);
        QCOMPARE(handed.count(), 0);
        QVERIFY(picker->isVisible());
        QCOMPARE(ticked(), before);
    }
    // Checked names in row order; it goes through tick(), so each listed name must have a
    // QCheckBox in column 3.
    QStringList ticked() const
    {
        QStringList out;
        for (const QString &name : names()) {
            if (tick(name)->isChecked())
                out << name;
        }
        return out;
    }

    TestWorkDir wd;
    QWidget parent;
    SelectFilesWidget *picker = nullptr;
};

// Only the size matters to the listing: resize fills the file with zero bytes up to that size,
// which is 0 by default.
void writeMesg(const QString &name, qint64 size = 0)
{
    // mkpath succeeds when the folder already exists, so each call can make sure of it.
    QDir().mkpath(QStringLiteral("config/mesg"));
    QFile file(QStringLiteral("config/mesg/") + name);
    // A failed QVERIFY leaves only this helper, not the test that called it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

} // namespace

class TestSelectFilesWidget : public QObject
{
    Q_OBJECT
private slots:
    void frame();
    void sizes_data();
    void sizes();
    void listing();
    void missingFolder();
    void ticksFollowTheChosenNames();
    void confirm();
    void clickBesideTheBox();
    void returnHandsNothingOver();
};

// The first three columns take 230, 230 and 145 pixels and the last column stretches over the rest
// of the 780-pixel table; the two buttons sit side by side, return ending at x 167 where enter
// begins.
void TestSelectFilesWidget::frame()
{
    Picker p;
    QCOMPARE(p.picker->size(), QSize(800, 422));
    QCOMPARE(p.table()->geometry(), QRect(10, 0, 780, 360));
    QStringList headers;
    for (int c = 0; c < p.table()->columnCount(); ++c)
        headers << p.table()->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, QStringList({"文件列表", "修改时间", "文件大小", "添加到编组"}));
    QCOMPARE(p.table()->columnWidth(0), 230);
    QCOMPARE(p.table()->columnWidth(1), 230);
    QCOMPARE(p.table()->columnWidth(2), 145);
    QVERIFY(p.table()->horizontalHeader()->stretchLastSection());
    QVERIFY(!p.table()->verticalHeader()->isVisible());
    QCOMPARE(p.table()->rowCount(), 0);
    QCOMPARE(p.picker->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(p.picker->enter_Button->geometry(), QRect(167, 364, 114, 54));
}

void TestSelectFilesWidget::sizes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << qint64(0) << "0.00 KB";
    QTest::newRow("1536") << qint64(1536) << "1.50 KB";
    QTest::newRow("1048575") << qint64(1048575) << "1024.00 KB";
    QTest::newRow("1048576") << qint64(1048576) << "1.00 MB";
    QTest::newRow("3.5 MB") << qint64(3670016) << "3.50 MB";
}

void TestSelectFilesWidget::sizes()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    // The static sizeText is checked first, then the same text, centred, in column 2 of a listed
    // file.
    QCOMPARE(SelectFilesWidget::sizeText(bytes), text);
    Picker p;
    writeMesg(QStringLiteral("s.msg"), bytes);
    // An empty list means that no file starts ticked.
    p.picker->loadFileList({});
    QCOMPARE(p.table()->item(0, 2)->text(), text);
    QCOMPARE(p.table()->item(0, 2)->textAlignment(), int(Qt::AlignCenter));
}

// Only regular files ending in .msg are listed: note.txt and the folder named x.msg are left out,
// and the names are sorted because the listing order is not part of the check.
void TestSelectFilesWidget::listing()
{
    Picker p;
    writeMesg(QStringLiteral("one.msg"));
    writeMesg(QStringLiteral("two.msg"));
    writeMesg(QStringLiteral("note.txt"));
    QVERIFY(QDir().mkpath(QStringLiteral("config/mesg/x.msg")));
    QFile dated(QStringLiteral("config/mesg/one.msg"));
    QVERIFY(dated.open(QIODevice::ReadWrite));
    // Setting the modification time gives the date column a known value; it is shown as year,
    // month and day run together, then the time with colons.
    QVERIFY(dated.setFileTime(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)), QFileDevice::FileModificationTime));
    dated.close();

    p.picker->loadFileList({});
    QStringList names = p.names();
    std::sort(names.begin(), names.end());
    QCOMPARE(names, QStringList({"one.msg", "two.msg"}));
    QCOMPARE(p.table()->item(p.row("one.msg"), 1)->text(), QStringLiteral("20260102 03:04:05"));

    // Each opening lists the folder anew.
    QVERIFY(QFile::remove(QStringLiteral("config/mesg/two.msg")));
    p.picker->loadFileList({});
    QCOMPARE(p.names(), QStringList({"one.msg"}));
}

// No message folder exists here, so the chosen a.msg has no row, nothing can be ticked and
// confirming is refused.
void TestSelectFilesWidget::missingFolder()
{
    Picker p;
    p.picker->loadFileList({QStringLiteral("a.msg")});
    QCOMPARE(p.table()->rowCount(), 0);
    p.picker->show();
    p.verifyConfirmRefused();
}

// Names are matched case-sensitively: A.msg and B.msg are ticked while a.msg is not, and the
// chosen gone.msg, which has no file, adds nothing.
void TestSelectFilesWidget::ticksFollowTheChosenNames()
{
    Picker p;
    for (const char *name : {"A.msg", "B.msg", "a.msg", "c.msg"})
        writeMesg(QLatin1String(name));
    p.picker->loadFileList({"A.msg", "B.msg", "gone.msg"});
    QStringList ticked = p.ticked();
    std::sort(ticked.begin(), ticked.end());
    QCOMPARE(ticked, QStringList({"A.msg", "B.msg"}));
}

// b.msg starts ticked, so confirming with it alone is refused; after c.msg is ticked, the signal
// carries both names in row order, whatever order they were ticked in, and the picker hides.
void TestSelectFilesWidget::confirm()
{
    Picker p;
    for (const char *name : {"a.msg", "b.msg", "c.msg"})
        writeMesg(QLatin1String(name));
    p.picker->loadFileList({"b.msg"});
    p.picker->show();
    QSignalSpy handed(p.picker, &SelectFilesWidget::selectListSignals);

    // One file is not a group.
    p.verifyConfirmRefused();
    QCOMPARE(p.ticked(), QStringList({"b.msg"}));

    // Two, in the listing's own order.
    p.tick(QStringLiteral("c.msg"))->setChecked(true);
    QTest::mouseClick(p.picker->enter_Button, Qt::LeftButton);
    QCOMPARE(handed.count(), 1);
    // The expected list is built from the table's own rows, since the listing order is not fixed
    // by this test.
    QStringList expected;
    for (const QString &name : p.names()) {
        if (name != QLatin1String("a.msg"))
            expected << name;
    }
    QCOMPARE(handed.at(0).at(0).toStringList(), expected);
    QVERIFY(!p.picker->isVisible());
}

// Clicks in the name, time and size columns leave the box alone; only column 3 toggles it, on and
// then off again.
void TestSelectFilesWidget::clickBesideTheBox()
{
    Picker p;
    writeMesg(QStringLiteral("a.msg"));
    p.picker->loadFileList({});
    for (int column : {0, 1, 2}) {
        emit p.table()->cellClicked(0, column);
        QVERIFY(!p.tick(QStringLiteral("a.msg"))->isChecked());
    }
    emit p.table()->cellClicked(0, 3);
    QVERIFY(p.tick(QStringLiteral("a.msg"))->isChecked());
    emit p.table()->cellClicked(0, 3);
    QVERIFY(!p.tick(QStringLiteral("a.msg"))->isChecked());
}

// Returning hides the picker and emits nothing; the next loadFileList ticks only the names it is
// given, so the b.msg tick from before is cleared.
void TestSelectFilesWidget::returnHandsNothingOver()
{
    Picker p;
    for (const char *name : {"a.msg", "b.msg"})
        writeMesg(QLatin1String(name));
    p.picker->loadFileList({"a.msg"});
    p.picker->show();
    QSignalSpy handed(p.picker, &SelectFilesWidget::selectListSignals);
    p.tick(QStringLiteral("b.msg"))->setChecked(true);
    QTest::mouseClick(p.picker->return_Button, Qt::LeftButton);
    QCOMPARE(handed.count(), 0);
    QVERIFY(!p.picker->isVisible());
    // The next opening ticks what it is given, not what was left ticked.
    p.picker->loadFileList({"a.msg"});
    QCOMPARE(p.ticked(), QStringList({"a.msg"}));
}

MARKHOST_TEST_MAIN(TestSelectFilesWidget)
#include "tst_selectfileswidget.moc"
