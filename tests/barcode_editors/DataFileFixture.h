#ifndef DATAFILEFIXTURE_H
#define DATAFILEFIXTURE_H

#include "EditorPageFixture.h"

#include "message/ComDatabase.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <functional>

// A fresh hub with data files in "./config/datafile" and one data-file page
// of the kind under test. The fixtures, each written by the test:
//   people.csv  12 lines of 3 fields ("r<row>c<column>")
//   tabs.txt    4 lines of 2 tab-separated fields
//   sheet.xlsx  5 lines, which are not split into columns
//   one.csv     a single line: too short to be a data file
//   empty.csv   no bytes at all
// The printer reports "people.csv", "tabs.txt", "sheet.xlsx", "one.csv",
// "empty.csv" and "gone.csv" (no local copy) in that order; the record's
// file is not among them until replyDatabase() names one.
template <class Page>
class DataFileFixture : public EditorPageFixture<Page>
{
public:
    DataFileFixture()
    {
        this->sheet.show();
        QDir().mkpath(ComDatabase::dataDir());
        QByteArray people;
        for (int row = 1; row <= 12; ++row)
            people += QStringLiteral("r%1c1,r%1c2,r%1c3\n").arg(row).toUtf8();
        writeFile("people.csv", people);
        writeFile("tabs.txt", "a\tb\nc\td\ne\tf\ng\th\n");
        writeFile("sheet.xlsx", "1,2,3\n4\n5\n6\n7\n");
        writeFile("one.csv", "only,line\n");
        writeFile("empty.csv", "");
        reportFiles({"people.csv", "tabs.txt", "sheet.xlsx", "one.csv", "empty.csv", "gone.csv"});
    }

    static void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(ComDatabase::dataDir() + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    // The printer's data-file list, as its reply carries it.
    void reportFiles(const QStringList &names)
    {
        QJsonArray list;
        for (const QString &name : names)
            list.append(QJsonObject {{"name", name}, {"size", 10}});
        this->hub->fromJson({{"FileList", QJsonObject {{"dataList", list}}}});
        this->hub->clearPendingChanges();
    }
    // The printer's data-file record; nothing is left to send.
    void replyDatabase(const QJsonObject &fields)
    {
        this->hub->fromJson({{"DataBase", fields}});
        this->hub->clearPendingChanges();
    }
    // The record on people.csv: rows 2 to 10 (shown 3 to 11), current row
    // 5 (shown 6), 4 repeats, no loop; the page loads it.
    void usePeople()
    {
        replyDatabase({{"fileName", "people.csv"},
                       {"startRow", 2},
                       {"endRow", 10},
                       {"currentRow", 5},
                       {"repeats", 4},
                       {"isLoop", false}});
        this->page.setParam();
    }
    // What the next request carries of the data-file record; {} nothing.
    QJsonObject request() { return this->hub->toJson(false).value("DataBase").toObject(); }
    ComDatabase *database() const { return this->hub->database(); }

    // Current, start and end row, repeats, row count, column count.
    QStringList rows() const
    {
        return {this->edit("cRow_LineEdit")->text(), this->edit("bRow_LineEdit")->text(),
                this->edit("eRow_LineEdit")->text(), this->edit("reCount_LineEdit")->text(),
                this->label("rowCount_Label")->text(), this->label("columnCount_Label")->text()};
    }
    void setRows(const QString &current, const QString &start, const QString &end)
    {
        this->edit("cRow_LineEdit")->setText(current);
        this->edit("bRow_LineEdit")->setText(start);
        this->edit("eRow_LineEdit")->setText(end);
    }

    // The slots of the data page, each as the user works it once.
    static QList<std::function<void()>> dataPageCalls(Page *page)
    {
        return {
            [page] { page->setParam(); },
            [page] { page->file_ComboBox_Activated(1); },
            [page] { page->cRow_LineEdit_VirEnter(); },
            [page] { page->bRow_LineEdit_VirEnter(); },
            [page] { page->eRow_LineEdit_VirEnter(); },
            [page] { page->rePrint_ComboBox_Activated(1); },
            [page] { page->reCount_LineEdit_VirEnter(); },
            [page] { page->update_Button_Clicked(); },
        };
    }
    // Each call, with nothing held, shows just the no-selection warning,
    // clearParam() having set the current, start and end row to "1" first.
    bool eachRefusesClearingRows(const QList<std::function<void()>> &calls)
    {
        const auto cleared = [this] {
            QCOMPARE(rows().mid(0, 3), (QStringList {"1", "1", "1"}));
            setRows("4", "4", "4");
        };
        setRows("1", "1", "1");
        if (!this->eachRefuses(calls, QStringLiteral("请您选择需要编辑的模块。"), cleared))
            return false;
        cleared();
        return !QTest::currentTestFailed();
    }
};

#endif // DATAFILEFIXTURE_H
