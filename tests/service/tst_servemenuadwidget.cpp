// The advanced menu and its boot-logo page, on a plain parent in a fresh
// working directory each: the table the menu shows, the choice of the logo,
// the page switches and status texts in the order they come, and the import
// of the logo file with its boxes answered in their modal loops.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "PictureBytes.h"
#include "Screenshots.h"

#include "widgets/IconPushButton.h"
#include "service/AdvancedMenuTable.h"
#include "service/LogoImport.h"
#include "service/ServeMenuAdLoWidget.h"
#include "service/ServeMenuAdWidget.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <sys/stat.h>

namespace {

const QString kDefault = QStringLiteral("默认Logo");
const QString kCustom = QStringLiteral("自定义Logo");
const QString kUnchanged = QStringLiteral("启动Logo未更改");
const QString kTitle = QStringLiteral("导入Logo");
const QString kFailed = QStringLiteral("导入失败");

// The table with one row, as the menu's label holds it.
QString table(const QString &head, const QString &firstCell, const QString &secondCell)
{
    return head
        + " <table border=\"0\" align=\"center\" cellspacing=\"0\"cellpadding=\"5\" width=\"50%\">"
          "<colgroup span=\"5\" align=\"center\"></colgroup> "
          " <tr>"
          "  <td>" + firstCell + "</td>"
          "  <td>" + secondCell + "</td>"
          " </tr>"
          " </table>"
          "</html>";
}

// A picture no two fixtures share (seed pixels wide), of size bytes: longer
// than one read of the copy when asked.
QByteArray content(char seed, int size)
{
    return PictureBytes::paddedPng(PictureBytes::plainPng(seed, 3), size);
}

// The menu with its boot-logo page on a plain parent in a fresh working
// directory; page switches and status texts written down in one list, in
// the order they come ("page 601", "sms 导入失败").
class MenuFixture
{
public:
    MenuFixture()
    {
        parent.setFixedSize(800, 422);
        menu = new ServeMenuAdWidget(&parent);
        logo = menu->sMAdLoW;
        QObject::connect(menu, &ServeMenuAdWidget::interfasceSwitcher, menu,
                         [this](Interface_enum code) { events << QStringLiteral("menu %1").arg(int(code)); });
        QObject::connect(logo, &ServeMenuAdLoWidget::interfasceSwitcher, logo,
                         [this](Interface_enum code) { events << QStringLiteral("page %1").arg(int(code)); });
        QObject::connect(logo, &ServeMenuAdLoWidget::signalSMS, logo,
                         [this](const QString &text) { events << QStringLiteral("sms ") + text; });
    }

    QString tableText() const { return menu->findChild<QLabel *>(QStringLiteral("table_Label"))->text(); }
    QComboBox *choice() const { return logo->findChild<QComboBox *>(QStringLiteral("logo_ComboBox")); }
    // The boot-logo page as the main window opens it.
    void openLogoPage()
    {
        logo->show();
        logo->setParam();
    }
    // Opens the boot-logo page, picks the item (an empty one: keeps the
    // preselected one), presses "确定" and shows the menu again; returns
    // what the pages sent meanwhile.
    QStringList confirmChoice(const QString &item)
    {
        events.clear();
        openLogoPage();
        if (!item.isEmpty())
            choice()->setCurrentText(item);
        QTest::mouseClick(logo->enter_Button, Qt::LeftButton);
        logo->hide();
        menu->setParam();
        return events;
    }
    void importLogo() { QTest::mouseClick(logo->loadLogo_Button, Qt::LeftButton); }

    TestWorkDir wd;
    MWidget parent;
    ServeMenuAdWidget *menu = nullptr;
    ServeMenuAdLoWidget *logo = nullptr;
    QStringList events;
};

enum class Stick {
    None,
    IsAFile,
    Empty,
    WithLogo,
    LogoIsAFolder,
    LogoIsAPipe,     // would block the copy for good
    LogoToADevice,   // a link to a device: the zero device would copy until the disk is full
    LogoToAPicture,  // a link to a picture elsewhere on the stick
    LogoOverTheBound,
    LogoAtTheBound,
    NotAPicture,      // text
    InflatingPicture, // a PNG of 1 x 1 whose stream inflates past its row
    ChoppedPicture,   // a PNG whose image data comes in more chunks than allowed
    SvgPicture,
    PictureTooLarge,
    TextedPicture, // a PNG carrying compressed text
    CrcMismatch,   // a PNG whose image data's CRC does not match: heads fine, pixels unreadable
    ChunkPastEnd,  // a PNG whose text chunk claims 2 GiB, past the end of the file
};
enum class Target { None, OlderLogo, Folder };

} // namespace

Q_DECLARE_METATYPE(Stick)
Q_DECLARE_METATYPE(Target)

class TestServeMenuAdWidget : public QObject
{
    Q_OBJECT
private slots:
    void tableAfterConstruction();
    void tableText_data();
    void tableText();
    void menuButtons();
    void choosingTheLogo();
    void returnStoresNothing();
    void import_data();
    void import();
    void look();
};

void TestServeMenuAdWidget::tableAfterConstruction()
{
    MenuFixture f;
    QCOMPARE(f.tableText(), QStringLiteral("<html>"
                                           " <table border=\"0\" align=\"center\" cellspacing=\"0\"cellpadding=\"5\""
                                           " width=\"50%\">"
                                           "<colgroup span=\"5\" align=\"center\"></colgroup> "
                                           " <tr>"
                                           "  <td>开机界面内容</td>"
                                           "  <td>默认Logo</td>"
                                           " </tr>"
                                           " </table>"
                                           "</html>"));
    QVERIFY(f.logo->isHidden());
    QCOMPARE(f.logo->geometry(), QRect(0, 0, 800, 422));
    QCOMPARE(f.logo->logoMode, 0);

    // The menu follows its layout direction at the next load.
    f.menu->setLayoutDirection(Qt::RightToLeft);
    f.menu->setParam();
    QCOMPARE(f.tableText(), table("<html dir=rtl>", kDefault, QStringLiteral("开机界面内容")));
}

void TestServeMenuAdWidget::tableText_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("left to right") << Qt::LeftToRight << "Boot screen" << "Custom" << table("<html>", "Boot screen", "Custom");
    QTest::newRow("right to left") << Qt::RightToLeft << "Boot screen" << "Custom" << table("<html dir=rtl>", "Custom", "Boot screen");
    // Texts go in as they stand: a translation holding markup or "%1" keeps it.
    QTest::newRow("as they stand") << Qt::LeftToRight << "a<b>%1" << "%2&amp;" << table("<html>", "a<b>%1", "%2&amp;");
    QTest::newRow("empty") << Qt::RightToLeft << "" << "" << table("<html dir=rtl>", "", "");
}

void TestServeMenuAdWidget::tableText()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(QString, caption);
    QFETCH(QString, value);
    QFETCH(QString, expected);

    QCOMPARE(advancedMenuTable(direction, caption, value), expected);
    const QString first = direction == Qt::RightToLeft ? value : caption;
    const QString second = direction == Qt::RightToLeft ? caption : value;
    QCOMPARE(advancedMenuRow(direction, caption, value),
             " <tr>  <td>" + first + "</td>  <td>" + second + "</td> </tr>");
}

void TestServeMenuAdWidget::menuButtons()
{
    MenuFixture f;
    QTest::mouseClick(f.menu->return_Button, Qt::LeftButton);
    QTest::mouseClick(f.menu->logo_Button, Qt::LeftButton);
    QCOMPARE(f.events, (QStringList{"menu 501", "menu 611"}));
}

void TestServeMenuAdWidget::choosingTheLogo()
{
    MenuFixture f;
    const QString caption = QStringLiteral("开机界面内容");
    f.openLogoPage();
    QCOMPARE(f.choice()->currentText(), kDefault);
    QCOMPARE(f.confirmChoice(QString()), (QStringList{"sms " + kUnchanged, "page 601"}));
    QCOMPARE(f.tableText(), table("<html>", caption, kDefault));

    QCOMPARE(f.confirmChoice(kCustom), QStringList{"page 601"}); // stored silently
    QCOMPARE(f.logo->logoMode, 1);
    QCOMPARE(f.tableText(), table("<html>", caption, kCustom));

    f.openLogoPage();
    QCOMPARE(f.choice()->currentText(), kCustom);
    QCOMPARE(f.confirmChoice(kCustom), (QStringList{"sms " + kUnchanged, "page 601"}));
    QCOMPARE(f.tableText(), table("<html>", caption, kCustom));

    QCOMPARE(f.confirmChoice(kDefault), QStringList{"page 601"});
    QCOMPARE(f.logo->logoMode, 0);
    QCOMPARE(f.tableText(), table("<html>", caption, kDefault));
}

void TestServeMenuAdWidget::returnStoresNothing()
{
    MenuFixture f;
    f.openLogoPage();
    f.choice()->setCurrentText(kCustom);
    QTest::mouseClick(f.logo->return_Button, Qt::LeftButton);
    QCOMPARE(f.events, QStringList{"page 601"});
    QCOMPARE(f.logo->logoMode, 0);
    f.menu->setParam();
    QCOMPARE(f.tableText(), table("<html>", QStringLiteral("开机界面内容"), kDefault));
    f.openLogoPage();
    QCOMPARE(f.choice()->currentText(), kDefault);
}

void TestServeMenuAdWidget::import_data()
{
    QTest::addColumn<Stick>("stick");
    QTest::addColumn<Target>("target");
    QTest::addColumn<int>("boxKind"); // -1: no box
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("status");

    const int none = -1;
    const int warning = int(MessageBox::Kind::Warning);
    const int critical = int(MessageBox::Kind::Critical);
    const QString noStick = QStringLiteral("导入失败，请插入U盘！");
    const QString noFile = QStringLiteral("导入失败，U盘中未找到文件！");
    // Which file could not be written, and why in words: trying again
    // would not help.
    const QString folderInTheWay = QStringLiteral("导入失败：无法写入文件 ./config/logo: 该名称是一个文件夹");
    const QString done = QStringLiteral("导入成功！");
    const QString notAFile = QStringLiteral("导入失败，U盘中的logo不是普通文件！");
    const QString tooLarge = QStringLiteral("导入失败，logo文件超过16MB！");
    const QString notAPicture = QStringLiteral("导入失败，logo不是可用的图片（PNG、BMP或ICO，至多1280×960像素）！");

    QTest::newRow("no stick") << Stick::None << Target::None << warning << noStick << kFailed;
    QTest::newRow("no stick, older logo") << Stick::None << Target::OlderLogo << warning << noStick << kFailed;
    QTest::newRow("a file where the stick would be") << Stick::IsAFile << Target::None << warning << noStick << kFailed;
    QTest::newRow("stick without logo") << Stick::Empty << Target::OlderLogo << warning << noFile << kFailed;
    QTest::newRow("logo") << Stick::WithLogo << Target::None << none << QString() << done;
    // The older logo is larger than the new one: nothing of it may remain.
    QTest::newRow("logo over an older one") << Stick::WithLogo << Target::OlderLogo << none << QString() << done;
    QTest::newRow("target is a folder") << Stick::WithLogo << Target::Folder << critical << folderInTheWay << kFailed;
    // Only a regular file is imported, links followed, and only up to a size
    // a logo needs.
    QTest::newRow("logo is a folder") << Stick::LogoIsAFolder << Target::OlderLogo << warning << notAFile << kFailed;
    QTest::newRow("logo is a pipe") << Stick::LogoIsAPipe << Target::OlderLogo << warning << notAFile << kFailed;
    QTest::newRow("logo links to a device") << Stick::LogoToADevice << Target::OlderLogo << warning << notAFile
                                            << kFailed;
    QTest::newRow("logo links to a picture") << Stick::LogoToAPicture << Target::OlderLogo << none << QString() << done;
    QTest::newRow("logo over the bound") << Stick::LogoOverTheBound << Target::OlderLogo << warning << tooLarge
                                         << kFailed;
    QTest::newRow("logo at the bound") << Stick::LogoAtTheBound << Target::OlderLogo << none << QString() << done;
    // Only what the start would show, judged by its heads before it is
    // decoded.
    QTest::newRow("logo of no picture") << Stick::NotAPicture << Target::OlderLogo << warning << notAPicture
                                        << kFailed;
    QTest::newRow("logo inflating past its rows") << Stick::InflatingPicture << Target::OlderLogo << warning
                                                  << notAPicture << kFailed;
    QTest::newRow("logo in too many chunks") << Stick::ChoppedPicture << Target::OlderLogo << warning << notAPicture
                                             << kFailed;
    QTest::newRow("SVG logo") << Stick::SvgPicture << Target::OlderLogo << warning << notAPicture << kFailed;
    QTest::newRow("logo of 1280 x 961") << Stick::PictureTooLarge << Target::OlderLogo << warning << notAPicture
                                        << kFailed;
    // Heads that pass, pixels that do not decode: the start would show
    // nothing, so nothing is imported.
    const QString damaged = QStringLiteral("导入失败，logo图片已损坏，无法读取！");
    QTest::newRow("logo whose image data fails its CRC") << Stick::CrcMismatch << Target::OlderLogo << warning
                                                         << damaged << kFailed;
    QTest::newRow("logo with a chunk past the end of the file") << Stick::ChunkPastEnd << Target::OlderLogo
                                                                << warning << damaged << kFailed;
    // Copied as it is: the start leaves its text out when it shows it.
    QTest::newRow("logo carrying compressed text") << Stick::TextedPicture << Target::OlderLogo << none << QString()
                                                   << done;
}

void TestServeMenuAdWidget::import()
{
    QFETCH(Stick, stick);
    QFETCH(Target, target);
    QFETCH(int, boxKind);
    QFETCH(QString, boxText);
    QFETCH(QString, status);

    MenuFixture f;
    // Larger than one read of the copy, so it takes several.
    QByteArray newLogo = content('n', 150 * 1024 + 17);
    const QByteArray olderLogo = content('o', 300 * 1024);
    QVERIFY(f.wd.mkpath("config"));
    switch (stick) {
    case Stick::LogoIsAPipe:
        QVERIFY(f.wd.mkpath("usb"));
        QCOMPARE(::mkfifo(QFile::encodeName(f.wd.filePath("usb/logo")).constData(), 0600), 0);
        break;
    case Stick::LogoToADevice:
        QVERIFY(f.wd.mkpath("usb"));
        // The null device: were it copied, the copy would end at once.
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), f.wd.filePath("usb/logo")));
        break;
    case Stick::LogoToAPicture:
        QVERIFY(f.wd.writeFile("usb/pictures/start.bmp", newLogo));
        QVERIFY(QFile::link(QStringLiteral("pictures/start.bmp"), f.wd.filePath("usb/logo")));
        break;
    case Stick::LogoOverTheBound: {
        // Sparse: one byte over the bound costs no disk.
        QVERIFY(f.wd.mkpath("usb"));
        QFile big(f.wd.filePath("usb/logo"));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(MaxLogoBytes + 1));
        break;
    }
    case Stick::LogoAtTheBound:
        newLogo = content('b', int(MaxLogoBytes));
        QVERIFY(f.wd.writeFile("usb/logo", newLogo));
        break;
    case Stick::None:
        break;
    case Stick::IsAFile:
        QVERIFY(f.wd.writeFile("usb", newLogo));
        break;
    case Stick::Empty:
        QVERIFY(f.wd.mkpath("usb"));
        QVERIFY(f.wd.writeFile("usb/logo.png", newLogo));
        break;
    case Stick::WithLogo:
        QVERIFY(f.wd.mkpath("usb"));
        QVERIFY(f.wd.writeFile("usb/logo", newLogo));
        break;
    case Stick::LogoIsAFolder:
        QVERIFY(f.wd.mkpath("usb/logo"));
        break;
    case Stick::NotAPicture:
        QVERIFY(f.wd.writeFile("usb/logo", "logo bytes"));
        break;
    case Stick::InflatingPicture:
        QVERIFY(f.wd.writeFile("usb/logo", PictureBytes::inflatingPng(1, 1, 1 + 3 + PictureFile::PngDataSlack + 1)));
        break;
    case Stick::ChoppedPicture:
        QVERIFY(f.wd.writeFile("usb/logo", PictureBytes::pngInChunks(PictureBytes::greyPng(32, 32),
                                                                      PictureFile::MaxPngChunks - 1)));
        break;
    case Stick::SvgPicture:
        QVERIFY(f.wd.writeFile("usb/logo", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"480\" height=\"270\"/>"));
        break;
    case Stick::PictureTooLarge:
        QVERIFY(f.wd.writeFile("usb/logo", PictureBytes::plainPng(1280, 961)));
        break;
    case Stick::CrcMismatch: {
        QByteArray damaged = PictureBytes::plainPng(200, 100);
        // The CRC of the image data is the 4 bytes before the IEND chunk.
        const int iend = damaged.indexOf("IEND") - 4;
        damaged[iend - 1] = char(damaged.at(iend - 1) ^ 0x5A);
        QVERIFY(f.wd.writeFile("usb/logo", damaged));
        break;
    }
    case Stick::ChunkPastEnd: {
        // The signature and the IHDR chunk (8 + 25 bytes), then a text chunk
        // claiming 2 GiB that holds 6.
        const QByteArray head = PictureBytes::plainPng(200, 100).left(33);
        QVERIFY(f.wd.writeFile("usb/logo", head + QByteArray::fromHex("7fffffff") + "tEXtk" + QByteArray(1, '\0')
                                               + "vvvv"));
        break;
    }
    case Stick::TextedPicture:
        newLogo = PictureBytes::withChunksAfterHead(newLogo, PictureBytes::zTxtChunk("Comment", 7900000).repeated(10));
        QVERIFY(f.wd.writeFile("usb/logo", newLogo));
        break;
    }
    if (target == Target::OlderLogo)
        QVERIFY(f.wd.writeFile("config/logo", olderLogo));
    else if (target == Target::Folder)
        QVERIFY(f.wd.mkpath("config/logo"));

    // The custom logo chosen first: no import changes the choice.
    f.confirmChoice(kCustom);
    f.openLogoPage();
    f.events.clear();

    MessageBoxAnswerer answers;
    QStringList eventsAtBox;
    if (boxKind >= 0) {
        answers.run([&](MessageBox *box) {
            eventsAtBox = f.events;
            QTest::mouseClick(box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
    }
    f.importLogo();

    QCOMPARE(f.events, QStringList{"sms " + status});
    const QList<MessageBox::Request> boxes = answers.boxes();
    if (boxKind < 0) {
        QVERIFY(boxes.isEmpty());
    } else {
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(int(boxes.first().kind), boxKind);
        QCOMPARE(boxes.first().title, kTitle);
        QCOMPARE(boxes.first().text, boxText);
        QCOMPARE(boxes.first().buttons, QDialogButtonBox::StandardButtons(QDialogButtonBox::Ok));
        QCOMPARE(boxes.first().defaultButton, QDialogButtonBox::Ok);
        QCOMPARE(eventsAtBox, QStringList()); // the status text comes once the box is closed
    }

    const QFileInfo logoFile(f.wd.filePath("config/logo"));
    if (status != kFailed) {
        QCOMPARE(f.wd.readFile("config/logo"), newLogo);
    } else if (target == Target::OlderLogo) {
        QCOMPARE(f.wd.readFile("config/logo"), olderLogo); // kept when the import failed
    } else if (target == Target::Folder) {
        QVERIFY(logoFile.isDir());
    } else {
        QVERIFY(!logoFile.exists());
    }
    // Nothing else was left in the folder, no half-written copy either.
    const QStringList inConfig = QDir(f.wd.filePath("config"))
                                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QCOMPARE(inConfig, logoFile.exists() ? QStringList{"logo"} : QStringList());
    if (stick == Stick::WithLogo)
        QCOMPARE(f.wd.readFile("usb/logo"), newLogo); // the stick is only read

    QCOMPARE(f.logo->logoMode, 1);
}

void TestServeMenuAdWidget::look()
{
    MenuFixture f;
    f.parent.show();
    auto *panel = f.menu->findChild<QLabel *>(QStringLiteral("table_Label"));
    QCOMPARE(f.menu->geometry(), QRect(0, 0, 800, 422));
    QCOMPARE(panel->geometry(), QRect(10, 0, 780, 360));
    QCOMPARE(panel->textFormat(), Qt::RichText);
    QCOMPARE(f.menu->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(f.menu->return_Button->text(), QStringLiteral("返回"));
    QCOMPARE(f.menu->logo_Button->geometry(), QRect(169, 364, 114, 54));
    QCOMPARE(f.menu->logo_Button->text(), QStringLiteral("选择\n图标"));

    const QImage menuShot = f.menu->grab().toImage();
    QCOMPARE(menuShot.pixelColor(15, 5), QColor(240, 240, 240));
    QCOMPARE(menuShot.pixelColor(5, 5), QColor(204, 204, 204));
    // The table, half the panel wide, stands centred on it: its row starts a
    // quarter of the panel in (plus the cell padding) and ends before the
    // last quarter.
    QRect ink;
    for (int y = 0; y < 360; ++y) {
        for (int x = 10; x < 790; ++x) {
            if (menuShot.pixelColor(x, y).lightness() < 128)
                ink |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.left() >= 10 + 780 / 4 && ink.left() <= 10 + 780 / 4 + 20 && ink.right() < 10 + 780 * 3 / 4,
             qPrintable(QStringLiteral("ink from x %1 to %2").arg(ink.left()).arg(ink.right())));
    QVERIFY(saveScreenshot(menuShot, "servemenuadwidget"));

    f.openLogoPage();
    QVERIFY(f.logo->isVisible());
    auto *background = f.logo->findChild<QLabel *>(QStringLiteral("background_Label"));
    auto *caption = f.logo->findChild<QLabel *>(QStringLiteral("logo_Label"));
    QCOMPARE(background->geometry(), QRect(10, 0, 780, 360));
    QCOMPARE(caption->text(), QStringLiteral("开机画面显示内容:"));
    QCOMPARE(caption->parentWidget(), background);
    QCOMPARE(f.choice()->parentWidget(), background);
    QCOMPARE(f.choice()->count(), 2);
    QCOMPARE(f.choice()->itemText(0), kDefault);
    QCOMPARE(f.choice()->itemText(1), kCustom);
    QVERIFY(caption->geometry().right() < f.choice()->geometry().left());
    QCOMPARE(f.logo->return_Button->geometry(), QRect(53, 364, 114, 54));
    QCOMPARE(f.logo->return_Button->text(), QStringLiteral("返回"));
    QCOMPARE(f.logo->enter_Button->geometry(), QRect(169, 364, 114, 54));
    QCOMPARE(f.logo->enter_Button->text(), QStringLiteral("确定"));
    QCOMPARE(f.logo->loadLogo_Button->geometry(), QRect(285, 364, 114, 54));
    QCOMPARE(f.logo->loadLogo_Button->text(), QStringLiteral("导入\nLogo"));
    QVERIFY(saveScreenshot(f.logo, "servemenuadlowidget"));
}

MARKHOST_TEST_MAIN(TestServeMenuAdWidget)
#include "tst_servemenuadwidget.moc"
