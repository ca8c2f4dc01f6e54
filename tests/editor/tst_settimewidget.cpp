// The date/time panel: the offset split into days and hours and joined
// again, the entries' pattern, a confirmation that runs three times, the
// formats, the largest offset the entries give, the hidden button and the
// answer with no element held.
#include "TestMain.h"

#include "TextPanelFixture.h"
#include "editor/SetTimeWidget.h"
#include "message/ComTimeModule.h"
#include "message/ComDateTimeCode.h"
#include "model/DevMisc.h"
#include "widgets/IconPushButton.h"

#include <QLabel>
#include <QValidator>

namespace {

class Fixture : public TextPanelFixture<SetTimeWidget>
{
public:
    Fixture() { element = select(ComParentModule::TimeType); }
    ComTimeModule *model() const { return qobject_cast<ComTimeModule *>(element->module()); }
    VirLineEdit *days() const { return edit("day_LineEdit"); }
    VirLineEdit *hours() const { return edit("hour_LineEdit"); }
    QComboBox *formats() const { return box("format_ComboBox"); }
    // The element loaded anew, as when it is selected again.
    void reload()
    {
        panel.setEditModule(nullptr);
        hold(element);
    }

    ParentEditModule *element = nullptr;
};

} // namespace

class TestSetTimeWidget : public QObject
{
    Q_OBJECT
private slots:
    void controls();
    void offsetLoads_data();
    void offsetLoads();
    void offsetEntries_data();
    void offsetEntries();
    void everyConfirmationTakesTheSameOffset();
    void entryPattern_data();
    void entryPattern();
    void largestOffset();
    void formats();
    void formatNotPredefined();
    void otherButton();
    void noSelection();
};

void TestSetTimeWidget::controls()
{
    Fixture f;
    const QList<QPair<const char *, const char *>> labels {
        {"base_Label", "进制选择"}, {"format_Label", "日期格式"}, {"offset_Label", "时钟偏移"},
        {"day_Label", "天"},        {"hour_Label", "小时"}};
    for (const auto &l : labels)
        QCOMPARE(f.panel.findChild<QLabel *>(QLatin1String(l.first))->text(), QString::fromUtf8(l.second));
    for (VirLineEdit *e : {f.days(), f.hours()}) {
        // Wide enough for "-999999".
        QCOMPARE(e->size(), QSize(85, 30));
        QCOMPARE(e->maxLength(), 32767); // every digit typed stays
        QCOMPARE(e->inputMethodHints(), Qt::ImhPreferNumbers);
    }
    QCOMPARE(f.box("base_ComboBox")->size(), QSize(120, 30));
    QCOMPARE(f.formats()->size(), QSize(120, 30));
    // A fresh panel: both entries "0", no format, only "DEC".
    SetTimeWidget fresh;
    QCOMPARE(fresh.findChild<VirLineEdit *>(QStringLiteral("day_LineEdit"))->text(), QStringLiteral("0"));
    QCOMPARE(fresh.findChild<VirLineEdit *>(QStringLiteral("hour_LineEdit"))->text(), QStringLiteral("0"));
    QCOMPARE(fresh.findChild<QComboBox *>(QStringLiteral("format_ComboBox"))->count(), 0);
    QCOMPARE(fresh.findChild<QComboBox *>(QStringLiteral("base_ComboBox"))->count(), 1);
}

void TestSetTimeWidget::offsetLoads_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("hours");

    QTest::newRow("0") << 0 << "0" << "0";
    QTest::newRow("-1") << -1 << "0" << "-1";
    QTest::newRow("-30") << -30 << "-1" << "-6";
    QTest::newRow("26") << 26 << "1" << "2";
    QTest::newRow("30") << 30 << "1" << "6";
}

void TestSetTimeWidget::offsetLoads()
{
    QFETCH(int, offset);
    QFETCH(QString, days);
    QFETCH(QString, hours);

    Fixture f;
    f.model()->setOffset(offset);
    f.reload();
    QCOMPARE(f.days()->text(), days);
    QCOMPARE(f.hours()->text(), hours);
}

void TestSetTimeWidget::offsetEntries_data()
{
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("shownDays");
    QTest::addColumn<QString>("shownHours");

    QTest::newRow("1 day 2 hours") << "1" << "2" << 26 << "1" << "2";
    QTest::newRow("-2 days 5 hours") << "-2" << "5" << -43 << "-2" << "5";
    // Not carried into the days until the element is loaded again.
    QTest::newRow("30 hours") << "0" << "30" << 30 << "0" << "30";
    QTest::newRow("both empty") << "" << "" << 0 << "0" << "0";
    QTest::newRow("lone minus") << "-" << "-" << 0 << "0" << "0";
    QTest::newRow("-0") << "-0" << "7" << 7 << "0" << "7";
}

void TestSetTimeWidget::offsetEntries()
{
    QFETCH(QString, days);
    QFETCH(QString, hours);
    QFETCH(int, offset);
    QFETCH(QString, shownDays);
    QFETCH(QString, shownHours);

    Fixture f;
    f.model()->setOffset(-5);
    f.model()->clearChanged();
    f.days()->setText(days);
    // Handed to the slot as typed, unjudged: its own reading of both.
    Fixture::type(f.hours(), hours);
    emit f.hours()->virEnter();
    QCOMPARE(f.model()->offset(), offset);
    QVERIFY(f.model()->isChanged());
    QCOMPARE(f.days()->text(), shownDays);
    QCOMPARE(f.hours()->text(), shownHours);
    QCOMPARE(f.redrawCount(), 1);

    f.reload();
    QCOMPARE(f.days()->text(), QString::number(offset / 24));
    QCOMPARE(f.hours()->text(), QString::number(offset % 24));
}

void TestSetTimeWidget::everyConfirmationTakesTheSameOffset()
{
    // A value change and the confirmation: the same offset each time,
    // hours never carried into days; the end of editing of the same focus
    // loss finds the number taken and runs nothing.
    Fixture f;
    f.days()->setText(QStringLiteral("1"));
    Fixture::type(f.hours(), QStringLiteral("30"));
    const QList<std::function<void()>> runs {
        [&] { f.hours()->emitValueChange(); },
        [&] { f.hours()->setSelected(false); },
        [&] { emit f.hours()->editingFinished(); },
    };
    f.model()->clearChanged();
    bool first = true;
    for (const auto &run : runs) {
        run();
        QCOMPARE(f.model()->offset(), 54);
        QCOMPARE(f.days()->text(), QStringLiteral("1"));
        QCOMPARE(f.hours()->text(), QStringLiteral("30"));
        // Only the first run changes the element.
        QCOMPARE(f.model()->isChanged(), first);
        f.model()->clearChanged();
        first = false;
    }
    QCOMPARE(f.redrawCount(), 2);

    // The same with the focus really leaving the entry.
    f.panel.show();
    f.panel.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.panel, kPatienceMs));
    f.days()->setFocus();
    Fixture::type(f.days(), QStringLiteral("-1"));
    f.hours()->setFocus();
    QCOMPARE(f.model()->offset(), 6);
    QVERIFY(f.model()->isChanged());
}

void TestSetTimeWidget::entryPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("finished"); // after Return

    QTest::newRow("0") << "0" << "0";
    QTest::newRow("-0") << "-0" << "0";
    QTest::newRow("999999") << "999999" << "999999";
    QTest::newRow("-999999") << "-999999" << "-999999";
    // A key after a leading zero was refused: 012 is 12.
    QTest::newRow("012") << "012" << "12";
    // A seventh digit goes in (it was refused), held at 999999 when the
    // entry is finished.
    QTest::newRow("1234567") << "1234567" << "999999";
}

// Every key typed reaches both entries; the number is judged when the
// entry is finished.
void TestSetTimeWidget::entryPattern()
{
    QFETCH(QString, text);
    QFETCH(QString, finished);

    Fixture f;
    for (VirLineEdit *e : {f.days(), f.hours()}) {
        QVERIFY(!e->validator());
        e->selectAll();
        QTest::keyClicks(e, text);
        QCOMPARE(e->text(), text);
        QTest::keyClick(e, Qt::Key_Return);
        QCOMPARE(e->text(), finished);
    }
}

void TestSetTimeWidget::largestOffset()
{
    Fixture f;
    f.model()->setList({ComDateTimeCode::Year, '-', ComDateTimeCode::Month, '-', ComDateTimeCode::Day});
    f.days()->setText(QStringLiteral("999999"));
    Fixture::confirm(f.hours(), QStringLiteral("999999"));
    QCOMPARE(f.model()->offset(), 24999975);

    // The printer's clock shifted by that many hours, whichever side of a
    // day's change the reading falls on.
    const qint64 seconds = qint64(24999975) * 3600;
    const QString before = f.model()->timeText(f.hub->misc()->printerDateTime().addSecs(seconds));
    const QString text = f.model()->text();
    const QString after = f.model()->timeText(f.hub->misc()->printerDateTime().addSecs(seconds));
    QVERIFY2(text == before || text == after, qPrintable(text));
    QVERIFY(text.startsWith(QString::number(f.hub->misc()->printerDateTime().date().year() + 2851))
            || text.startsWith(QString::number(f.hub->misc()->printerDateTime().date().year() + 2852)));

    // The lowest the other way.
    f.days()->setText(QStringLiteral("-999999"));
    Fixture::confirm(f.hours(), QStringLiteral("-999999"));
    QCOMPARE(f.model()->offset(), -24999975);
    QVERIFY(!f.model()->text().isEmpty());
}

void TestSetTimeWidget::formats()
{
    Fixture f;
    const QList<QList<int>> &predefined = f.hub->dateTimeCode()->formats();
    QCOMPARE(f.formats()->count(), predefined.size());
    for (int i = 0; i < predefined.size(); ++i)
        QCOMPARE(f.formats()->itemText(i), ComDateTimeCode::formatToString(predefined.at(i)));
    // A new element's format is the first one.
    QCOMPARE(f.formats()->currentIndex(), 0);

    Fixture::activate(f.formats(), 4);
    QCOMPARE(f.model()->list(), predefined.at(4));
    QCOMPARE(f.formats()->currentText(), f.model()->listText());
    QCOMPARE(f.redrawCount(), 1);

    // The printer's formats replace the built-in ones; the next load shows them.
    f.hub->fromJson({{"DateTimeCode", QJsonObject {{"formats", QJsonArray {QJsonArray {7, 58, 8}, QJsonArray {0, 2, 4}}}}}});
    QCOMPARE(f.hub->dateTimeCode()->formats().size(), 2);
    f.reload();
    QCOMPARE(f.formats()->count(), 2);
    QCOMPARE(f.formats()->itemText(0), QStringLiteral("hh:mm"));
    QCOMPARE(f.formats()->itemText(1), QStringLiteral("yyyyMMdd"));
}

void TestSetTimeWidget::formatNotPredefined()
{
    Fixture f;
    const QList<int> own {ComDateTimeCode::Day, '#', ComDateTimeCode::Hour};
    f.model()->setList(own);
    f.reload();
    QCOMPARE(f.formats()->currentIndex(), 0);
    QCOMPARE(f.model()->list(), own);

    Fixture::activate(f.formats(), 2);
    QCOMPARE(f.model()->list(), f.hub->dateTimeCode()->formats().at(2));
}

void TestSetTimeWidget::otherButton()
{
    Fixture f;
    f.panel.show();
    auto *other = f.panel.findChild<IconPushButton *>(QStringLiteral("other_Button"));
    QVERIFY(!other->isVisible());
    QCOMPARE(other->geometry(), QRect(395, 177, 114, 54));
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    f.panel.other_Button_Clicked();
    f.panel.other_Button_Clicked();
    QVERIFY(!f.box("direction_ComboBox")->isVisible());
    QVERIFY(answers.boxes().isEmpty());
}

void TestSetTimeWidget::noSelection()
{
    Fixture f;
    f.model()->setOffset(50);
    f.model()->clearChanged();
    f.panel.setEditModule(nullptr);
    MessageBoxAnswerer answers;
    const QList<std::function<void()>> runs {
        [&] { Fixture::activate(f.formats(), 3); },
        [&] { Fixture::confirm(f.hours(), QStringLiteral("3")); },
        [&] {
            Fixture::type(f.days(), QStringLiteral("5"));
            emit f.days()->editingFinished();
        },
        [&] { f.days()->emitValueChange(); },
        [&] { Fixture::activate(f.box("base_ComboBox"), 0); },
        [&] { f.panel.setParam(); },
    };
    for (const auto &run : runs) {
        f.days()->setText(QStringLiteral("4"));
        f.formats()->setCurrentIndex(5);
        const int before = answers.boxes().size();
        answers.press(QDialogButtonBox::Ok);
        run();
        QCOMPARE(answers.boxes().size(), before + 1);
        // Cleared: the first format, both entries empty (not "0": no
        // element to confirm them for).
        QCOMPARE(f.formats()->currentIndex(), 0);
        QCOMPARE(f.days()->text(), QString());
        QCOMPARE(f.hours()->text(), QString());
    }
    QVERIFY(Fixture::allNoSelection(answers.boxes()));
    QCOMPARE(f.model()->offset(), 50);
    QVERIFY(!f.model()->isChanged());
}

MARKHOST_TEST_MAIN(TestSetTimeWidget)
#include "tst_settimewidget.moc"
