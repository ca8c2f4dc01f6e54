// What the settings pages are built from: the frame with its panel and
// button row, the spin-box and group-box looks, the open and closed inputs,
// the number fields and the choice boxes that stand for record values.
#include "TestMain.h"

#include "PixelChecks.h"
#include "widgets/ChoiceBox.h"
#include "widgets/IconPushButton.h"
#include "widgets/MSpinBox.h"
#include "widgets/PageFrame.h"
#include "widgets/PageInputs.h"
#include "widgets/NumberEntry.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QValidator>

#include <limits>
#include <optional>

Q_DECLARE_METATYPE(PageFrame::ButtonFace)

namespace {

QColor pixel(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

// Whether the widget shows the picture: same size, and the same colours
// down both sides, clear of the centre where a text would go.
bool showsPicture(QWidget *widget, const QString &picture)
{
    const QImage shot = widget->grab().toImage();
    const QImage face(picture);
    if (face.isNull() || shot.size() != face.size())
        return false;
    for (int y = 2; y < face.height() - 2; y += 3) {
        for (const int x : {4, face.width() - 5}) {
            if (shot.pixelColor(x, y).rgb() != face.pixelColor(x, y).rgb())
                return false;
        }
    }
    return true;
}

QComboBox *boxWithData(QWidget *parent, const QList<int> &data)
{
    auto *box = new QComboBox(parent);
    for (int value : data)
        box->addItem(QString::number(value), value);
    return box;
}

} // namespace

class TestPageHelpers : public QObject
{
    Q_OBJECT
private slots:
    void frame();
    void buttonRow();
    void buttonFaces_data();
    void buttonFaces();
    void spinBoxLook();
    void groupBoxLook();
    void openAndClosed();
    void typingIntoANumberField();
    void singlePrecision_data();
    void singlePrecision();
    void selectValue_data();
    void selectValue();
    void selectData();
    void noEntryGivesNoValue();
};

void TestPageHelpers::frame()
{
    QWidget page;
    QLabel *panel = PageFrame::buildPage(&page);

    QCOMPARE(page.size(), QSize(800, 422));
    QCOMPARE(page.minimumSize(), page.maximumSize());
    QCOMPARE(page.focusPolicy(), Qt::ClickFocus);
    QCOMPARE(panel->parentWidget(), &page);
    QCOMPARE(panel->objectName(), QStringLiteral("panel_Label"));
    QCOMPARE(panel->geometry(), QRect(10, 0, 780, 360));
    QVERIFY(panel->text().isEmpty());
    // The panel's edges on the page's grey.
    QCOMPARE(pixel(&page, 9, 5), QColor(204, 204, 204));
    QCOMPARE(pixel(&page, 10, 5), QColor(240, 240, 240));
    QCOMPARE(pixel(&page, 789, 359), QColor(240, 240, 240));
    QCOMPARE(pixel(&page, 790, 359), QColor(204, 204, 204));
    QCOMPARE(pixel(&page, 400, 360), QColor(204, 204, 204));
}

void TestPageHelpers::buttonRow()
{
    QWidget page;
    PageFrame::buildPage(&page);
    QList<IconPushButton *> row;
    const QStringList texts {"返回", "确定", "探测\n电压", "清洗\n喷头"};
    for (const QString &text : texts)
        row << PageFrame::addButton(&page, text, text.left(2) + QStringLiteral("_Button"));
    row.at(3)->hide();
    PageFrame::placeButtonRow(row);

    for (int i = 0; i < row.size(); ++i) {
        QCOMPARE(row.at(i)->text(), texts.at(i));
        QCOMPARE(row.at(i)->objectName(), texts.at(i).left(2) + QStringLiteral("_Button"));
        QCOMPARE(row.at(i)->geometry(), QRect(53 + 114 * i, 364, 114, 54));
        QVERIFY(!row.at(i)->isHidden());
    }
    // Their bottom edge is the page's y 417: the grey below them is the page's.
    QCOMPARE(row.at(0)->geometry().bottom(), 417);

    // A picture of another height stands on the same bottom edge.
    auto *small = PageFrame::addButton(&page, QStringLiteral("刷新"), QStringLiteral("small_Button"));
    small->setReleaseImage(QStringLiteral(":/icon/image_Default/button/barCodeButton_Release.bmp"));
    small->showReleaseImage();
    PageFrame::placeButtonRow({row.at(0), small});
    QCOMPARE(small->geometry(), QRect(167, 377, 96, 41));

    // With a gap, each button stands that far right of the one before.
    PageFrame::placeButtonRow(row.mid(0, 3), 417, 2);
    QCOMPARE(row.at(0)->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(row.at(1)->geometry(), QRect(169, 364, 114, 54));
    QCOMPARE(row.at(2)->geometry(), QRect(285, 364, 114, 54));
}

void TestPageHelpers::buttonFaces_data()
{
    QTest::addColumn<PageFrame::ButtonFace>("face");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("release");
    QTest::addColumn<QSize>("size");
    QTest::newRow("public") << PageFrame::ButtonFace::Public << "publicButton_Press.bmp"
                            << "publicButton_Release.bmp" << QSize(114, 54);
    QTest::newRow("short") << PageFrame::ButtonFace::Short << "chShortButton_Press.bmp"
                           << "chShortButton_Release.bmp" << QSize(80, 35);
    // The long button's released picture carries its odd spelling.
    QTest::newRow("long") << PageFrame::ButtonFace::Long << "chLongButton_Press.bmp"
                          << "chLongButton_Realease.bmp" << QSize(91, 31);
}

void TestPageHelpers::buttonFaces()
{
    QFETCH(PageFrame::ButtonFace, face);
    QFETCH(QString, press);
    QFETCH(QString, release);
    QFETCH(QSize, size);
    const QString folder = QStringLiteral(":/icon/image_Default/button/");

    QWidget page;
    page.resize(200, 100);
    // No text, so that the picture alone is on the button.
    IconPushButton *button = PageFrame::addButton(&page, QString(), QStringLiteral("add_Button"), face);
    QCOMPARE(button->parentWidget(), &page);
    QCOMPARE(button->objectName(), QStringLiteral("add_Button"));
    // Sized by the released picture it shows.
    QCOMPARE(QImage(folder + release).size(), size);
    QCOMPARE(button->size(), size);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page, kPatienceMs));
    QVERIFY(showsPicture(button, folder + release));
    QVERIFY(!showsPicture(button, folder + press));
    QTest::mousePress(button, Qt::LeftButton);
    QVERIFY(showsPicture(button, folder + press));
    QTest::mouseRelease(button, Qt::LeftButton);
    QVERIFY(showsPicture(button, folder + release));
}

void TestPageHelpers::spinBoxLook()
{
    QWidget page;
    page.setStyleSheet(PageFrame::spinBoxStyleSheet());
    auto *spin = new MSpinBox(&page);
    spin->setFixedSize(130, 30);
    spin->setRange(0, 100);
    spin->setValue(50);
    page.resize(140, 40);

    // The plus sign on the right, the minus sign on the left, each 30 x 30.
    const QImage plus(QStringLiteral(":/icon/image_Default/plus-sign.bmp"));
    const QImage minus(QStringLiteral(":/icon/image_Default/minus-sign.bmp"));
    QCOMPARE(plus.size(), QSize(30, 30));
    const QImage shot = spin->grab().toImage();
    QCOMPARE(shot.copy(100, 0, 30, 30).convertToFormat(QImage::Format_RGB32),
             plus.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(shot.copy(0, 0, 30, 30).convertToFormat(QImage::Format_RGB32),
             minus.convertToFormat(QImage::Format_RGB32));

    // Disabled: the disabled pictures.
    spin->setEnabled(false);
    const QImage disabledPlus(QStringLiteral(":/icon/image_Default/plus-sign-disabled.bmp"));
    QCOMPARE(spin->grab().toImage().copy(100, 0, 30, 30).convertToFormat(QImage::Format_RGB32),
             disabledPlus.convertToFormat(QImage::Format_RGB32));
}

void TestPageHelpers::groupBoxLook()
{
    QWidget page;
    page.resize(300, 120);
    QPalette palette = page.palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    page.setPalette(palette);
    page.setAutoFillBackground(true);
    auto *group = new QGroupBox(QStringLiteral("喷头1"), &page);
    group->setStyleSheet(PageFrame::groupBoxStyleSheet(20));
    group->setGeometry(10, 10, 280, 100);

    const QImage shot = group->grab().toImage();
    // The frame starts 12 pixels down; its left edge is the frame colour
    // half-way down, away from the rounded corners.
    QCOMPARE(shot.pixelColor(0, 60), QColor(128, 128, 128));
    QCOMPARE(shot.pixelColor(279, 60), QColor(128, 128, 128));
    QCOMPARE(shot.pixelColor(140, 99), QColor(128, 128, 128));
    // The title, in black, begins 20 pixels from the left: nothing of it
    // left of x 20, black pixels right of it.
    int firstDark = -1;
    for (int x = 0; x < shot.width() && firstDark < 0; ++x) {
        for (int y = 0; y < 12; ++y) {
            if (shot.pixelColor(x, y).lightness() < 100) {
                firstDark = x;
                break;
            }
        }
    }
    QVERIFY2(firstDark >= 20 && firstDark < 26, qPrintable(QString::number(firstDark)));
    QCOMPARE(darkestPixel(group), QColor(0, 0, 0));
}

void TestPageHelpers::openAndClosed()
{
    QWidget page;
    page.resize(400, 60);
    auto *label = new QLabel(QStringLiteral("靠轮直径(mm)"), &page);
    auto *edit = new VirLineEdit(&page, 1);
    auto *box = new QComboBox(&page);
    auto *button = PageFrame::addButton(&page, QStringLiteral("探测\n电压"), QStringLiteral("probe_Button"));

    PageInputs::setOpen(label, false);
    PageInputs::setOpen(edit, false);
    PageInputs::setOpen(box, false);
    PageInputs::setOpen(button, false);
    QCOMPARE(label->styleSheet(), QStringLiteral("QLabel {color: rgb(210, 210, 210);}"));
    QCOMPARE(darkestPixel(label), QColor(210, 210, 210));
    QVERIFY(!edit->isEditable());
    QVERIFY(edit->isReadOnly());
    QVERIFY(!box->isEnabled());
    // Through the button's own setEnabled: its disabled state is its own too.
    QVERIFY(!button->isEnabled());
    QVERIFY(!button->isButtonEnabled());

    PageInputs::setOpen(label, true);
    PageInputs::setOpen(edit, true);
    PageInputs::setOpen(box, true);
    PageInputs::setOpen(button, true);
    QCOMPARE(label->styleSheet(), QStringLiteral("QLabel {color: rgb(0,0,0);}"));
    QCOMPARE(darkestPixel(label), QColor(0, 0, 0));
    QVERIFY(edit->isEditable());
    QVERIFY(!edit->isReadOnly());
    QVERIFY(box->isEnabled());
    QVERIFY(button->isButtonEnabled());
}

// The pages' millimetre, delay and speed fields: two decimals, six whole
// digits either way. Every key reaches the entry (a key after a leading
// zero, a third decimal, a seventh digit were refused); finished, the number
// is rounded to two decimals and held at -999999..999999.
void TestPageHelpers::typingIntoANumberField()
{
    QWidget page;
    auto *edit = new VirLineEdit(&page, 1);
    NumberEntry::decimal(edit, PageInputs::NumberDecimals, -PageInputs::NumberLimit, PageInputs::NumberLimit);
    QVERIFY(edit->inputMethodHints() & Qt::ImhPreferNumbers);
    QVERIFY(!edit->validator());

    for (const auto &typed :
         {std::make_pair("007", "7"), std::make_pair("-12.345", "-12.35"), std::make_pair("12345678.5", "999999"),
          std::make_pair("-1234567", "-999999"), std::make_pair("0.005", "0.01")}) {
        edit->clear();
        QTest::keyClicks(edit, QLatin1String(typed.first));
        QCOMPARE(edit->text(), QLatin1String(typed.first));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QLatin1String(typed.second));
    }
    // "确定" while still typed: the store finishes it as Return does.
    edit->clear();
    QTest::keyClicks(edit, QStringLiteral("7654321"));
    QVERIFY(NumberEntry::finishTyping(&page));
    QCOMPARE(edit->text(), QStringLiteral("999999"));
    QVERIFY(NumberEntry::finishTyping(&page));
    QCOMPARE(edit->text(), QStringLiteral("999999"));
}

void TestPageHelpers::singlePrecision_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("fits");

    const double floatMax = std::numeric_limits<float>::max();
    QTest::newRow("67.3") << 67.3 << true;
    QTest::newRow("largest float") << floatMax << true;
    QTest::newRow("lowest float") << -floatMax << true;
    QTest::newRow("too small for a float: 0") << 1e-300 << true;
    QTest::newRow("just above the largest float") << floatMax * (1 + 1e-9) << false;
    QTest::newRow("1e39") << 1e39 << false;
    QTest::newRow("-1e39") << -1e39 << false;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << false;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << false;
}

void TestPageHelpers::singlePrecision()
{
    QFETCH(double, value);
    QFETCH(bool, fits);
    const std::optional<float> single = PageInputs::singlePrecision(value);
    QCOMPARE(single.has_value(), fits);
    if (fits)
        QCOMPARE(*single, float(value));
}

void TestPageHelpers::selectValue_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("index");

    // A box of four entries.
    QTest::newRow("first entry") << 0 << 0 << 0;
    QTest::newRow("last entry") << 3 << 0 << 3;
    QTest::newRow("one past") << 4 << 0 << -1;
    QTest::newRow("negative") << -1 << 0 << -1;
    QTest::newRow("counted from 1") << 1 << 1 << 0;
    QTest::newRow("0 counted from 1") << 0 << 1 << -1;
    QTest::newRow("int minimum counted from 1") << std::numeric_limits<int>::min() << 1 << -1;
    QTest::newRow("int maximum") << std::numeric_limits<int>::max() << 0 << -1;
}

void TestPageHelpers::selectValue()
{
    QFETCH(int, value);
    QFETCH(int, first);
    QFETCH(int, index);

    QWidget page;
    auto *box = new QComboBox(&page);
    box->addItems({"a", "b", "c", "d"});
    box->setCurrentIndex(2);
    ChoiceBox::selectValue(box, value, first);
    QCOMPARE(box->currentIndex(), index);
    if (index < 0)
        QCOMPARE(ChoiceBox::value(box, first), std::optional<int>());
    else
        QCOMPARE(ChoiceBox::value(box, first), std::optional<int>(value));
}

void TestPageHelpers::selectData()
{
    QWidget page;
    QComboBox *box = boxWithData(&page, {0, 1, 5});
    ChoiceBox::selectData(box, 5);
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(ChoiceBox::data(box), std::optional<int>(5));
    // 2 is no entry's value: none, rather than the entry at index 2.
    ChoiceBox::selectData(box, 2);
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(ChoiceBox::data(box), std::optional<int>());
}

void TestPageHelpers::noEntryGivesNoValue()
{
    QWidget page;
    QComboBox *box = boxWithData(&page, {1, 2, 4});
    box->setCurrentIndex(-1);
    QCOMPARE(ChoiceBox::value(box), std::optional<int>());
    QCOMPARE(ChoiceBox::data(box), std::optional<int>());
    // An empty box too.
    box->clear();
    QCOMPARE(ChoiceBox::value(box, 1), std::optional<int>());
    // Once the user picks an entry, it counts.
    box->addItem(QStringLiteral("x4"), 4);
    QCOMPARE(ChoiceBox::data(box), std::optional<int>(4));
}

MARKHOST_TEST_MAIN(TestPageHelpers)
#include "tst_pagehelpers.moc"
