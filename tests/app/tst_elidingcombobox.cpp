// The choice box for names from outside: a name wider than its field is
// shown with its middle left out, its start and extension in sight, and
// whole in the tooltip; what the box is asked for stays the whole name.
#include "TestMain.h"

#include "widgets/ElidingComboBox.h"

#include <QStyleOptionComboBox>

namespace {

const QString kLong = QStringLiteral("Logo_Customer_Export_2026-12.png");
const QString kShort = QStringLiteral("Logo.png");

// The width of the box's field, where its label is drawn.
int fieldWidth(const QComboBox &box)
{
    QStyleOptionComboBox opt;
    opt.initFrom(&box);
    opt.editable = false;
    opt.frame = true;
    return box.style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, &box).width() - 2;
}

} // namespace

class TestElidingComboBox : public QObject
{
    Q_OBJECT
private slots:
    void longNameShortenedInTheMiddle();
    void shortNameWhole();
    void drawnAsItsShortenedName();
};

void TestElidingComboBox::longNameShortenedInTheMiddle()
{
    ElidingComboBox box;
    box.setFixedSize(120, 30);
    box.addItems({kShort, kLong});
    box.setCurrentIndex(1);
    QCOMPARE(box.currentText(), kLong);
    QCOMPARE(box.itemText(1), kLong);
    QCOMPARE(box.toolTip(), kLong);
    const QString shown = box.shownText();
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    // Its start and its extension stay.
    QVERIFY2(shown.startsWith(QStringLiteral("Lo")) && shown.endsWith(QStringLiteral("png")), qPrintable(shown));
    QVERIFY(box.fontMetrics().horizontalAdvance(shown) <= fieldWidth(box));
}

void TestElidingComboBox::shortNameWhole()
{
    ElidingComboBox box;
    box.setFixedSize(120, 30);
    box.addItems({kLong, kShort});
    box.setCurrentIndex(1);
    QCOMPARE(box.shownText(), kShort);
    QCOMPARE(box.toolTip(), kShort);
    // Wide enough for the long one too.
    box.setFixedWidth(400);
    box.setCurrentIndex(0);
    QCOMPARE(box.shownText(), kLong);
    QCOMPARE(box.toolTip(), kLong);
}

// The box looks as a plain choice box would whose entry were the
// shortened name.
void TestElidingComboBox::drawnAsItsShortenedName()
{
    ElidingComboBox eliding;
    eliding.setFixedSize(120, 30);
    eliding.addItem(kLong);
    QComboBox plain;
    plain.setFixedSize(120, 30);
    plain.addItem(eliding.shownText());
    QCOMPARE(eliding.grab().toImage(), plain.grab().toImage());
    QComboBox cut;
    cut.setFixedSize(120, 30);
    cut.addItem(kLong);
    QVERIFY(eliding.grab().toImage() != cut.grab().toImage());
}

MARKHOST_TEST_MAIN(TestElidingComboBox)
#include "tst_elidingcombobox.moc"
