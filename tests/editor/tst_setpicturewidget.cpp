// The picture panel: the turn, the shown size and the scale with their
// limits, the picture folder's listing and what choosing from it loads, the
// local file through the open-file dialog, the two sources, and the answers
// with no element held.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "TextPanelFixture.h"
#include "TypedKeys.h"
#include "editor/EditMesg.h"
#include "editor/SetPictureWidget.h"
#include "message/ComPictureModule.h"
#include "widgets/IconPushButton.h"

#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>

namespace {

// A picture file of w x h pixels, its left half black, saved by its suffix.
bool savePicture(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h, Qt::black);
    painter.end();
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path);
}

// A white picture file of w x h pixels, black in the rectangles black.
bool saveLines(const QString &path, int w, int h, const QList<QRect> &black)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const QRect &r : black)
        painter.fillRect(r, Qt::black);
    painter.end();
    return QDir().mkpath(QFileInfo(path).path()) && image.save(path);
}

// Black pixels of a picture.
int blackDots(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0;
    }
    return n;
}

struct DialogCall
{
    QWidget *parent;
    QString caption;
    QString dir;
    QString filter;
};

class Fixture : public TextPanelFixture<SetPictureWidget>
{
public:
    Fixture()
    {
        panel.setOpenFileDialog([this](QWidget *parent, const QString &caption, const QString &dir,
                                       const QString &filter) {
            calls.append({parent, caption, dir, filter});
            return answer;
        });
        element = select(ComParentModule::PictureType);
    }
    ComPictureModule *model() const { return qobject_cast<ComPictureModule *>(element->module()); }
    QLabel *status() const { return panel.findChild<QLabel *>(QStringLiteral("status_Label")); }
    QComboBox *files() const { return box("file_ComboBox"); }
    QComboBox *source() const { return box("source_ComboBox"); }
    IconPushButton *fileButton() const { return panel.findChild<IconPushButton *>(QStringLiteral("file_Button")); }
    // A picture of the folder, loaded into the element held.
    void loadFromFolder(const QString &name, int w, int h)
    {
        QVERIFY(savePicture(QStringLiteral("config/picture/") + name, w, h));
        panel.loadImage(QStringLiteral("config/picture/") + name);
        QVERIFY(!model()->image().isNull());
        clearRedraws();
    }

    // A file of the picture folder chosen: with the open-file dialog when
    // local, else from the list.
    void choose(const QString &name, bool local)
    {
        if (local) {
            activate(source(), 1);
            answer = wd.filePath(QStringLiteral("config/picture/") + name);
            fileButton()->click();
        } else {
            panel.updateFileList(false, model()->fileName());
            activate(files(), name);
        }
    }
    // A picture chosen over small.png (loadFromFolder()) refused by one
    // warning of text: the element as it was (before), undrawn, the file
    // control showing small.png again.
    void verifyRefused(const MessageBoxAnswerer &answers, const QString &text, const QJsonObject &before,
                       bool local)
    {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).kind, MessageBox::Kind::Warning);
        QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
        QCOMPARE(answers.boxes().at(0).text, text);
        QCOMPARE(model()->toJson(true), before);
        QVERIFY(!model()->isChanged());
        QCOMPARE(redrawCount(), 0);
        QCOMPARE(edit("scale_LineEdit")->text(), QStringLiteral("100"));
        if (local)
            QCOMPARE(fileButton()->text(), QStringLiteral("small.png"));
        else
            QCOMPARE(files()->currentText(), QStringLiteral("small.png"));
    }

    ParentEditModule *element = nullptr;
    QString answer;
    QList<DialogCall> calls;
};

const QString kNotThere = QStringLiteral("当前图片不存在!");
const QString kChoose = QStringLiteral("请选择一个图片");
const QString kRefused = QStringLiteral("图像文件过大或格式不正确");

// How the focus passes through an entry with nothing typed.
enum class Passing { Tab, Return, Confirm };

} // namespace

Q_DECLARE_METATYPE(Passing)

class TestSetPictureWidget : public QObject
{
    Q_OBJECT
private slots:
    void controls();
    void direction_data();
    void direction();
    void refusedTurnTypedAndFinished_data();
    void refusedTurnTypedAndFinished();
    void sides_data();
    void sides();
    void sidesNobodyTypedStay_data();
    void sidesNobodyTypedStay();
    void scale();
    void scaleReadsBack_data();
    void scaleReadsBack();
    void pictureSize_data();
    void pictureSize();
    void pictureTallerThanTheSheet_data();
    void pictureTallerThanTheSheet();
    void thinPictureTakenToFit_data();
    void thinPictureTakenToFit();
    void pictureWiderThanAMessageHolds_data();
    void pictureWiderThanAMessageHolds();
    void listing();
    void unlistedName();
    void onlyListedNamesLoad();
    void fileDialog();
    void pastThePixelsDecoded();
    void fileButtonShortensInTheMiddle_data();
    void fileButtonShortensInTheMiddle();
    void usbFolder();
    void sourceCarriesOver();
    void pictureFolder();
    void inverse();
    void noSelection();
};

void TestSetPictureWidget::controls()
{
    SetPictureWidget panel;
    QCOMPARE(panel.panelType(), int(ComParentModule::PictureType));
    QCOMPARE(panel.styleSheet(), QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));
    auto *status = panel.findChild<QLabel *>(QStringLiteral("status_Label"));
    QCOMPARE(status->text(), QStringLiteral("当前文件不存在!"));
    QCOMPARE(status->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(status->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!status->isHidden());
    QCOMPARE(Fixture::itemTexts(panel.findChild<QComboBox *>(QStringLiteral("source_ComboBox"))),
             (QStringList {"设备文件", "本机文件"}));
    QCOMPARE(Fixture::itemTexts(panel.findChild<QComboBox *>(QStringLiteral("inverse_ComboBox"))),
             (QStringList {"否", "是"}));
    auto *button = panel.findChild<IconPushButton *>(QStringLiteral("file_Button"));
    QVERIFY(button->isHidden());
    QCOMPARE(button->size(), QSize(91, 31));
    // No length limit: every digit typed stays.
    const QList<std::tuple<const char *, int, QString>> entries {
        {"scale_LineEdit", 32767, "0"}, {"height_LineEdit", 32767, "0"}, {"width_LineEdit", 32767, ""},
        {"direction_LineEdit", 32767, "0"}};
    for (const auto &e : entries) {
        auto *edit = panel.findChild<VirLineEdit *>(QLatin1String(std::get<0>(e)));
        QCOMPARE(edit->maxLength(), std::get<1>(e));
        QCOMPARE(edit->text(), std::get<2>(e));
        QVERIFY(!edit->validator());
        QCOMPARE(edit->size(), QSize(120, 30));
    }
    panel.show();
    // The height stands left of the width.
    QVERIFY(panel.findChild<VirLineEdit *>(QStringLiteral("height_LineEdit"))->x()
            < panel.findChild<VirLineEdit *>(QStringLiteral("width_LineEdit"))->x());
    QCOMPARE(panel.copyButton()->geometry(), QRect(633, 177, 114, 54));
    QCOMPARE(panel.deleteButton()->geometry(), QRect(281, 177, 114, 54));
}

void TestSetPictureWidget::direction_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("degrees");

    QTest::newRow("-1") << "-1" << 359;
    QTest::newRow("-90") << "-90" << 359;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("45") << "45" << 45;
    QTest::newRow("359") << "359" << 359;
    QTest::newRow("360") << "360" << 0;
    QTest::newRow("720") << "720" << 0;
    // Refused by the entry's rule, named: the turn stays.
    QTest::newRow("not a number") << "x" << 90;
}

void TestSetPictureWidget::direction()
{
    QFETCH(QString, typed);
    QFETCH(int, degrees);
    Fixture f;
    f.loadFromFolder(QStringLiteral("p.png"), 40, 20);
    // Start from another turn, so that every row changes it.
    f.model()->setDirec(90);
    f.panel.setParam();
    f.clearRedraws();
    const bool refused = degrees == 90;
    MessageBoxAnswerer answers;
    if (refused)
        answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(f.edit("direction_LineEdit"), typed);
    QCOMPARE(f.edit("direction_LineEdit")->text(), QString::number(degrees));
    QCOMPARE(f.model()->direc(), degrees);
    // The picture's own turn: the shown image is turned with it.
    if (degrees == 0)
        QCOMPARE(f.model()->image().size(), QSize(40, 20));
    QCOMPARE(f.redrawCount(), refused ? 0 : 1);
    QCOMPARE(answers.boxes().size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(answers.boxes().at(0).text, QStringLiteral("图案方向必须是整数"));
}

void TestSetPictureWidget::refusedTurnTypedAndFinished_data()
{
    QTest::addColumn<TypedKeys::Finish>("finish");
    QTest::newRow("Return") << TypedKeys::Finish::Return;
    QTest::newRow("the focus leaving") << TypedKeys::Finish::FocusLeaves;
}

// A turn the sheet cannot take, typed and finished: one box says why, the
// picture keeps its turn and the entry shows it again. The box takes the
// focus from the entry while the turn is still being judged: that focus
// loss is no second finish (it showed the same box again after Return).
// Nor is the focus leaving once the box is answered.
void TestSetPictureWidget::refusedTurnTypedAndFinished()
{
    QFETCH(TypedKeys::Finish, finish);
    Fixture f;
    // 400 dots wide, 30 high: on end it would stand 400 dots high on the
    // 300-dot sheet.
    f.loadFromFolder(QStringLiteral("long.png"), 400, 30);
    f.panel.show();
    QApplication::setActiveWindow(&f.panel);
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    VirLineEdit *direction = f.edit("direction_LineEdit");
    QCOMPARE(direction->text(), QStringLiteral("0"));
    const QJsonObject before = f.model()->toJson(true);

    MessageBoxAnswerer answers;
    answers.press(QDialogButtonBox::Ok);
    QVERIFY(TypedKeys::type(direction, QStringLiteral("90")));
    QVERIFY(TypedKeys::finish(direction, finish, f.edit("x_LineEdit")));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().at(0).title, QStringLiteral("信息编辑"));
    QCOMPARE(answers.boxes().at(0).text, QStringLiteral("无法修改\n元素过高: 30 x 400 点 (本机型的信息最高 300 点)"));
    QCOMPARE(direction->text(), QStringLiteral("0"));
    QCOMPARE(f.model()->toJson(true), before);
    QCOMPARE(f.redrawCount(), 0);

    // Left once the box is answered: nothing more to say.
    f.edit("x_LineEdit")->setFocus();
    direction->clearFocus();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(f.model()->toJson(true), before);
}

void TestSetPictureWidget::sides_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("held");
    QTest::addColumn<bool>("taken"); // false: taller than the sheet (300 dots), refused

    QTest::newRow("width 1") << "width_LineEdit" << "1" << 5 << true;
    QTest::newRow("width 5") << "width_LineEdit" << "5" << 5 << true;
    QTest::newRow("width 2000") << "width_LineEdit" << "2000" << 2000 << true;
    QTest::newRow("width 5000") << "width_LineEdit" << "5000" << 2000 << true;
    // Refused by the entry's rule: the side stays (0 without a picture).
    QTest::newRow("width not a number") << "width_LineEdit" << "ab" << -1 << true;
    QTest::newRow("height 4") << "height_LineEdit" << "4" << 5 << true;
    QTest::newRow("height 77") << "height_LineEdit" << "77" << 77 << true;
    QTest::newRow("height 300") << "height_LineEdit" << "300" << 300 << true;
    QTest::newRow("height 301") << "height_LineEdit" << "301" << 301 << false;
    QTest::newRow("height 1500") << "height_LineEdit" << "1500" << 1500 << false;
    QTest::newRow("height 9999") << "height_LineEdit" << "9999" << 1500 << false;
}

// A side typed is held in the panel's range; a height the sheet cannot
// hold is refused, saying so, and the picture keeps its own.
void TestSetPictureWidget::sides()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(int, held);
    QFETCH(bool, taken);
    const bool width = entry == QLatin1String("width_LineEdit");
    // A text refused by the entry's rule (held -1): one box names the
    // field, and the side stays.
    const bool refused = held < 0;
    {
        // No picture: the entry shows the held value, the element ignores it.
        Fixture f;
        MessageBoxAnswerer answers;
        if (refused)
            answers.press(QDialogButtonBox::Ok);
        Fixture::confirm(f.edit(entry.toLatin1().constData()), typed);
        QCOMPARE(f.edit(entry.toLatin1().constData())->text(), refused ? QStringLiteral("0") : QString::number(held));
        QCOMPARE(width ? f.model()->sWidth() : f.model()->sHeight(), 0);
    }
    Fixture f;
    f.loadFromFolder(QStringLiteral("p.png"), 40, 20);
    MessageBoxAnswerer answers;
    if (!taken || refused)
        answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(f.edit(entry.toLatin1().constData()), typed);
    if (refused) {
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().first().text, QStringLiteral("图案宽度必须是整数"));
        QCOMPARE(f.edit(entry.toLatin1().constData())->text(), QStringLiteral("40"));
        QCOMPARE(QSize(f.model()->sWidth(), f.model()->sHeight()), QSize(40, 20));
        return;
    }
    const int now = taken ? held : 20;
    QCOMPARE(f.edit(entry.toLatin1().constData())->text(), QString::number(now));
    QCOMPARE(width ? f.model()->sWidth() : f.model()->sHeight(), now);
    QCOMPARE(width ? f.model()->sHeight() : f.model()->sWidth(), width ? 20 : 40);
    QCOMPARE(width ? f.model()->width() : f.model()->height(), now);
    QCOMPARE(answers.boxes().size(), taken ? 0 : 1);
    if (!taken) {
        QCOMPARE(answers.boxes().first().text,
                 QStringLiteral("无法修改\n元素过高: 40 x %1 点 (本机型的信息最高 300 点)").arg(held));
    }
}

void TestSetPictureWidget::sidesNobodyTypedStay_data()
{
    QTest::addColumn<QSize>("picture"); // the file's pixels, chosen from the folder
    QTest::addColumn<QSize>("given");   // the sides a message file gives it; empty: as chosen
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<Passing>("passing");

    const QStringList sides {"width_LineEdit", "height_LineEdit"};
    const QStringList all {"width_LineEdit", "height_LineEdit", "x_LineEdit", "y_LineEdit", "scale_LineEdit",
                           "direction_LineEdit"};
    // A gradient 1 dot wide, on a sheet 300 dots high.
    QTest::newRow("1 x 300, the focus passes") << QSize(1, 300) << QSize() << sides << Passing::Tab;
    QTest::newRow("1 x 300, Return") << QSize(1, 300) << QSize() << sides << Passing::Return;
    QTest::newRow("1 x 300, 确定") << QSize(1, 300) << QSize() << sides << Passing::Confirm;
    // A message file's 2 x 296.
    QTest::newRow("2 x 296 of a file, every entry") << QSize(40, 20) << QSize(2, 296) << all << Passing::Tab;
    // A strip wider than any side typed, and one a dot high.
    QTest::newRow("2400 x 1, every entry") << QSize(2400, 1) << QSize() << all << Passing::Tab;
    QTest::newRow("2400 x 1, Return") << QSize(2400, 1) << QSize() << all << Passing::Return;
    QTest::newRow("7424 x 1 of a file, every entry") << QSize(40, 20) << QSize(7424, 1) << all << Passing::Tab;
}

// A side the chooser or a message file gave (1 x 300, 2 x 296, 7424 x 1)
// lies outside what typing takes (5..2000 wide, 5..1500 high), and stays as
// it is when the focus passes through the entries with nothing typed, by
// Tab, by Return or by the panel's "确定" (finishTyping()): the picture, its
// position, scale and turn are unchanged, nothing is drawn anew and no box
// opens.
void TestSetPictureWidget::sidesNobodyTypedStay()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, given);
    QFETCH(QStringList, entries);
    QFETCH(Passing, passing);

    Fixture f;
    f.loadFromFolder(QStringLiteral("thin.png"), picture.width(), picture.height());
    if (given.isValid()) {
        f.model()->setSWidth(given.width());
        f.model()->setSHeight(given.height());
        f.panel.setParam();
    }
    const QSize shown(f.model()->sWidth(), f.model()->sHeight());
    if (shown.width() >= 5 && shown.width() <= 2000 && shown.height() >= 5 && shown.height() <= 1500)
        QSKIP("the element's sides lie within what typing takes");
    f.panel.show();
    QApplication::setActiveWindow(&f.panel);
    QVERIFY(QTest::qWaitForWindowActive(&f.panel));
    f.clearRedraws();
    const QJsonObject before = f.model()->toJson(true);
    QStringList texts;
    for (const QString &name : qAsConst(entries))
        texts << f.edit(name.toLatin1().constData())->text();
    QCOMPARE(f.edit("width_LineEdit")->text(), QString::number(shown.width()));
    QCOMPARE(f.edit("height_LineEdit")->text(), QString::number(shown.height()));

    MessageBoxAnswerer answers;
    for (const QString &name : qAsConst(entries)) {
        VirLineEdit *entry = f.edit(name.toLatin1().constData());
        QTest::mouseClick(entry, Qt::LeftButton);
        QVERIFY(entry->hasFocus());
        switch (passing) {
        case Passing::Tab:
            QTest::keyClick(entry, Qt::Key_Tab);
            break;
        case Passing::Return:
            QTest::keyClick(entry, Qt::Key_Return);
            break;
        case Passing::Confirm:
            QVERIFY(f.panel.finishTyping());
            break;
        }
    }
    f.panel.setFocus();
    QVERIFY(f.panel.finishTyping());

    QCOMPARE(QSize(f.model()->sWidth(), f.model()->sHeight()), shown);
    QCOMPARE(f.model()->toJson(true), before);
    for (int i = 0; i < entries.size(); ++i)
        QCOMPARE(f.edit(entries.at(i).toLatin1().constData())->text(), texts.at(i));
    QCOMPARE(f.redrawCount(), 0);
    QCOMPARE(answers.boxes().size(), 0);
}

void TestSetPictureWidget::scale()
{
    Fixture f;
    f.loadFromFolder(QStringLiteral("p.png"), 40, 20);
    VirLineEdit *scale = f.edit("scale_LineEdit");
    QCOMPARE(scale->text(), QStringLiteral("100"));

    // Emptied by the operator: no number, refused by name; the scale stays.
    {
        MessageBoxAnswerer answers;
        answers.press(QDialogButtonBox::Ok);
        Fixture::confirm(scale, QString());
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().at(0).text, QStringLiteral("缩放比例(%)不能为空"));
        QCOMPARE(scale->text(), QStringLiteral("100"));
        QCOMPARE(f.model()->scale(), 1.0f);
    }
    // 0: held to 20.
    Fixture::confirm(scale, QStringLiteral("0"));
    QCOMPARE(scale->text(), QStringLiteral("20"));
    QCOMPARE(f.model()->scale(), 0.2f);
    QCOMPARE(f.edit("width_LineEdit")->text(), QStringLiteral("8"));
    QCOMPARE(f.edit("height_LineEdit")->text(), QStringLiteral("4"));

    Fixture::confirm(scale, QStringLiteral("500"));
    QCOMPARE(scale->text(), QStringLiteral("200"));
    QCOMPARE(f.model()->sWidth(), 80);

    // 100: the picture's own size, whatever was set by hand.
    Fixture::confirm(f.edit("width_LineEdit"), QStringLiteral("300"));
    Fixture::confirm(scale, QStringLiteral("100"));
    QCOMPARE(f.model()->sWidth(), 40);
    QCOMPARE(f.model()->sHeight(), 20);
    QCOMPARE(f.edit("width_LineEdit")->text(), QStringLiteral("40"));

    // The scale the element has: the hand-set size stays.
    Fixture::confirm(f.edit("width_LineEdit"), QStringLiteral("300"));
    Fixture::confirm(f.edit("height_LineEdit"), QStringLiteral("7"));
    Fixture::confirm(scale, QStringLiteral("100"));
    QCOMPARE(f.model()->sWidth(), 300);
    QCOMPARE(f.model()->sHeight(), 7);
    QCOMPARE(f.edit("width_LineEdit")->text(), QStringLiteral("300"));
    QCOMPARE(f.edit("height_LineEdit")->text(), QStringLiteral("7"));

    // Without a picture the size entries are emptied.
    ParentEditModule *empty = f.addElement(ComParentModule::PictureType);
    f.hold(empty);
    Fixture::confirm(scale, QStringLiteral("50"));
    QCOMPARE(f.edit("width_LineEdit")->text(), QString());
    QCOMPARE(f.edit("height_LineEdit")->text(), QString());
}

void TestSetPictureWidget::scaleReadsBack_data()
{
    QTest::addColumn<int>("percent");
    // Each lies just below its float scale times 100.
    for (int p : {53, 59, 105, 106, 117, 118})
        QTest::newRow(qPrintable(QString::number(p))) << p;
    QTest::newRow("20") << 20;
    QTest::newRow("200") << 200;
}

void TestSetPictureWidget::scaleReadsBack()
{
    QFETCH(int, percent);
    Fixture f;
    // At 200 % as high as the sheet (300 dots) at most.
    f.loadFromFolder(QStringLiteral("p.png"), 400, 150);
    Fixture::confirm(f.edit("scale_LineEdit"), QString::number(percent));
    Fixture::confirm(f.edit("width_LineEdit"), QStringLiteral("333"));
    f.panel.setEditModule(nullptr);
    f.hold(f.element);
    QCOMPARE(f.edit("scale_LineEdit")->text(), QString::number(percent));
    // Leaving the entry untouched keeps the size set by hand.
    f.edit("scale_LineEdit")->setSelected(false);
    QCOMPARE(f.model()->sWidth(), 333);
    QCOMPARE(f.model()->scale(), float(percent) / 100.0f);
}

void TestSetPictureWidget::pictureSize_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("1600 x 800") << 1600 << 800 << false;
    QTest::newRow("1280 x 961") << 1280 << 961 << false;
    QTest::newRow("1280 x 960") << 1280 << 960 << true;
}

void TestSetPictureWidget::pictureSize()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QFETCH(bool, accepted);
    Fixture f;
    f.loadFromFolder(QStringLiteral("small.png"), 30, 30);
    // Shown at a fifth, the largest picture is as high as the sheet holds
    // (300 dots).
    Fixture::confirm(f.edit("scale_LineEdit"), QStringLiteral("20"));
    f.clearRedraws();
    f.model()->clearChanged();
    const QJsonObject before = f.model()->toJson(true);
    QVERIFY(savePicture(QStringLiteral("config/picture/big.png"), w, h));
    f.panel.updateFileList(false, f.model()->fileName());
    Fixture::activate(f.files(), f.files()->findText(QStringLiteral("big.png")));
    if (accepted) {
        QCOMPARE(f.model()->fileName(), QStringLiteral("big.png"));
        QCOMPARE(f.model()->sWidth(), w / 5);
        QVERIFY(f.status()->isHidden());
        return;
    }
    // Refused: the element keeps its picture, size and file name, so the
    // next save still writes its picture; the list shows its file again.
    QCOMPARE(f.model()->toJson(true), before);
    QCOMPARE(f.model()->fileName(), QStringLiteral("small.png"));
    QCOMPARE(f.model()->sourceImage().size(), QSize(30, 30));
    QVERIFY(!f.model()->isChanged());
    QCOMPARE(f.redrawCount(), 0);
    QCOMPARE(f.files()->currentText(), QStringLiteral("small.png"));
    QCOMPARE(f.edit("width_LineEdit")->text(), QStringLiteral("6"));
    QCOMPARE(f.status()->text(), kRefused);
    QVERIFY(!f.status()->isHidden());
}

void TestSetPictureWidget::pictureTallerThanTheSheet_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<int>("degrees"); // the element's turn
    QTest::addColumn<bool>("local");  // chosen with the open-file dialog, else from the list
    QTest::addColumn<int>("percent"); // the scale it is taken at; 0: refused
    QTest::addColumn<QSize>("shown"); // sWidth x sHeight it is taken at

    // Chosen at 100 % on the 300-dot sheet.
    QTest::newRow("400 x 300") << QSize(400, 300) << 0 << false << 100 << QSize(400, 300);
    QTest::newRow("600 x 400") << QSize(600, 400) << 0 << false << 75 << QSize(450, 300);
    QTest::newRow("1280 x 960") << QSize(1280, 960) << 0 << false << 31 << QSize(396, 297);
    QTest::newRow("1280 x 960, from this computer") << QSize(1280, 960) << 0 << true << 31 << QSize(396, 297);
    // Turned on end, its width runs along the sheet's height.
    QTest::newRow("600 x 400 on end") << QSize(600, 400) << 90 << false << 50 << QSize(300, 200);
    // At the smallest scale, 20 %: 1504 rows are 300 dots, 1505 are 301.
    QTest::newRow("100 x 1504") << QSize(100, 1504) << 0 << false << 20 << QSize(20, 300);
    QTest::newRow("100 x 1505") << QSize(100, 1505) << 0 << false << 0 << QSize();
    QTest::newRow("100 x 1505, from this computer") << QSize(100, 1505) << 0 << true << 0 << QSize();
    // Thin pictures keep their shape to the nearest dot, and at least a
    // dot a side: cut, each side would be 0 x 396 at 99 %, 0 x 396 at
    // 33 % and 1 x 296 at 29 %, the first two drawn as nothing.
    QTest::newRow("1 x 400") << QSize(1, 400) << 0 << false << 75 << QSize(1, 300);
    QTest::newRow("3 x 1200") << QSize(3, 1200) << 0 << false << 25 << QSize(1, 300);
    QTest::newRow("6 x 1024") << QSize(6, 1024) << 0 << false << 29 << QSize(2, 296);
}

// A picture the sheet cannot hold at the scale in force is taken at the
// largest whole percent at which it can, and the panel says so; only one
// too tall even at the smallest scale is refused, naming its size, that
// scale and the sheet's height, and the element keeps its own picture.
void TestSetPictureWidget::pictureTallerThanTheSheet()
{
    QFETCH(QSize, pixels);
    QFETCH(int, degrees);
    QFETCH(bool, local);
    QFETCH(int, percent);
    QFETCH(QSize, shown);

    Fixture f;
    f.loadFromFolder(QStringLiteral("small.png"), 30, 20);
    if (degrees != 0)
        Fixture::confirm(f.edit("direction_LineEdit"), QString::number(degrees));
    QCOMPARE(f.edit("scale_LineEdit")->text(), QStringLiteral("100"));
    f.clearRedraws();
    f.model()->clearChanged();
    const QJsonObject before = f.model()->toJson(true);
    const QString name = QStringLiteral("big%1x%2.png").arg(pixels.width()).arg(pixels.height());
    QVERIFY(savePicture(QStringLiteral("config/picture/") + name, pixels.width(), pixels.height()));

    MessageBoxAnswerer answers;
    if (percent == 0)
        answers.shootAndPress(&f.panel, QStringLiteral("editor-picture-too-tall-at-the-smallest-scale"),
                              QDialogButtonBox::Ok);
    f.choose(name, local);

    if (percent == 0) {
        f.verifyRefused(
            answers,
            QStringLiteral("无法修改\n图案过高: %1 x %2 像素，缩放至最小的 20% 仍为 20 x 301 点 (本机型的信息最高 300 点)")
                .arg(pixels.width())
                .arg(pixels.height()),
            before, local);
        return;
    }
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(f.model()->fileName(), name);
    QCOMPARE(f.model()->sourceImage().size(), pixels);
    QCOMPARE(f.model()->scale(), float(percent) / 100.0f);
    QCOMPARE(f.edit("scale_LineEdit")->text(), QString::number(percent));
    QCOMPARE(f.model()->direc(), degrees);
    QCOMPARE(QSize(f.model()->sWidth(), f.model()->sHeight()), shown);
    QCOMPARE(f.edit("width_LineEdit")->text(), QString::number(shown.width()));
    QCOMPARE(f.edit("height_LineEdit")->text(), QString::number(shown.height()));
    // Drawn, at that size turned as the element is.
    QCOMPARE(f.model()->image().size(), degrees == 0 ? shown : shown.transposed());
    QVERIFY2(f.model()->height() <= 300, qPrintable(QString::number(f.model()->height())));
    QCOMPARE(f.redrawCount(), 1);
    if (percent == 100) {
        QVERIFY(f.status()->isHidden());
        return;
    }
    // Said beside the file, with either file control.
    QCOMPARE(f.status()->text(), QStringLiteral("已缩放至 %1%").arg(percent));
    QVERIFY(!f.status()->isHidden());
    // One percent more would not lie on the sheet.
    QVERIFY(qint64((degrees == 0 ? pixels.height() : pixels.width()) * (float(percent + 1) / 100.0f)) > 300);
    if (percent == 31 && !local) {
        f.panel.show();
        saveScreenshot(&f.panel, QStringLiteral("editor-picture-scaled-to-the-sheet"));
    }
}

void TestSetPictureWidget::thinPictureTakenToFit_data()
{
    QTest::addColumn<int>("model");   // the printer model: 0 a sheet of 25,600 x 300, 3 of 6,400 x 600
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QList<QRect>>("black"); // the black parts of the picture
    QTest::addColumn<int>("percent");        // the scale it is taken at
    QTest::addColumn<QSize>("shown");        // sWidth x sHeight
    QTest::addColumn<bool>("sampledBlack");  // whether sampling at that size shows black
    QTest::addColumn<int>("dots");           // black dots shown

    // Sampled, each dot would take a white pixel beside the line.
    QTest::newRow("2 x 1200, black left column")
        << 0 << QSize(2, 1200) << QList<QRect> {{0, 0, 1, 1200}} << 25 << QSize(1, 300) << false << 300;
    QTest::newRow("5 x 1000, black column 2")
        << 0 << QSize(5, 1000) << QList<QRect> {{2, 0, 1, 1000}} << 30 << QSize(2, 300) << false << 600;
    QTest::newRow("3 x 400, black column 1")
        << 0 << QSize(3, 400) << QList<QRect> {{1, 0, 1, 400}} << 75 << QSize(2, 300) << false << 600;
    QTest::newRow("25601 x 2, black row 0")
        << 3 << QSize(25601, 2) << QList<QRect> {{0, 0, 25601, 1}} << 25 << QSize(6400, 1) << false << 6400;
    // Sampling keeps some of the black: drawn as sampled. Column 3 lies in
    // the area of the second dot, which sampling draws white.
    QTest::newRow("6 x 1024, black columns 1 and 3")
        << 0 << QSize(6, 1024) << QList<QRect> {{1, 0, 1, 1024}, {3, 0, 1, 1024}} << 29 << QSize(2, 296) << true
        << 296;
    QTest::newRow("3 x 1200, black")
        << 0 << QSize(3, 1200) << QList<QRect> {{0, 0, 3, 1200}} << 25 << QSize(1, 300) << true << 300;
}

// A thin picture taken to fit the sheet shows its lines: where sampling at
// the size it is taken at would show none of its black, each dot is black
// where any pixel of its area is. One whose sampled picture keeps black
// is drawn as sampled, dot for dot.
void TestSetPictureWidget::thinPictureTakenToFit()
{
    QFETCH(int, model);
    QFETCH(QSize, pixels);
    QFETCH(QList<QRect>, black);
    QFETCH(int, percent);
    QFETCH(QSize, shown);
    QFETCH(bool, sampledBlack);
    QFETCH(int, dots);

    Fixture f;
    f.hub->fromJson({{"Misc", QJsonObject {{"model", model}}}});
    const QString name = QStringLiteral("thin%1x%2.png").arg(pixels.width()).arg(pixels.height());
    QVERIFY(saveLines(QStringLiteral("config/picture/") + name, pixels.width(), pixels.height(), black));
    f.choose(name, false);

    QCOMPARE(f.model()->fileName(), name);
    QCOMPARE(f.model()->scale(), float(percent) / 100.0f);
    QCOMPARE(QSize(f.model()->sWidth(), f.model()->sHeight()), shown);
    QCOMPARE(f.status()->text(), QStringLiteral("已缩放至 %1%").arg(percent));
    QVERIFY(!f.status()->isHidden());
    const QImage sampled =
        f.model()->sourceImage().scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(blackDots(sampled) > 0, sampledBlack);
    const QImage image = f.model()->image();
    QCOMPARE(image.size(), shown);
    QCOMPARE(blackDots(image), dots);
    if (sampledBlack) {
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                QCOMPARE(image.pixel(x, y), sampled.pixel(x, y));
        }
    }
    QCOMPARE(f.redrawCount(), 1);
}

void TestSetPictureWidget::pictureWiderThanAMessageHolds_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<bool>("local");  // chosen with the open-file dialog, else from the list
    QTest::addColumn<QString>("refusal"); // the warning's reason; empty: taken
    QTest::addColumn<int>("percent"); // the scale it is taken at
    QTest::addColumn<QSize>("shown"); // sWidth x sHeight it is taken at

    const QString wide = QStringLiteral("图案过宽: %1 x %2 像素，信息中的图案每边最多 65535 像素");
    // On the sheet of 25,600 dots it would be taken at 20 %, as 25,600 x 1.
    QTest::newRow("128004 x 1") << QSize(128004, 1) << false << wide.arg(128004).arg(1) << 0 << QSize();
    QTest::newRow("128004 x 1, from this computer")
        << QSize(128004, 1) << true << wide.arg(128004).arg(1) << 0 << QSize();
    QTest::newRow("65536 x 1") << QSize(65536, 1) << false << wide.arg(65536).arg(1) << 0 << QSize();
    QTest::newRow("1 x 65536") << QSize(1, 65536) << false
                               << QStringLiteral("图案过高: 1 x 65536 像素，信息中的图案每边最多 65535 像素") << 0
                               << QSize();
    // The widest a message holds, and one shown as wide as the sheet.
    QTest::newRow("65535 x 1") << QSize(65535, 1) << false << QString() << 39 << QSize(25558, 1);
    QTest::newRow("64000 x 1") << QSize(64000, 1) << true << QString() << 40 << QSize(25600, 1);
}

// A picture wider or taller than a message holds is refused as it is
// chosen, by a warning naming its size and the limit, and the element keeps
// its own picture. One within is taken, and saved and opened again whole.
void TestSetPictureWidget::pictureWiderThanAMessageHolds()
{
    QFETCH(QSize, pixels);
    QFETCH(bool, local);
    QFETCH(QString, refusal);
    QFETCH(int, percent);
    QFETCH(QSize, shown);

    Fixture f;
    f.loadFromFolder(QStringLiteral("small.png"), 30, 20);
    f.model()->clearChanged();
    const QJsonObject before = f.model()->toJson(true);
    const QString name = QStringLiteral("wide%1x%2.png").arg(pixels.width()).arg(pixels.height());
    QVERIFY(savePicture(QStringLiteral("config/picture/") + name, pixels.width(), pixels.height()));

    MessageBoxAnswerer answers;
    if (!refusal.isEmpty())
        answers.press(QDialogButtonBox::Ok);
    f.choose(name, local);

    if (!refusal.isEmpty()) {
        f.verifyRefused(answers, QStringLiteral("无法修改\n") + refusal, before, local);
        return;
    }
    QCOMPARE(answers.boxes().size(), 0);
    QCOMPARE(f.model()->sourceImage().size(), pixels);
    QCOMPARE(f.edit("scale_LineEdit")->text(), QString::number(percent));
    QCOMPARE(QSize(f.model()->sWidth(), f.model()->sHeight()), shown);
    const QImage image = f.model()->image();
    QCOMPARE(image.size(), shown);

    // Saved and opened again: the same picture at the same size.
    QVERIFY(f.wd.mkpath(QStringLiteral("config/mesg")));
    QVERIFY2(f.mesg()->saveAs(QStringLiteral("wide")), qPrintable(f.mesg()->errorString()));
    const QJsonObject saved = f.model()->toJson(true);
    QVERIFY2(f.mesg()->loadMesg(QStringLiteral("wide")), qPrintable(f.mesg()->errorString()));
    QCOMPARE(f.mesg()->modules().size(), 1);
    auto *back = qobject_cast<ComPictureModule *>(f.mesg()->modules().at(0)->module());
    QVERIFY(back);
    QCOMPARE(back->sourceImage().size(), pixels);
    QCOMPARE(QSize(back->sWidth(), back->sHeight()), shown);
    // The read picture keeps its pixels most significant bit first.
    const QImage read = back->image();
    QCOMPARE(read.size(), shown);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            QCOMPARE(read.pixel(x, y), image.pixel(x, y));
    }
    QVERIFY(blackDots(read) > 0);
    QCOMPARE(back->toJson(true), saved);
}

void TestSetPictureWidget::listing()
{
    Fixture f;
    for (const char *name : {"d.bmp", "b.BMP", "c.png", "a.Png", "e.jpg", "g.PNG"})
        QVERIFY(savePicture(QStringLiteral("config/picture/") + QLatin1String(name), 4, 4));
    // A folder with a picture's name is no file.
    QVERIFY(f.wd.mkpath(QStringLiteral("config/picture/f.png")));
    QVERIFY(f.wd.writeFile(QStringLiteral("config/picture/h.png.txt"), "x"));
    f.panel.loadImage(QStringLiteral("config/picture/c.png"));
    QCOMPARE(Fixture::itemTexts(f.files()), (QStringList {"b.BMP", "c.png", "d.bmp", "g.PNG"}));
    QCOMPARE(f.files()->currentText(), QStringLiteral("c.png"));
    QCOMPARE(f.files()->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
    QVERIFY(f.status()->isHidden());

    // The element's name is matched as it is spelt.
    f.panel.updateFileList(false, QStringLiteral("C.png"));
    QCOMPARE(Fixture::itemTexts(f.files()), (QStringList {"C.png", "b.BMP", "c.png", "d.bmp", "g.PNG"}));
}

void TestSetPictureWidget::unlistedName()
{
    Fixture f;
    QVERIFY(savePicture(QStringLiteral("config/picture/in.png"), 6, 6));
    f.panel.setParam();
    // No file name: an empty red first item.
    QCOMPARE(Fixture::itemTexts(f.files()), (QStringList {"", "in.png"}));
    QCOMPARE(f.files()->itemData(0, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(f.status()->text(), kChoose);
    QVERIFY(!f.status()->isHidden());

    // A picture loaded from elsewhere: its name in red, the picture kept.
    QVERIFY(savePicture(QStringLiteral("elsewhere/out.png"), 12, 8));
    f.panel.loadImage(QStringLiteral("elsewhere/out.png"));
    QCOMPARE(Fixture::itemTexts(f.files()), (QStringList {"out.png", "in.png"}));
    QCOMPARE(f.files()->currentIndex(), 0);
    QCOMPARE(f.files()->itemData(0, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    QCOMPARE(f.files()->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    QCOMPARE(f.status()->text(), kNotThere);
    QVERIFY(!f.status()->isHidden());

    // Choosing the red item changes nothing.
    f.clearRedraws();
    f.model()->clearChanged();
    Fixture::activate(f.files(), 0);
    QCOMPARE(f.model()->sourceImage().size(), QSize(12, 8));
    QCOMPARE(f.model()->fileName(), QStringLiteral("out.png"));
    QVERIFY(!f.model()->isChanged());
    QCOMPARE(f.redrawCount(), 0);
    QCOMPARE(f.status()->text(), kNotThere);

    // A listed file loads.
    Fixture::activate(f.files(), 1);
    QCOMPARE(f.model()->sourceImage().size(), QSize(6, 6));
    QCOMPARE(f.model()->fileName(), QStringLiteral("in.png"));
    QCOMPARE(Fixture::itemTexts(f.files()), QStringList {"in.png"});
    QVERIFY(f.status()->isHidden());
}

void TestSetPictureWidget::onlyListedNamesLoad()
{
    Fixture f;
    // A file just outside the folder, and a message whose picture names it.
    QVERIFY(savePicture(QStringLiteral("config/x.png"), 50, 50));
    QImage carried(30, 20, QImage::Format_Mono);
    carried.fill(1);
    ParentEditModule *fromFile = f.addElement(ComParentModule::PictureType);
    QVERIFY(fromFile->module()->fromJson({{"mtype", 3},
                                           {"img", ComPictureModule::encodeImg(carried)},
                                           {"fileName", "../x.png"},
                                           {"sWidth", 30},
                                           {"sHeight", 20}}));
    auto *m = qobject_cast<ComPictureModule *>(fromFile->module());
    QCOMPARE(m->image().size(), QSize(30, 20));
    f.hold(fromFile);
    QCOMPARE(f.files()->itemText(0), QStringLiteral("../x.png"));
    QCOMPARE(f.status()->text(), kNotThere);

    m->clearChanged();
    Fixture::activate(f.files(), 0);
    QCOMPARE(m->sourceImage().size(), QSize(30, 20));
    QCOMPARE(m->image().size(), QSize(30, 20));
    QCOMPARE(m->fileName(), QStringLiteral("../x.png"));
    QVERIFY(!m->isChanged());
}

void TestSetPictureWidget::fileDialog()
{
    Fixture f;
    Fixture::activate(f.source(), 1);
    QVERIFY(!f.fileButton()->isHidden());
    QVERIFY(f.files()->isHidden());

    // Cancelled: nothing.
    f.fileButton()->click();
    QCOMPARE(f.calls.size(), 1);
    QCOMPARE(f.calls.at(0).parent, &f.panel);
    QCOMPARE(f.calls.at(0).caption, QStringLiteral("选择图片文件"));
    QCOMPARE(f.calls.at(0).dir, QDir::currentPath());
    QCOMPARE(f.calls.at(0).filter, QStringLiteral("(*.png *.bmp *.jpg)"));
    QVERIFY(f.model()->image().isNull());
    QCOMPARE(f.fileButton()->text(), QString());
    QCOMPARE(f.redrawCount(), 0);

    // A ".jpg", which the folder's list would not show.
    QVERIFY(savePicture(f.wd.filePath(QStringLiteral("photos/shot.jpg")), 24, 16));
    f.answer = f.wd.filePath(QStringLiteral("photos/shot.jpg"));
    f.fileButton()->click();
    QCOMPARE(f.model()->sourceImage().size(), QSize(24, 16));
    QCOMPARE(f.model()->fileName(), QStringLiteral("shot.jpg"));
    QCOMPARE(f.fileButton()->text(), QStringLiteral("shot.jpg"));
    QCOMPARE(f.edit("width_LineEdit")->text(), QStringLiteral("24"));
    // The list is hidden, and so is the status text.
    QVERIFY(f.status()->isHidden());

    // Not a picture: refused, and said so over the button too; the element
    // keeps its picture and the button its file's name.
    QVERIFY(f.wd.writeFile(QStringLiteral("photos/broken.png"), "not a picture"));
    f.answer = f.wd.filePath(QStringLiteral("photos/broken.png"));
    f.clearRedraws();
    f.fileButton()->click();
    QCOMPARE(f.model()->sourceImage().size(), QSize(24, 16));
    QCOMPARE(f.model()->fileName(), QStringLiteral("shot.jpg"));
    QCOMPARE(f.fileButton()->text(), QStringLiteral("shot.jpg"));
    QCOMPARE(f.redrawCount(), 0);
    QCOMPARE(f.status()->text(), kRefused);
    QVERIFY(!f.status()->isHidden());
}

// A picture that would carry the pixels the message decodes past what a
// message may decode (four pictures of the largest size beside it) is
// refused with a box that says so in the program's words; the element keeps
// its picture. One that fits is taken.
void TestSetPictureWidget::pastThePixelsDecoded()
{
    Fixture f;
    QImage largest(1280, 960, QImage::Format_Mono);
    largest.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    largest.fill(0);
    const QJsonObject entry {{"mtype", 3}, {"img", ComPictureModule::encodeImg(largest)},
                             {"sWidth", 0}, {"sHeight", 0}};
    for (int i = 0; i < 4; ++i)
        f.addElement(ComParentModule::PictureType)->module()->fromJson(entry);
    f.loadFromFolder(QStringLiteral("small.png"), 24, 16);

    // As many pixels as a picture may hold, as high as the sheet.
    QVERIFY(savePicture(QStringLiteral("config/picture/large.png"), 4096, 300));
    MessageBoxAnswerer answers;
    answers.run([](MessageBox *box) {
        QVERIFY(saveScreenshot(box, QStringLiteral("picturepanel-pixels-refused-box")));
        box->accept();
    });
    QVERIFY(!f.panel.loadImage(QStringLiteral("config/picture/large.png")));
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(answers.boxes().first().kind, MessageBox::Kind::Warning);
    QCOMPARE(answers.boxes().first().text,
             QStringLiteral("无法修改\n信息图片过多: 图片和条码标志共 6144000 像素以上 (最多 5337600 像素)"));
    QCOMPARE(f.model()->sourceImage().size(), QSize(24, 16));
    QCOMPARE(f.model()->fileName(), QStringLiteral("small.png"));
    QCOMPARE(f.redrawCount(), 0);

    QVERIFY(savePicture(QStringLiteral("config/picture/fits.png"), 1408, 300));
    QVERIFY(f.panel.loadImage(QStringLiteral("config/picture/fits.png")));
    QCOMPARE(f.model()->sourceImage().size(), QSize(1408, 300));
    QCOMPARE(answers.boxes().size(), 1);
}

void TestSetPictureWidget::fileButtonShortensInTheMiddle_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("fits") << "p.png" << false;
    QTest::newRow("wider than the button") << "bignoise.png" << true;
    QTest::newRow("far wider") << "a-very-long-name-for-a-picture-of-the-line.png" << true;
}

// A name wider than the file button shows both its ends with "…" between
// them, within the button; the whole name is the tool tip.
void TestSetPictureWidget::fileButtonShortensInTheMiddle()
{
    QFETCH(QString, name);
    QFETCH(bool, shortened);
    Fixture f;
    Fixture::activate(f.source(), 1);
    IconPushButton *button = f.fileButton();
    QVERIFY(savePicture(f.wd.filePath(QStringLiteral("photos/") + name), 24, 16));
    f.answer = f.wd.filePath(QStringLiteral("photos/") + name);
    button->click();
    QCOMPARE(f.model()->fileName(), name);

    const auto checkShown = [&] {
        const QString shown = button->text();
        QCOMPARE(button->toolTip(), name);
        QVERIFY2(button->fontMetrics().horizontalAdvance(shown) <= button->width() - 8, qPrintable(shown));
        if (!shortened) {
            QCOMPARE(shown, name);
            return;
        }
        const int cut = shown.indexOf(QChar(0x2026));
        QVERIFY2(cut > 0 && cut < shown.size() - 1, qPrintable(shown));
        QVERIFY2(name.startsWith(shown.left(cut)), qPrintable(shown));
        QVERIFY2(name.endsWith(shown.mid(cut + 1)), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral(".png")) || shown.endsWith(QStringLiteral("png")), qPrintable(shown));
    };
    checkShown();
    if (QTest::currentTestFailed())
        return;
    // Shown again from the element, as when its source is chosen.
    button->setText(QString());
    button->setToolTip(QString());
    Fixture::activate(f.source(), 1);
    checkShown();
}

void TestSetPictureWidget::usbFolder()
{
    Fixture f;
    QCOMPARE(f.source()->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
    // It can be chosen all the same.
    Fixture::activate(f.source(), 1);
    QVERIFY(!f.fileButton()->isHidden());

    QVERIFY(f.wd.mkpath(QStringLiteral("usb")));
    f.panel.setParam();
    QCOMPARE(f.source()->itemData(1, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 0));
}

void TestSetPictureWidget::sourceCarriesOver()
{
    Fixture f;
    f.loadFromFolder(QStringLiteral("p.png"), 8, 8);
    Fixture::activate(f.source(), 1);
    QCOMPARE(f.fileButton()->text(), QStringLiteral("p.png"));

    // The next picture element: still the file button, and the list is
    // on the first item while the source choice went back to it.
    ParentEditModule *next = f.addElement(ComParentModule::PictureType);
    f.panel.setEditModule(nullptr);
    f.hold(next);
    QVERIFY(!f.fileButton()->isHidden());
    QVERIFY(f.files()->isHidden());
    QVERIFY(f.status()->isHidden());
    QCOMPARE(f.fileButton()->text(), QStringLiteral("p.png"));

    // Back to the folder's list: the status follows it.
    Fixture::activate(f.source(), 0);
    QVERIFY(f.fileButton()->isHidden());
    QVERIFY(!f.files()->isHidden());
    QCOMPARE(f.status()->text(), kChoose);
    QVERIFY(!f.status()->isHidden());
}

void TestSetPictureWidget::pictureFolder()
{
    {
        // Made when missing.
        Fixture f;
        QVERIFY(QDir(QStringLiteral("config/picture")).exists());
    }
    // A plain file in its place: an empty list, nothing said.
    TestWorkDir wd;
    QVERIFY(wd.writeFile(QStringLiteral("config/picture"), "not a folder"));
    SetPictureWidget panel;
    MessageBoxAnswerer answers;
    panel.updateFileList(false, QStringLiteral("a.png"));
    QCOMPARE(panel.findChild<QComboBox *>(QStringLiteral("file_ComboBox"))->count(), 0);
    QVERIFY(answers.boxes().isEmpty());
}

void TestSetPictureWidget::inverse()
{
    Fixture f;
    f.loadFromFolder(QStringLiteral("p.png"), 8, 8);
    const QImage plain = f.model()->image();
    Fixture::activate(f.box("inverse_ComboBox"), 1);
    QVERIFY(f.model()->inverse());
    QVERIFY(f.model()->image() != plain);
    QCOMPARE(f.redrawCount(), 1);
    // The same again: nothing to draw.
    Fixture::activate(f.box("inverse_ComboBox"), 1);
    QCOMPARE(f.redrawCount(), 1);
    Fixture::activate(f.box("inverse_ComboBox"), 0);
    QCOMPARE(f.model()->image(), plain);
}

void TestSetPictureWidget::noSelection()
{
    Fixture f;
    f.loadFromFolder(QStringLiteral("p.png"), 8, 8);
    f.panel.setEditModule(nullptr);
    f.clearRedraws();
    MessageBoxAnswerer answers;
    const QList<std::function<void()>> runs {
        [&] { Fixture::activate(f.source(), 1); },
        [&] { Fixture::activate(f.files(), 0); },
        [&] { Fixture::activate(f.box("inverse_ComboBox"), 1); },
        // A number typed into an entry: the panel says why it takes none.
        [&] { Fixture::confirm(f.edit("direction_LineEdit"), QStringLiteral("45")); },
        [&] { Fixture::confirm(f.edit("width_LineEdit"), QStringLiteral("60")); },
        [&] { Fixture::confirm(f.edit("height_LineEdit"), QStringLiteral("30")); },
        [&] { Fixture::confirm(f.edit("scale_LineEdit"), QStringLiteral("50")); },
        [&] { f.panel.setParam(); },
    };
    for (const auto &run : runs) {
        f.edit("direction_LineEdit")->setText(QStringLiteral("90"));
        f.edit("width_LineEdit")->setText(QStringLiteral("70"));
        f.box("inverse_ComboBox")->setCurrentIndex(1);
        f.edit("x_LineEdit")->setText(QStringLiteral("9"));
        const int before = answers.boxes().size();
        answers.press(QDialogButtonBox::Ok);
        run();
        QCOMPARE(answers.boxes().size(), before + 1);
        QCOMPARE(f.edit("direction_LineEdit")->text(), QString());
        QCOMPARE(f.edit("width_LineEdit")->text(), QStringLiteral("0"));
        QCOMPARE(f.edit("height_LineEdit")->text(), QStringLiteral("0"));
        QCOMPARE(f.edit("x_LineEdit")->text(), QStringLiteral("0"));
        QCOMPARE(f.box("inverse_ComboBox")->currentIndex(), 0);
        // Which file control is shown does not change.
        QVERIFY(f.fileButton()->isHidden());
    }
    QVERIFY(Fixture::allNoSelection(answers.boxes()));

    // Nothing typed: nothing to take, nothing said.
    const int untyped = answers.boxes().size();
    for (const char *name : {"direction_LineEdit", "width_LineEdit", "height_LineEdit", "scale_LineEdit"}) {
        f.edit(name)->setSelected(false);
        emit f.edit(name)->editingFinished();
    }
    QCOMPARE(answers.boxes().size(), untyped);

    // An emptied scale is no number: refused by name before anything.
    const QString scale = f.edit("scale_LineEdit")->text();
    answers.press(QDialogButtonBox::Ok);
    Fixture::confirm(f.edit("scale_LineEdit"), QString());
    QCOMPARE(answers.boxes().size(), untyped + 1);
    QCOMPARE(answers.boxes().last().text, QStringLiteral("缩放比例(%)不能为空"));
    QCOMPARE(f.edit("scale_LineEdit")->text(), scale);

    // The dialog still opens; the chosen file goes nowhere.
    QVERIFY(savePicture(QStringLiteral("config/picture/q.png"), 5, 5));
    f.answer = QStringLiteral("config/picture/q.png");
    const int boxes = answers.boxes().size();
    f.panel.file_Button_Clicked();
    QCOMPARE(f.calls.size(), 1);
    f.panel.loadImage(QStringLiteral("config/picture/q.png"));
    QCOMPARE(answers.boxes().size(), boxes);
    QCOMPARE(f.model()->fileName(), QStringLiteral("p.png"));
    QCOMPARE(f.model()->sourceImage().size(), QSize(8, 8));
    QCOMPARE(f.redrawCount(), 0);
}

MARKHOST_TEST_MAIN(TestSetPictureWidget)
#include "tst_setpicturewidget.moc"
