// The program's message box: its layout, the buttons and their captions,
// the results of the static functions, and text shown as it is.
#include "TestMain.h"

#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "widgets/MessageBox.h"
#include "widgets/WrappingLabel.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QTranslator>

using Button = QDialogButtonBox::StandardButton;
using Buttons = QDialogButtonBox::StandardButtons;

namespace {

// Captions in another language, for the one context the box translates in.
class EnglishCaptions : public QTranslator
{
public:
    // No file is loaded into this translator, so it reports itself as not empty; its captions come
    // only from translate() below.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // Only the box's own context is answered. A null QString means "no translation", so every
        // other caption keeps its source text.
        if (qstrcmp(context, "MessageBox") != 0)
            return QString();
        const QString source = QString::fromUtf8(sourceText);
        // Only these two captions have an English form. Any other caption in the box, such as Yes
        // or No, stays as it is when the translator is installed.
        if (source == QStringLiteral("确定"))
            return QStringLiteral("OK");
        if (source == QStringLiteral("取消"))
            return QStringLiteral("Cancel");
        return QString();
    }
};

// Takes the links a label would open, instead of the desktop.
class LinkCatcher : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open(), in order. An empty list after a click means the label opened
    // nothing.
    QList<QUrl> opened;
public slots:
    // The slot is found by name, because QDesktopServices::setUrlHandler is given the string
    // "open". Renaming it would silently leave the link unhandled.
    void open(const QUrl &url) { opened.append(url); }
};

// The push buttons of the box's first QDialogButtonBox child, which is where the standard buttons
// live.
QList<QPushButton *> buttonsOf(MessageBox *box)
{
    return box->findChild<QDialogButtonBox *>()->findChildren<QPushButton *>();
}

// Returns the first label whose text is exactly the given string, or nullptr when none matches.
// Tests use it both to find the title label and to find the message label by its full text.
QLabel *labelWithText(MessageBox *box, const QString &text)
{
    const QList<QLabel *> labels = box->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

} // namespace

// Registers the StandardButton enum with Qt's meta-type system, so it can be carried in a
// QVariant.
Q_DECLARE_METATYPE(Button)

class TestMessageBox : public QObject
{
    Q_OBJECT
private slots:
    void warningWithOneButton();
    void iconPerFunction_data();
    void iconPerFunction();
    void keys_data();
    void keys();
    void defaultButtonOutsideTheBox();
    void yesButtonIsBlue();
    void questionCheck_data();
    void questionCheck();
    void questionCheckShowsTextAsIs();
    void languageChangeRecaptions();
    void textShownAsItIs();
    void withoutAnswerer();
    void growsToHoldItsText_data();
    void growsToHoldItsText();
    void fitsTheWindowWhateverItLists_data();
    void fitsTheWindowWhateverItLists();
};

void TestMessageBox::warningWithOneButton()
{
    MessageBoxAnswerer answers;
    // The checks are handed to the answerer before warning() is called below. The click on the
    // only button at the end is what closes the box and lets warning() return.
    answers.run([](MessageBox *box) {
        // A one-line message keeps the box at its base size. growsToHoldItsText checks that the
        // same 400 x 200 holds for short text.
        QCOMPARE(box->size(), QSize(400, 200));
        const QList<QPushButton *> buttons = buttonsOf(box);
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("确定"));
        QCOMPARE(buttons.first()->size(), QSize(100, 40));

        QLabel *title = labelWithText(box, QStringLiteral("信息编辑"));
        QVERIFY(title);
        // The title starts where the 35-pixel icon ends (3 + 35 = 38). 38 + 359 = 397 leaves 3
        // pixels on the right, the same margin the icon has on the left. That gives the box width
        // minus 41 that growsToHoldItsText checks.
        QCOMPARE(title->geometry(), QRect(38, 3, 359, 35));
        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        // The icon label has no name to search by, so it is picked out by its geometry.
        const auto icon = std::find_if(labels.begin(), labels.end(),
                                       [](QLabel *l) { return l->geometry() == QRect(3, 3, 35, 35); });
        QVERIFY(icon != labels.end());
        QVERIFY(!(*icon)->pixmap(Qt::ReturnByValue).isNull());

        const QImage shot = box->grab().toImage();
        // x = 390 lies inside the title's span (38 to 396), so this samples the bar behind the
        // title text rather than the message area.
        QCOMPARE(shot.pixelColor(390, 20), QColor(180, 180, 180)); // the title bar's right end
        QVERIFY(saveScreenshot(shot, QStringLiteral("messagebox-warning")));
        QTest::mouseClick(buttons.first(), Qt::LeftButton);
    });

    const int result = MessageBox::warning(nullptr, QStringLiteral("信息编辑"),
                                           QStringLiteral("请您选择需要编辑的模块。"),
                                           QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    // 0x400 is the value of QDialogButtonBox::Ok, so warning() returns the standard button that
    // was clicked, not an index.
    QCOMPARE(result, 0x400);
    // One request is recorded for each box shown. The rest of the test reads back what the box was
    // asked to show.
    QCOMPARE(answers.boxes().size(), 1);
    const MessageBox::Request asked = answers.boxes().first();
    QCOMPARE(asked.kind, MessageBox::Kind::Warning);
    QCOMPARE(asked.title, QStringLiteral("信息编辑"));
    QCOMPARE(asked.text, QStringLiteral("请您选择需要编辑的模块。"));
    QCOMPARE(asked.iconPath, QStringLiteral(":/icon/image_Default/warn.png"));
    QCOMPARE(asked.buttons, Buttons(QDialogButtonBox::Ok));
    QCOMPARE(asked.defaultButton, QDialogButtonBox::Ok);
}

void TestMessageBox::iconPerFunction_data()
{
    QTest::addColumn<QString>("icon");

    QTest::newRow("information") << "info.png";
    QTest::newRow("critical") << "crit.png";
    QTest::newRow("question") << "quest.png";
    QTest::newRow("questionCheck") << "quest.png";
}

void TestMessageBox::iconPerFunction()
{
    QFETCH(QString, icon);
    using Show = int (*)(QWidget *, const QString &, const QString &, Buttons, Button);
    const QMap<QString, Show> functions {{"information", &MessageBox::information},
                                         {"critical", &MessageBox::critical},
                                         {"question", &MessageBox::question},
                                         {"questionCheck", &MessageBox::questionCheck}};
    // The row's data tag picks the function. An unknown tag gives a null pointer from value(),
    // which the QVERIFY turns into a failure rather than a crash.
    const Show show = functions.value(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(show);

    MessageBoxAnswerer answers;
    QImage shown;
    answers.run([&shown](MessageBox *box) {
        const QList<QLabel *> labels = box->findChildren<QLabel *>();
        for (QLabel *label : labels) {
            // The same 35 x 35 icon slot as in warningWithOneButton. If no label is there, shown
            // stays a null image and the final comparison fails.
            if (label->geometry() == QRect(3, 3, 35, 35))
                shown = label->pixmap(Qt::ReturnByValue).toImage();
        }
        // Closing without a button is enough here; only the icon matters.
        box->reject();
    });
    show(nullptr, QStringLiteral("标题"), QStringLiteral("正文"), QDialogButtonBox::Ok,
                   QDialogButtonBox::Ok);
    // value(0) gives a default request if no box was recorded, so a missing box fails the
    // comparison instead of indexing out of range.
    QCOMPARE(answers.boxes().value(0).iconPath, ":/icon/image_Default/" + icon);
    // The resource image is converted to the pixel format of the shown one, so a format difference
    // alone does not make QImage's comparison fail.
    QCOMPARE(shown, QImage(":/icon/image_Default/" + icon).convertToFormat(shown.format()));
}

void TestMessageBox::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");

    // Return clicks the default button, here Cancel. Escape closes the box with no button, and the
    // static function then returns 0.
    QTest::newRow("Return clicks the default") << int(Qt::Key_Return) << int(QDialogButtonBox::Cancel);
    QTest::newRow("Escape closes without a button") << int(Qt::Key_Escape) << 0;
}

void TestMessageBox::keys()
{
    QFETCH(int, key);
    QFETCH(int, result);

    MessageBoxAnswerer answers;
    answers.key(Qt::Key(key));
    QCOMPARE(MessageBox::question(nullptr, QStringLiteral("信息编辑"), QStringLiteral("是否保存？"),
                                  QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel),
             result);
}

void TestMessageBox::defaultButtonOutsideTheBox()
{
    {
        // The requested default is among the buttons, so it is made the default and takes the
        // focus.
        MessageBox held(nullptr, QString(), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                        QDialogButtonBox::Cancel);
        QPushButton *cancel = held.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
        QVERIFY(cancel->isDefault());
        QCOMPARE(held.focusWidget(), cancel);
    }
    {
        // The requested default, Cancel, is not among the buttons. No button becomes default and
        // nothing has focus until the dialog is shown.
        MessageBox notHeld(nullptr, QString(), QString(), QDialogButtonBox::Ok, QDialogButtonBox::Cancel);
        for (QPushButton *button : buttonsOf(&notHeld))
            QVERIFY(!button->isDefault());
        QCOMPARE(notHeld.focusWidget(), nullptr);
    }

    // Shown, the dialog picks its own default: Return then clicks Ok.
    MessageBoxAnswerer answers;
    answers.key(Qt::Key_Return);
    // The default asked for is again a button the box does not have.
    QCOMPARE(MessageBox::information(nullptr, QString(), QStringLiteral("已保存"), QDialogButtonBox::Ok,
                                     QDialogButtonBox::Cancel),
             int(QDialogButtonBox::Ok));
}

void TestMessageBox::yesButtonIsBlue()
{
    MessageBox box(nullptr, QString(), QString(), QDialogButtonBox::Yes | QDialogButtonBox::No,
                   QDialogButtonBox::No);
    // Yes is the blue button even though No is the default, so the colour follows the button, not
    // the default.
    auto *blue = box.findChild<QPushButton *>(QStringLiteral("blueButton"));
    QVERIFY(blue);
    QCOMPARE(box.standardButton(blue), QDialogButtonBox::Yes);
    QCOMPARE(blue->text(), QStringLiteral("是"));
    QCOMPARE(box.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::No)->text(), QStringLiteral("否"));
}

void TestMessageBox::questionCheck_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");

    // Pressing No or Escape gives Cancel. Pressing Yes gives Yes only with the box ticked, and No
    // without, so the check box decides between Yes and No.
    QTest::newRow("No") << "press No" << int(QDialogButtonBox::Cancel);
    QTest::newRow("Yes, ticked") << "tick, press Yes" << int(QDialogButtonBox::Yes);
    QTest::newRow("Yes, not ticked") << "press Yes" << int(QDialogButtonBox::No);
    QTest::newRow("Escape") << "Escape" << int(QDialogButtonBox::Cancel);
}

void TestMessageBox::questionCheck()
{
    QFETCH(QString, answer);
    QFETCH(int, result);

    MessageBoxAnswerer answers;
    // The row's text chooses what the answerer does to the box.
    if (answer == QLatin1String("press No"))
        answers.press(QDialogButtonBox::No);
    else if (answer == QLatin1String("tick, press Yes"))
        answers.tickAndPress(QDialogButtonBox::Yes);
    else if (answer == QLatin1String("press Yes"))
        answers.press(QDialogButtonBox::Yes);
    else
        answers.key(Qt::Key_Escape);

    QCOMPARE(MessageBox::questionCheck(nullptr, QStringLiteral("删除"), QStringLiteral("同时删除打印机上的文件"),
                                       QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No),
             result);
    QCOMPARE(answers.boxes().value(0).kind, MessageBox::Kind::QuestionCheck);
}

void TestMessageBox::questionCheckShowsTextAsIs()
{
    MessageBoxAnswerer answers;
    answers.run([](MessageBox *box) {
        // questionCheck shows its text as the check box's caption. The plain message label,
        // whiteLabel, stays hidden.
        auto *check = box->findChild<QCheckBox *>();
        QVERIFY(check);
        QVERIFY(check->isVisible());
        QVERIFY(!box->findChild<QLabel *>(QStringLiteral("whiteLabel"))->isVisible());
        // Doubled, so the '&' is shown and marks no shortcut key.
        QCOMPARE(check->text(), QStringLiteral("A&&B.msg"));
        box->reject();
    });
    MessageBox::questionCheck(nullptr, QString(), QStringLiteral("A&B.msg"),
                              QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
}

void TestMessageBox::languageChangeRecaptions()
{
    EnglishCaptions english;
    MessageBoxAnswerer answers;
    answers.run([&english](MessageBox *box) {
        QPushButton *ok = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QPushButton *cancel = box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
        QCOMPARE(ok->text(), QStringLiteral("确定"));
        // Installing the translator makes Qt send a LanguageChange event, and the box recaptions
        // its buttons in response. QTRY_COMPARE waits for that to happen.
        QVERIFY(QCoreApplication::installTranslator(&english));
        QTRY_COMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    const int result = MessageBox::question(nullptr, QString(), QStringLiteral("切换语言"),
                                            QDialogButtonBox::Ok | QDialogButtonBox::Cancel,
                                            QDialogButtonBox::Ok);
    // The translator is a local object and must be removed before it goes out of scope. Removing
    // it also restores the source captions for later tests.
    QCoreApplication::removeTranslator(&english);
    QCOMPARE(result, int(QDialogButtonBox::Ok));
}

void TestMessageBox::textShownAsItIs()
{
    // A name from a file or the printer that looks like a link stays text:
    // a tap on it opens nothing.
    LinkCatcher catcher;
    // Any link with this scheme would reach catcher.open() instead of the desktop, so an opened
    // link shows up in catcher.opened.
    QDesktopServices::setUrlHandler(QStringLiteral("markhost-test"), &catcher, "open");
    const QString text = QStringLiteral("<a href='markhost-test:open'>y</a>");

    MessageBoxAnswerer answers;
    answers.run([&text](MessageBox *box) {
        auto *label = box->findChild<QLabel *>(QStringLiteral("whiteLabel"));
        QCOMPARE(label->text(), text);
        // As rich text the label would be only as wide as "y". Being at least as wide as the whole
        // string, tags included, shows the markup is drawn as plain characters.
        QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(text));
        // Two pixels in from the left, at half height: on the first characters of the text, where
        // a rendered link would start.
        const QPoint onText(2, label->height() / 2);
        QTest::mouseClick(label, Qt::LeftButton, {}, onText);
        box->reject();
    });
    MessageBox::information(nullptr, QString(), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    // Unset before catcher is destroyed, so no handler points at a dead object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("markhost-test"));
    QCOMPARE(catcher.opened, QList<QUrl>());
}

void TestMessageBox::withoutAnswerer()
{
    // The box runs its own modal loop; a click from inside it closes it.
    QTimer::singleShot(0, [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows) {
            auto *box = qobject_cast<MessageBox *>(window);
            // The box is found among the top-level widgets as the visible one of its class.
            if (box && box->isVisible())
                QTest::mouseClick(box->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Yes),
                                  Qt::LeftButton);
        }
    });
    // Yes is returned although No is the default, so the result is the button clicked.
    QCOMPARE(MessageBox::question(nullptr, QString(), QStringLiteral("确认？"),
                                  QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No),
             int(QDialogButtonBox::Yes));
}

void TestMessageBox::growsToHoldItsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taller");
    QTest::addColumn<bool>("wider");
    // Each row says whether the box must grow past 200 pixels in height or past 400 in width.
    QTest::newRow("short") << QStringLiteral("未连接设备") << false << false;
    // Wider than the message's 306 pixels: two lines in the same box.
    QTest::newRow("one line too long") << QStringLiteral("端口无效，请输入1到65535之间的数字。") << false << false;
    QStringList lines;
    for (int i = 1; i <= 8; ++i)
        lines << QStringLiteral("第%1行：文件校验错误，已清空旧的信息").arg(i);
    // Eight newline-separated lines are too many for 200 pixels, but each fits the width, so only
    // the height grows.
    QTest::newRow("many lines") << lines.join(QLatin1Char('\n')) << true << false;
    // A path is one long word: it breaks inside.
    QTest::newRow("path") << QStringLiteral("文件不能大于50M:\n/home/operator/Documents/production/line4/"
                                            "december/shift-night/batches/2026-12-13/exports/labels/customer-a/"
                                            "Batch_Codes_Line04_20261213_reprint_final_version.xlsx")
                          << true << false;
    // Too tall at 400 pixels for the screen: wider, never beyond the screen.
    QTest::newRow("too tall") << QString(QStringLiteral("探测失败,请确认墨盒是否安装。")).repeated(40) << true << true;
}

void TestMessageBox::growsToHoldItsText()
{
    QFETCH(QString, text);
    QFETCH(bool, taller);
    QFETCH(bool, wider);
    MessageBox box(nullptr, QStringLiteral("信息编辑"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    // Shown, then events processed, so the box's final size has been applied before it is
    // measured.
    box.show();
    QCoreApplication::processEvents();
    // The available geometry leaves out space the desktop reserves, so the box must fit what a
    // window can actually use.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY2(box.width() <= screen.width() && box.height() <= screen.height(),
             qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
    QCOMPARE(box.width() > 400, wider);
    QCOMPARE(box.height() > 200, taller);
    // The title keeps its 41-pixel offset however wide the box grows: 359 at the base width of
    // 400.
    QCOMPARE(labelWithText(&box, QStringLiteral("信息编辑"))->width(), box.width() - 41);

    // The message is its own text, and its lines fit where it stands.
    QLabel *message = labelWithText(&box, text);
    QVERIFY(message);
    QVERIFY(message->geometry().right() < box.width() - 10);
    // WrappingLabel::textSize wraps the text at the label's contents width. Both sides must fit,
    // so no line is cut off at the right or bottom.
    const QSize lines = WrappingLabel::textSize(text, message->font(), message->contentsRect().width());
    QVERIFY2(lines.width() <= message->contentsRect().width(), qPrintable(QString::number(lines.width())));
    QVERIFY2(lines.height() <= message->contentsRect().height(),
             qPrintable(QStringLiteral("%1 > %2").arg(lines.height()).arg(message->contentsRect().height())));
    // Spaces in the row name become dashes, e.g. "one line too long" gives
    // messagebox-grows-one-line-too-long.
    QVERIFY(saveScreenshot(&box, QStringLiteral("messagebox-grows-") + QString::fromLatin1(QTest::currentDataTag())
                                     .replace(QLatin1Char(' '), QLatin1Char('-'))));
}

void TestMessageBox::fitsTheWindowWhateverItLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("scrolls");

    // A heading line followed by count file lines, joined by newlines: files(3) is four lines.
    const auto files = [](int count) {
        QStringList lines {QStringLiteral("文件无法写入，内容只保存在内存中，程序会在下次机会时重新写入；"
                                          "写入之前程序重新启动将丢失这些内容：")};
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("config/profile/Record%1.json：No space left on device").arg(i);
        return lines.join(QLatin1Char('\n'));
    };
    QTest::newRow("3 files") << files(3) << false;
    QTest::newRow("11 files") << files(11) << false;
    // A hundred files are too many for the window's height, so the message must scroll. Three or
    // eleven must not.
    QTest::newRow("100 files") << files(100) << true;
    // One reason repeated sixty times has no newlines at all, yet it must still wrap and then
    // scroll.
    QTest::newRow("one long reason") << QString(QStringLiteral("无法读取信息文件 x.msg: 文件中的名称和值过多。")).repeated(60)
                                     << true;
}

// Whatever a box lists, it stays within the program's 800 x 480 window,
// its button inside it; a message longer than the box can hold scrolls,
// whole, beside a scroll bar a finger can take.
void TestMessageBox::fitsTheWindowWhateverItLists()
{
    QFETCH(QString, text);
    QFETCH(bool, scrolls);

    // The box is shown over a fixed 800 x 480 parent, as over the program's own window.
    QWidget window;
    window.setFixedSize(800, 480);
    window.show();
    MessageBoxAnswerer answers;
    answers.run([&](MessageBox *box) {
        QVERIFY2(box->width() <= 800 && box->height() <= 480,
                 qPrintable(QStringLiteral("%1 x %2").arg(box->width()).arg(box->height())));
        QPushButton *ok = buttonsOf(box).value(0);
        QVERIFY(ok && ok->isVisible());
        // The button's rectangle in the box's coordinates, so it can be tested against the box's
        // rect().
        const QRect button(ok->mapTo(box, QPoint(0, 0)), ok->size());
        QVERIFY2(box->rect().contains(button), qPrintable(QStringLiteral("button at %1, %2 in a box of %3 x %4")
                                                              .arg(button.x())
                                                              .arg(button.y())
                                                              .arg(box->width())
                                                              .arg(box->height())));
        QLabel *message = labelWithText(box, text);
        QVERIFY(message);
        auto *scroll = box->findChild<QScrollArea *>(QStringLiteral("messageScroll"));
        QVERIFY(scroll);
        // The vertical bar shows exactly when the row expects scrolling, not merely when the text
        // is long.
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
        // The scroll area ends above the button, so the button is never covered by the message.
        QVERIFY(scroll->geometry().bottom() < button.top());
        // Every line in the message, which the scroll area shows a part of.
        const QSize lines = WrappingLabel::textSize(text, message->font(), message->contentsRect().width());
        // The label inside the scroll area is tall enough for every wrapped line. The text scrolls
        // rather than being clipped.
        QVERIFY2(lines.height() <= message->contentsRect().height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(lines.height()).arg(message->contentsRect().height())));
        // The wrapped text fits the viewport's width, so no horizontal scrolling is needed.
        QVERIFY(lines.width() <= scroll->viewport()->width());
        if (scrolls)
            QVERIFY(scroll->verticalScrollBar()->width() >= 30);
        QVERIFY(saveScreenshot(withBoxOver(&window, box),
                               QStringLiteral("messagebox-fits-") + QString::fromLatin1(QTest::currentDataTag())
                                   .replace(QLatin1Char(' '), QLatin1Char('-'))));
        ok->click();
    });
    // The window is the parent here, unlike the other tests that pass nullptr.
    QCOMPARE(MessageBox::warning(&window, QStringLiteral("保存设置"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok),
             int(QDialogButtonBox::Ok));
}

MARKHOST_TEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
