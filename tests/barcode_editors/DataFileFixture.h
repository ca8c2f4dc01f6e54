#ifndef DATAFILEFIXTURE_H
#define DATAFILEFIXTURE_H

#include "HubFixture.h"
#include "MessageBoxAnswerer.h"

#include "message/ComDatabase.h"
#include "model/DevFileList.h"
#include "model/DevParam.h"
#include "app/IconPushButton.h"
#include "app/VirLineEdit.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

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
class DataFileFixture : public HubFixture
{
public:
    DataFileFixture()
    {
        sheet.show();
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
        hub->fromJson({{"FileList", QJsonObject {{"dataList", list}}}});
        hub->clearPendingChanges();
    }
    // The printer's data-file record; nothing is left to send.
    void replyDatabase(const QJsonObject &fields)
    {
        hub->fromJson({{"DataBase", fields}});
        hub->clearPendingChanges();
    }
    // What the next request carries of the data-file record; {} nothing.
    QJsonObject request() { return hub->toJson(false).value("DataBase").toObject(); }
    ComDatabase *database() const { return hub->database(); }

    VirLineEdit *edit(const char *name) const { return page.template findChild<VirLineEdit *>(QLatin1String(name)); }
    QComboBox *box(const char *name) const { return page.template findChild<QComboBox *>(QLatin1String(name)); }
    QLabel *label(const char *name) const { return page.template findChild<QLabel *>(QLatin1String(name)); }
    IconPushButton *button(const char *name) const
    {
        return page.template findChild<IconPushButton *>(QLatin1String(name));
    }
    void click(const char *name) const { emit button(name)->clicked(); }

    // The user picks the item of the choice box with that text.
    static void activate(QComboBox *box, const QString &text)
    {
        const int i = box->findText(text, Qt::MatchExactly);
        QVERIFY2(i >= 0, qPrintable(text));
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // The user types text into the entry and it loses the focus.
    static void confirm(VirLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        edit->setSelected(false);
    }
    static QStringList itemTexts(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Current, start and end row, repeats, row count, column count.
    QStringList rows() const
    {
        return {edit("cRow_LineEdit")->text(),    edit("bRow_LineEdit")->text(),
                edit("eRow_LineEdit")->text(),    edit("reCount_LineEdit")->text(),
                label("rowCount_Label")->text(), label("columnCount_Label")->text()};
    }
    void setRows(const QString &current, const QString &start, const QString &end)
    {
        edit("cRow_LineEdit")->setText(current);
        edit("bRow_LineEdit")->setText(start);
        edit("eRow_LineEdit")->setText(end);
    }

    // Each box a warning titled "信息编辑" with the one button Ok.
    static bool allWarnings(const QList<MessageBox::Request> &boxes)
    {
        for (const MessageBox::Request &b : boxes) {
            if (b.kind != MessageBox::Kind::Warning || b.title != QStringLiteral("信息编辑")
                || b.buttons != QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok))
                return false;
        }
        return true;
    }
    static QStringList texts(const QList<MessageBox::Request> &boxes)
    {
        QStringList out;
        for (const MessageBox::Request &b : boxes)
            out << b.text;
        return out;
    }

    Page page;
};

#endif // DATAFILEFIXTURE_H
