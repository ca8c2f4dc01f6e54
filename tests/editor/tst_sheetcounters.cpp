// The sheet shows the counter's value: a serial-number element, a QR Code
// whose one part is a serial part, and that part's human-readable text, all
// on one counter and none of them selected, are redrawn with the counter's
// current value at the counter's width whenever the counter's value or
// limits change: by the home page's "序号控制" page, by the serial-number
// panel of another element, or by a reply of the printer. No redraw on the
// way shows a value outside the counter's limits.
#include "TestMain.h"

#include "CounterReplies.h"
#include "HubFixture.h"
#include "MessageBoxAnswerer.h"
#include "QuietLink.h"
#include "SheetChecks.h"
#include "UserInput.h"
#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/ParentEditModule.h"
#include "editor/SetNumWidget.h"
#include "message/ComBarCodeNumPart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComNumIndex.h"
#include "message/ComNumModule.h"
#include "message/ComSerialNumber.h"
#include "model/DevParam.h"
#include "printparam/PrintParamNCWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

constexpr int kCounter = 3;

// Where the change of the counter comes from.
enum class Source {
    NumCtrlPage, // "序号控制" from the home page: the counter chosen there
    SerialPanel, // the counter view of another serial-number element's panel
    Printer,     // a reply: a change made on the printer or by another host
};

// Counter 3 counts 0..99 and stands at 12, told by the printer. On the sheet:
// a serial-number element and a QR Code with one serial part on it, the
// part's human-readable text, and a second serial-number element on the
// same counter, which the panel holds. The printer link is up (no request
// falls due while the test runs), as the pages refuse a counter change
// without it.
struct CounterSheet : HubFixture, UserInput
{
    CounterSheet()
    {
        sheet.show();
        hub->fromJson(counterReply({counter(kCounter, 0, 99, 12)}));
        serial = serialElement();
        barcode = new ParentEditModule(ComParentModule::BarCodeType, &sheet, true);
        auto *code = qobject_cast<BarCodeModule *>(barcode->module());
        code->addPart(ComBarCodePart::NumType);
        part = qobject_cast<ComBarCodeNumPart *>(code->parts().constFirst());
        part->setSerial(kCounter);
        code->generate();
        barcode->updatePixmap(false);
        mesg()->addModule(barcode);
        text = new ParentEditModule(barcode, part, &sheet);
        mesg()->addModule(text);
        held = serialElement();
        panel.setHub(hub);
        panel.setEditModule(held);
        ncParent.resize(800, 422);
        ncPage = new PrintParamNCWidget(&ncParent);
        ncPage->setHub(hub);
        hub->clearPendingChanges();
    }

    ParentEditModule *serialElement()
    {
        ParentEditModule *element = addElement(ComParentModule::NumType);
        qobject_cast<ComNumModule *>(element->module())->setSerial(kCounter);
        element->updatePixmap(false);
        return element;
    }
    ComNumModule *serialModel() const { return qobject_cast<ComNumModule *>(serial->module()); }
    BarCodeModule *code() const { return qobject_cast<BarCodeModule *>(barcode->module()); }
    ComBarcodeTextModule *textModel() const { return qobject_cast<ComBarcodeTextModule *>(text->module()); }

    // The counter's limits and value as the source sets them; the entries
    // of a page left empty stay as the page loaded them.
    void change(Source source, const QString &min, const QString &max, const QString &value)
    {
        switch (source) {
        case Source::NumCtrlPage:
            ncPage->setParam();
            activate(ncPage->findChild<QComboBox *>(QStringLiteral("serialNum_ComboBox")), kCounter);
            type(ncPage, min, max, value);
            emit ncPage->findChild<IconPushButton *>(QStringLiteral("enter_Button"))->clicked();
            break;
        case Source::SerialPanel:
            panel.setParam();
            emit panel.findChild<IconPushButton *>(QStringLiteral("other_Button"))->clicked();
            type(&panel, min, max, value);
            emit panel.findChild<IconPushButton *>(QStringLiteral("numctlEnter_Button"))->clicked();
            break;
        case Source::Printer: {
            const ComNumIndex *c = hub->serialNumber()->numIndex(kCounter);
            const auto given = [](const QString &entry, int now) { return entry.isEmpty() ? now : entry.toInt(); };
            hub->fromJson(counterReply(
                {counter(kCounter, given(min, c->min()), given(max, c->max()), given(value, c->curNum()))}));
            break;
        }
        }
    }
    static void type(QWidget *page, const QString &min, const QString &max, const QString &value)
    {
        const QList<QPair<const char *, QString>> entries {
            {"min_LineEdit", min}, {"max_LineEdit", max}, {"curNum_LineEdit", value}};
        for (const auto &entry : entries) {
            if (!entry.second.isEmpty())
                page->findChild<VirLineEdit *>(QLatin1String(entry.first))->setText(entry.second);
        }
    }

    // Every value the sheet draws from now on: the serial element's text at
    // each of its redraws, and the data the barcode encoded at each of its
    // redraws.
    void recordRedraws()
    {
        QObject::connect(serial, &ParentEditModule::updatedPixmap, serial,
                         [this] { drawn << serialModel()->text(); });
        QObject::connect(barcode, &ParentEditModule::updatedPixmap, barcode,
                         [this] { drawn << code()->encoder().text(); });
    }

    ParentEditModule *serial = nullptr;
    ParentEditModule *barcode = nullptr;
    ComBarCodeNumPart *part = nullptr;
    ParentEditModule *text = nullptr;
    ParentEditModule *held = nullptr;
    QStringList drawn;
    SetNumWidget panel;
    QWidget ncParent;
    PrintParamNCWidget *ncPage = nullptr;
    QuietLink link {hub};
};

} // namespace

Q_DECLARE_METATYPE(Source)

class TestSheetCounters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sheetShowsTheCounter_data();
    void sheetShowsTheCounter();
};

void TestSheetCounters::initTestCase()
{
    qRegisterMetaType<QAbstractSocket::SocketState>();
}

void TestSheetCounters::sheetShowsTheCounter_data()
{
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown"); // the value as every element of the counter shows it

    const QList<QPair<const char *, Source>> sources {
        {"序号控制", Source::NumCtrlPage}, {"serial panel", Source::SerialPanel}, {"printer", Source::Printer}};
    for (const auto &s : sources) {
        // The value alone: the printer's echo of it is no change.
        QTest::addRow("%s: value", s.first) << s.second << "" << "" << "7" << "07";
        // Limits and value at once: the old value 12 lies outside the new
        // limits, and so would every one of them drawn on the way.
        QTest::addRow("%s: limits and value", s.first) << s.second << "1" << "5" << "1" << "1";
        // A wider counter: every element and the part's text grow a digit.
        QTest::addRow("%s: wider limits", s.first) << s.second << "0" << "999" << "123" << "123";
        // Counting down from 100 to 90: the value at the lower limit.
        QTest::addRow("%s: counting down", s.first) << s.second << "100" << "90" << "90" << "090";
    }
}

void TestSheetCounters::sheetShowsTheCounter()
{
    QFETCH(Source, source);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, value);
    QFETCH(QString, shown);

    CounterSheet f;
    QVERIFY(f.link.connect());
    QCOMPARE(f.serialModel()->text(), QStringLiteral("12"));
    QVERIFY(showsItsModelNow(f.serial));
    QCOMPARE(f.code()->encoder().text(), QStringLiteral("12"));
    f.recordRedraws();

    MessageBoxAnswerer answers;
    f.change(source, min, max, value);
    QCOMPARE(answers.boxes().size(), 0);
    const ComNumIndex *c = f.hub->serialNumber()->numIndex(kCounter);
    QCOMPARE(QString::number(c->curNum()).rightJustified(shown.size(), '0'), shown);

    // None of them selected, each shows the value.
    for (ParentEditModule *element : {f.serial, f.barcode, f.text})
        QVERIFY(!element->isSelected());
    QCOMPARE(f.serialModel()->text(), shown);
    QVERIFY(showsItsModelNow(f.serial));
    QCOMPARE(f.code()->encoder().text(), shown);
    QVERIFY(showsItsModelNow(f.barcode));
    QCOMPARE(f.textModel()->text(), shown);
    QVERIFY(showsItsModelNow(f.text));
    // At the counter's width: a cell for each digit of its larger limit.
    const int cells = shown.size();
    QCOMPARE(f.serial->module()->width(), f.serialModel()->cellWidth() * cells);
    QCOMPARE(f.textModel()->length(), cells);
    QCOMPARE(f.text->module()->width(), f.textModel()->cellWidth() * cells);

    // Nothing drawn on the way lay outside the limits.
    QVERIFY(!f.drawn.isEmpty());
    const int lo = std::min(c->min(), c->max());
    const int hi = std::max(c->min(), c->max());
    for (const QString &drawn : qAsConst(f.drawn))
        QVERIFY2(drawn.toInt() >= lo && drawn.toInt() <= hi, qPrintable(f.drawn.join(QLatin1Char(' '))));
}

MARKHOST_TEST_MAIN(TestSheetCounters)
#include "tst_sheetcounters.moc"
