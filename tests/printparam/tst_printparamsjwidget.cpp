// The head join page on a plain parent over a fresh hub: one cartridge and
// two, the greying by join mode, what a store writes, the delay fields'
// normalisation and number rule, values from the printer without an entry,
// and a model change while the page is open.
#include "TestMain.h"

#include "OnlinePage.h"
#include "UserInput.h"
#include "widgets/IconPushButton.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"
#include "model/DevInkBox.h"
#include "model/DevPrintMap.h"
#include "printparam/PrintParamSJWidget.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// With the printer link up: the page stores only while it is.
class SjPage : public OnlinePage<PrintParamSJWidget>
{
public:
    // Each accessor finds its widget by object name under the page; the delay fields are looked up
    // inside their head's group box because both groups hold fields with the same names.
    QComboBox *joinBox() const { return child<QComboBox>(QStringLiteral("head_ComboBox")); }
    QComboBox *overlapBox() const { return child<QComboBox>(QStringLiteral("overlap_ComboBox")); }
    QLabel *label(const char *name) const { return child<QLabel>(QLatin1String(name)); }
    QGroupBox *group(int head) const
    {
        // Head 0 picks the first group box and any other number picks the second.
        return child<QGroupBox>(head == 0 ? QStringLiteral("head1_GroupBox") : QStringLiteral("head2_GroupBox"));
    }
    VirLineEdit *delay(int head) const { return group(head)->findChild<VirLineEdit *>(QStringLiteral("delay_LineEdit")); }
    VirLineEdit *revDelay(int head) const
    {
        return group(head)->findChild<VirLineEdit *>(QStringLiteral("revDelay_LineEdit"));
    }
    QLabel *groupLabel(int head, const char *name) const { return group(head)->findChild<QLabel *>(QLatin1String(name)); }
};

// These are the darkest-pixel colours of a label drawn normally (kBlack) and of one drawn greyed
// (kGrey); the join-mode checks compare against them.
const QColor kBlack(0, 0, 0);
const QColor kGrey(210, 210, 210);

QJsonObject delays(double delay, double revDelay)
{
    // This is the body of one InkBox reply, carrying both delay keys at once.
    return {{"delay", delay}, {"revDelay", revDelay}};
}

} // namespace

class TestPrintParamSJWidget : public QObject
{
    Q_OBJECT
private slots:
    void frame();
    void oneCartridge();
    void twoCartridges();
    void showJoinMode_data();
    void showJoinMode();
    void singleHeadStoresAllFour();
    void overlapFifteen();
    void delayNormalised_data();
    void delayNormalised();
    void delayTypedKeyByKey_data();
    void delayTypedKeyByKey();
    void valuesWithoutEntry();
    void modelChangedWhileOpen();
};

void TestPrintParamSJWidget::frame()
{
    SjPage p;
    QVERIFY(hasPageFrame(p.page));
    // The three join entries appear in order: one head, two independent heads, two joined heads.
    QCOMPARE(entries(p.joinBox()), QStringList({"单喷头", "双喷头(独立)", "双喷头(拼接)"}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(p.joinBox()->itemData(i).toInt(), i);
    // There are sixteen overlap entries, and the last one reads 15.
    QCOMPARE(p.overlapBox()->count(), 16);
    QCOMPARE(p.overlapBox()->itemText(15), QStringLiteral("15"));
    QCOMPARE(p.joinBox()->size(), QSize(130, 30));
    QCOMPARE(p.group(0)->title(), QStringLiteral("喷头1"));
    QCOMPARE(p.group(1)->title(), QStringLiteral("喷头2"));
    for (int head = 0; head < 2; ++head) {
        for (VirLineEdit *edit : {p.delay(head), p.revDelay(head)}) {
            QCOMPARE(edit->size(), QSize(110, 30));
            QCOMPARE(edit->text(), QStringLiteral("0"));
            // No length limit: a number past six whole digits is held at 999999.
            QCOMPARE(edit->maxLength(), 32767);
            QCOMPARE(edit->inputMethodHints(), Qt::InputMethodHints(Qt::ImhPreferNumbers));
            // Every key reaches it: two decimals of -999999..999999, judged
            // when the entry is finished.
            const NumberEntry *number = NumberEntry::of(edit);
            // The number rule lives in the NumberEntry attached to the field, not in a validator,
            // so partial input such as "-" or "0" is never blocked while typing.
            QVERIFY(number && !edit->validator());
            QCOMPARE(number->decimals(), 2);
            QCOMPARE(number->range(), std::make_pair(-999999.0, 999999.0));
        }
    }
}

void TestPrintParamSJWidget::oneCartridge()
{
    // No model is set, so the fresh hub reports one cartridge.
    SjPage p;
    // The reply comes before setParam because the page reads the hub only when it loads.
    p.reply(QStringLiteral("InkBox_0"), delays(12.5, 3));
    p.page->setParam();
    // With one cartridge, the join and overlap captions and lists are hidden, and so is the second
    // head's group.
    for (QWidget *widget : {static_cast<QWidget *>(p.label("head_Label")), static_cast<QWidget *>(p.joinBox()),
                            static_cast<QWidget *>(p.label("overlap_Label")), static_cast<QWidget *>(p.overlapBox()),
                            static_cast<QWidget *>(p.group(1))})
        QVERIFY(widget->isHidden());
    QVERIFY(!p.group(0)->isHidden());
    QCOMPARE(p.delay(0)->text(), QStringLiteral("12.5"));
    QCOMPARE(p.revDelay(0)->text(), QStringLiteral("3"));

    p.delay(0)->setText(QStringLiteral("20.25"));
    p.joinBox()->setCurrentIndex(2); // hidden: not stored
    // Only fields that differ from the loaded values are sent: the forward delay changed from 12.5
    // to 20.25, the reverse delay stayed at 3, and the hidden join box is ignored.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"delay", 20.25}}}}));
}

void TestPrintParamSJWidget::twoCartridges()
{
    SjPage p;
    // Model 2 gives two cartridges, which shows the join controls and the second head.
    p.setModel(2);
    p.reply({{"PrintMap", QJsonObject {{"joinMode", 2}, {"overlap", 7}}}, {"InkBox_0", delays(1.5, 2.5)},
             {"InkBox_1", delays(100, 0)}});
    p.page->setParam();
    QVERIFY(!p.joinBox()->isHidden());
    QVERIFY(!p.group(1)->isHidden());
    QCOMPARE(p.joinBox()->currentText(), QStringLiteral("双喷头(拼接)"));
    QCOMPARE(p.overlapBox()->currentText(), QStringLiteral("7"));
    QCOMPARE(p.delay(0)->text(), QStringLiteral("1.5"));
    QCOMPARE(p.revDelay(0)->text(), QStringLiteral("2.5"));
    QCOMPARE(p.delay(1)->text(), QStringLiteral("100"));
    QCOMPARE(p.revDelay(1)->text(), QStringLiteral("0"));

    // Storing right after a load changes nothing, so the record is an empty object.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
}

void TestPrintParamSJWidget::showJoinMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("overlapOpen");
    QTest::addColumn<bool>("headTwoOpen");

    // Mode 0 greys the overlap and head 2, mode 1 greys only the overlap, and mode 2 greys
    // neither.
    QTest::newRow("one head") << 0 << false << false;
    QTest::newRow("independent") << 1 << false << true;
    QTest::newRow("joined") << 2 << true << true;
}

void TestPrintParamSJWidget::showJoinMode()
{
    QFETCH(int, mode);
    QFETCH(bool, overlapOpen);
    QFETCH(bool, headTwoOpen);

    SjPage p;
    p.setModel(2);
    p.page->setParam();
    // From the opposite state, by the user's choice in the list.
    p.page->showJoinMode(overlapOpen ? 0 : 2);
    choose(p.joinBox(), mode);

    // Greying is checked by the label's darkest pixel, because the labels stay enabled.
    QCOMPARE(darkestPixel(p.label("overlap_Label")), overlapOpen ? kBlack : kGrey);
    QCOMPARE(p.overlapBox()->isEnabled(), overlapOpen);
    for (const char *caption : {"delay_Label", "revDelay_Label"})
        QCOMPARE(darkestPixel(p.groupLabel(1, caption)), headTwoOpen ? kBlack : kGrey);
    QCOMPARE(p.delay(1)->isEditable(), headTwoOpen);
    QCOMPARE(p.revDelay(1)->isEditable(), headTwoOpen);
    // Head 2's fields turn read-only rather than disabled, so both isEditable and isReadOnly are
    // checked.
    QCOMPARE(p.revDelay(1)->isReadOnly(), !headTwoOpen);
    // Never greyed.
    QCOMPARE(darkestPixel(p.label("head_Label")), kBlack);
    QCOMPARE(darkestPixel(p.groupLabel(0, "delay_Label")), kBlack);
    QVERIFY(p.delay(0)->isEditable());
    QVERIFY(p.joinBox()->isEnabled());

    // Any other mode leaves everything as it is.
    p.page->showJoinMode(5);
    QCOMPARE(darkestPixel(p.label("overlap_Label")), overlapOpen ? kBlack : kGrey);
    QCOMPARE(p.overlapBox()->isEnabled(), overlapOpen);
    QCOMPARE(darkestPixel(p.groupLabel(1, "delay_Label")), headTwoOpen ? kBlack : kGrey);
    QCOMPARE(p.delay(1)->isEditable(), headTwoOpen);
}

void TestPrintParamSJWidget::singleHeadStoresAllFour()
{
    SjPage p;
    p.setModel(2);
    // This loads joined mode with overlap 4 and head 2 delays 8 and 9, then switches to one head.
    p.reply({{"PrintMap", QJsonObject {{"joinMode", 2}, {"overlap", 4}}}, {"InkBox_1", delays(8, 9)}});
    p.page->setParam();
    choose(p.joinBox(), 0);
    QVERIFY(!p.delay(1)->isEditable());
    p.delay(0)->setText(QStringLiteral("5"));
    p.revDelay(0)->setText(QStringLiteral("6"));
    QVERIFY(p.page->setParamToMachine());
    // Join mode 0, the overlap shown, head 2's read-only values as they are.
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"delay", 5}, {"revDelay", 6}}},
                                         {"PrintMap", QJsonObject {{"joinMode", 0}}}}));
    // The hub keeps the loaded overlap and head 2's delays, because none of them was sent.
    QCOMPARE(p.f.hub->printMap()->overlap(), 4);
    QCOMPARE(p.f.hub->inkBoxes().at(1)->delay(), 8.0f);
    QCOMPARE(p.f.hub->inkBoxes().at(1)->revDelay(), 9.0f);
}

void TestPrintParamSJWidget::overlapFifteen()
{
    SjPage p;
    // Model 3 still shows the second head and the join controls, because InkBox_1 and PrintMap are
    // both stored.
    p.setModel(3);
    p.page->setParam();
    choose(p.joinBox(), 2);
    choose(p.overlapBox(), 15);
    // setText skips the enter-time normalisation, so -2 reaches the store unchanged; it lies
    // inside the field's range.
    p.delay(1)->setText(QStringLiteral("-2"));
    QVERIFY(p.page->setParamToMachine());
    // Both join mode and overlap are sent here, because each differs from what was loaded.
    QCOMPARE(compact(p.sent()), compact({{"InkBox_1", QJsonObject {{"delay", -2}}},
                                         {"PrintMap", QJsonObject {{"joinMode", 2}, {"overlap", 15}}}}));
}

void TestPrintParamSJWidget::delayNormalised_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    // Empty input, negative numbers, minus zero and whitespace all become "0", and a trailing zero
    // after the decimal point is dropped.
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("-3.5") << "-3.5" << "0";
    QTest::newRow("-0") << "-0" << "0";
    QTest::newRow("12.5") << "12.5" << "12.5";
    QTest::newRow("12.50") << "12.50" << "12.5";
    QTest::newRow("tab") << "\t" << "0";
}

void TestPrintParamSJWidget::delayNormalised()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    SjPage p;
    p.setModel(2);
    p.page->setParam();
    // Each of the four fields normalises itself and no other.
    VirLineEdit *fields[] = {p.delay(0), p.revDelay(0), p.delay(1), p.revDelay(1)};
    for (VirLineEdit *field : fields) {
        // Every field is reset to -1 on each round, so a field changed by mistake would no longer
        // read -1.
        for (VirLineEdit *other : fields)
            other->setText(QStringLiteral("-1"));
        UserInput::type(field, typed);
        // The enter signal is emitted by hand, because it is what runs the normalisation after the
        // typed text.
        emit field->virEnter();
        QCOMPARE(field->text(), shown);
        for (VirLineEdit *other : fields) {
            if (other != field)
                QCOMPARE(other->text(), QStringLiteral("-1"));
        }
    }
    // A call from nowhere changes nothing.
    p.page->delay_LineEdit_VirEnter();
}

void TestPrintParamSJWidget::delayTypedKeyByKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("finished"); // after Return

    // Every key shows as typed (a key after a leading zero and a third
    // decimal were dropped on the way); Return reads the number, rounded
    // to the field's two decimals.
    QTest::newRow("007") << "007" << "7";
    QTest::newRow("05") << "05" << "5";
    QTest::newRow("0012.5") << "0012.5" << "12.5";
    // Here 7.256 rounds to 7.26 and -12.345 rounds to -12.35, keeping the field's two decimals.
    QTest::newRow("7.256") << "7.256" << "7.26";
    QTest::newRow("-12.345") << "-12.345" << "-12.35";
}

void TestPrintParamSJWidget::delayTypedKeyByKey()
{
    QFETCH(QString, typed);
    QFETCH(QString, finished);

    // No setModel call is needed, because only head 1's fields are typed into and the
    // one-cartridge page shows them.
    SjPage p;
    for (VirLineEdit *field : {p.delay(0), p.revDelay(0)}) {
        field->clear();
        for (int i = 0; i < typed.size(); ++i) {
            QTest::keyClick(field, typed.at(i).toLatin1());
            // After each key the field holds exactly the keys typed so far: nothing is stripped,
            // rounded or refused mid-entry.
            QCOMPARE(field->text(), typed.left(i + 1));
        }
        // Return finishes the entry, which is when the number is read and rewritten.
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), finished);
    }
}

void TestPrintParamSJWidget::valuesWithoutEntry()
{
    SjPage p;
    p.setModel(2);
    p.page->setParam();
    choose(p.joinBox(), 0); // head 2 and the overlap greyed
    // Join mode 5 and overlap 20 match no list entry.
    p.reply(QStringLiteral("PrintMap"), {{"joinMode", 5}, {"overlap", 20}});
    p.page->setParam();
    // A value with no matching entry leaves both lists with no selection.
    QCOMPARE(p.joinBox()->currentIndex(), -1);
    QCOMPARE(p.overlapBox()->currentIndex(), -1);
    // The greying stays as it was.
    QVERIFY(!p.delay(1)->isEditable());
    QVERIFY(!p.overlapBox()->isEnabled());

    // With nothing selected nothing is sent, and the hub keeps the printer's 5 and 20.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(p.sent(), QJsonObject());
    QCOMPARE(p.f.hub->printMap()->joinMode(), 5);
    QCOMPARE(p.f.hub->printMap()->overlap(), 20);
}

void TestPrintParamSJWidget::modelChangedWhileOpen()
{
    SjPage p;
    // The page loads while the hub still reports one cartridge.
    p.page->setParam();
    p.delay(0)->setText(QStringLiteral("4"));
    // This reply raises the model to two cartridges after the page was shown.
    p.reply({{"Misc", QJsonObject {{"model", 2}}}, {"InkBox_1", delays(30, 40)}});
    // The result is dropped; the call only empties the record, so the next sent() holds just what
    // the store sends.
    p.sent();

    // The page showed one cartridge: only its delays are stored.
    QVERIFY(p.page->setParamToMachine());
    QCOMPARE(compact(p.sent()), compact({{"InkBox_0", QJsonObject {{"delay", 4}}}}));
    // Head 2's delay keeps the reply's 30, because the page never showed that field.
    QCOMPARE(p.f.hub->inkBoxes().at(1)->delay(), 30.0f);
    // The join mode stays at the fresh hub's 1 and is not overwritten from the hidden join box.
    QCOMPARE(p.f.hub->printMap()->joinMode(), 1);
}

MARKHOST_TEST_MAIN(TestPrintParamSJWidget)
#include "tst_printparamsjwidget.moc"
