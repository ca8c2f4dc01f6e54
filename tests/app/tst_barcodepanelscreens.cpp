// The barcode panel in the main window, as the user reaches it by inserting
// a 2-D code: its two settings groups, its content row and red error line,
// the serial-number part page lying over its lower area, a code the encoder
// refuses, a Code 128 at line width 1, and that the program's font draws
// every text on show (screenshots for review).
#include "TestMain.h"

#include "EditorWindow.h"
#include "MessageBoxAnswerer.h"
#include "Screenshots.h"
#include "TranslationChecks.h"

#include "barcode_editors/SetBarCodeNuWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "barcode_editors/SetBarCodeWidget.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "model/CommUI.h"
#include "widgets/IconPushButton.h"
#include "widgets/MDoubleSpinBox.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QJsonObject>
#include <QImage>
#include <QDir>
#include <QLabel>

namespace {

// The window shown and unlocked on the editor, with a QR Code inserted
// through the main window's slot: page 114 shows its panel.
struct Window : EditorWindow
{
    Window()
    {
        element = insert("edit_insertBarCode_2_Clicked");
        panel = editor()->barCodeWidget;
    }
    QLabel *label(const char *name) const { return panel->findChild<QLabel *>(QLatin1String(name)); }
    // The shown labels of the settings grid, in no particular order.
    QStringList shownSettingLabels() const
    {
        QStringList out;
        for (QLabel *l : panel->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (l->isVisible() && l->objectName() != QLatin1String("error_Label")
                && l->objectName() != QLatin1String("background_Label"))
                out << l->text();
        }
        out.sort();
        return out;
    }
    // Texts on show in the panel (the part editors aside unless shown) with
    // a character the program's font lacks.
    QStringList missingGlyphs() const
    {
        QList<QWidget *> hidden;
        for (QWidget *w : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                hidden << w;
        }
        const QFontMetrics metrics(panel->font());
        QStringList missing;
        for (const QString &text : shownTexts(panel, hidden)) {
            const QVector<uint> chars = text.toUcs4();
            if (std::any_of(chars.cbegin(), chars.cend(), [&](uint c) { return c > 0x7f && !metrics.inFontUcs4(c); }))
                missing << text;
        }
        return missing;
    }

    ParentEditModule *element = nullptr;
    SetBarCodeWidget *panel = nullptr;
};

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

class TestBarCodePanelScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void panelGroups();
    void serialNumberPage();
    void refusedCodeSaysWhy();
    void refusedLogoSaysWhy();
    void code128AtLineWidthOne();
};

void TestBarCodePanelScreens::initTestCase()
{
    QVERIFY(useProgramFont());
}

void TestBarCodePanelScreens::panelGroups()
{
    Window f;
    QCOMPARE(f.pageCode(), QStringLiteral("114"));
    QVERIFY(f.panel->isVisible());
    QCOMPARE(f.panel->size(), QSize(800, 235));
    QCOMPARE(f.panel->editModule(), f.element);
    QCOMPARE(f.panel->findChild<QComboBox *>(QStringLiteral("symbol_ComboBox"))->currentText(),
             QStringLiteral("QRcode"));

    const QList<QPair<QString, int>> row {
        {"返回", 53}, {"确定", 167}, {"删除", 281}, {"其他\n属性", 395}, {"复制", 633}};
    for (const auto &b : row) {
        IconPushButton *button = nullptr;
        for (IconPushButton *candidate : f.panel->findChildren<IconPushButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (candidate->text() == b.first)
                button = candidate;
        }
        QVERIFY2(button && button->isVisible(), qPrintable(b.first));
        QCOMPARE(button->geometry(), QRect(b.second, 177, 114, 54));
    }

    // The content row: the label at (50, 5) of its container, the grey hint
    // with its text while the code has no content.
    QLabel *content = f.label("content_Label");
    QVERIFY(content->isVisible());
    QCOMPARE(content->pos(), QPoint(50, 5));
    QLabel *hint = f.label("hint_Label");
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->size(), QSize(604, 36));
    QVERIFY(!hint->text().isEmpty());
    QVERIFY(content->mapTo(f.panel, QPoint(0, content->height())).y() <= 40);
    // The red line, between the content row and the settings.
    QLabel *error = f.label("error_Label");
    QVERIFY(error->isVisible());
    QCOMPARE(error->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    QCOMPARE(f.shownSettingLabels(),
             sorted({"条码类型", "X轴位置", "Y轴位置", "插入内容", "点阵大小", "条码尺寸"}));
    QCOMPARE(f.missingGlyphs(), QStringList());
    f.shoot(QStringLiteral("barcodepanel-114-group0"));

    f.panel->otherButton()->click();
    QCOMPARE(f.shownSettingLabels(),
             sorted({"条码方向", "边框样式", "反色选择", "容错级别", "边框尺寸"}));
    QCOMPARE(f.missingGlyphs(), QStringList());
    f.shoot(QStringLiteral("barcodepanel-114-group1"));

    // A text part: its page, and back to the panel with the part listed.
    auto *model = qobject_cast<ComBarCodeModule *>(f.element->module());
    auto *insert = f.panel->findChild<QComboBox *>(QStringLiteral("iContent_ComboBox"));
    insert->setCurrentIndex(1);
    emit insert->activated(1);
    QCOMPARE(f.pageCode(), QStringLiteral("129"));
    QVERIFY(f.panel->textPartWidget->isVisible());
    f.panel->textPartWidget->returnButton()->click();
    QCOMPARE(f.pageCode(), QStringLiteral("114"));
    QCOMPARE(model->parts().size(), 1);
    QCOMPARE(f.panel->findChild<VirLineEdit *>(QStringLiteral("bCContent_LineEdit0"))->text(), QStringLiteral("文本1"));
    QCOMPARE(hint->text(), QString());
}

void TestBarCodePanelScreens::serialNumberPage()
{
    Window f;
    auto *insert = f.panel->findChild<QComboBox *>(QStringLiteral("iContent_ComboBox"));
    const int item = insert->findText(QStringLiteral("序号"));
    insert->setCurrentIndex(item);
    emit insert->activated(item);
    QCOMPARE(f.pageCode(), QStringLiteral("121"));

    SetBarCodeNuWidget *editor = f.panel->numPartWidget;
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->pos(), QPoint(0, 40));
    QVERIFY(f.panel->isVisible());
    // The content row above the editor stays in sight, the new part's entry
    // selected; the editor covers the settings and the panel's buttons.
    auto *entry = f.panel->findChild<VirLineEdit *>(QStringLiteral("bCContent_LineEdit0"));
    QVERIFY(entry->isVisible());
    QVERIFY(entry->isSelected());
    QCOMPARE(entry->text(), QStringLiteral("序号1"));
    QVERIFY(entry->mapTo(f.panel, QPoint(0, entry->height())).y() <= editor->y());
    QVERIFY(editor->geometry().contains(f.panel->returnButton()->geometry()));
    QVERIFY(editor->geometry().contains(f.panel->copyButton()->geometry()));
    QCOMPARE(f.missingGlyphs(), QStringList());
    f.shoot(QStringLiteral("barcodepanel-121-serial"));

    // A counter change without a printer: the box says so over the editor,
    // and the entries show the counter as it is.
    editor->findChild<IconPushButton *>(QStringLiteral("other_Button"))->click();
    auto *max = editor->findChild<VirLineEdit *>(QStringLiteral("max_LineEdit"));
    const QString inForce = max->text();
    max->setText(QStringLiteral("500"));
    {
        MessageBoxAnswerer answers;
        answers.shootAndPress(f.window.get(), QStringLiteral("barcodepanel-121-serial-no-link"), QDialogButtonBox::Ok);
        editor->findChild<IconPushButton *>(QStringLiteral("reSet_Button"))->click();
        QCOMPARE(answers.boxes().size(), 1);
        QCOMPARE(answers.boxes().constFirst().text, QStringLiteral("未连接设备"));
        QCOMPARE(max->text(), inForce);
    }
    editor->findChild<IconPushButton *>(QStringLiteral("other_Button"))->click();

    // "确定" leads back to the panel.
    editor->enterButton()->click();
    QCOMPARE(f.pageCode(), QStringLiteral("114"));
    QVERIFY(!editor->isVisible());
}

// A QR Code of 3000 characters: the red line says why in Chinese, whole,
// and "确定" is refused with a box.
void TestBarCodePanelScreens::refusedCodeSaysWhy()
{
    Window f;
    auto *model = qobject_cast<ComBarCodeModule *>(f.element->module());
    QVERIFY(model->addPart(ComBarCodePart::TextType));
    qobject_cast<ComBarCodeTextPart *>(model->parts().at(0))->setText(QString(3000, QLatin1Char('a')));
    f.panel->updateContentList();
    f.panel->fault_ComboBox_Activated(3); // encodes and shows the line
    QLabel *error = f.label("error_Label");
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("错误 5: 数据长度不符合此条码类型或所选尺寸 (561)"));
    // Whole, inside the panel.
    QTRY_VERIFY2(error->width() >= error->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(error->width()).arg(error->sizeHint().width())));
    QVERIFY(f.panel->rect().contains(QRect(error->mapTo(f.panel, QPoint(0, 0)), error->size())));
    QCOMPARE(f.missingGlyphs(), QStringList());
    f.shoot(QStringLiteral("barcodepanel-114-refused"));

    MessageBoxAnswerer answers;
    answers.run([](MessageBox *box) {
        QVERIFY(saveScreenshot(box, QStringLiteral("barcodepanel-114-refused-box")));
        box->reject();
    });
    f.panel->enterButton()->click();
    QCOMPARE(answers.boxes().size(), 1);
    QCOMPARE(f.pageCode(), QStringLiteral("114"));

    // Sending it is refused as well.
    QVERIFY(f.printerStarted());
    QVERIFY(f.connectPrinter());
    answers.run([](MessageBox *box) {
        QVERIFY(saveScreenshot(box, QStringLiteral("editor-101-send-refused-box")));
        box->reject();
    });
    QTRY_VERIFY(CommUI::isConnected());
    f.editor()->sendPrint_Button->click();
    QCOMPARE(answers.boxes().size(), 2);
}

// A QR Code whose message names a photo as its logo, at level Q: choosing
// "H" brings the logo in again, which is refused; the red line says why,
// whole, and the logo the message carries stays.
void TestBarCodePanelScreens::refusedLogoSaysWhy()
{
    Window f;
    auto *model = qobject_cast<ComBarCodeModule *>(f.element->module());
    QVERIFY(model->addPart(ComBarCodePart::TextType));
    qobject_cast<ComBarCodeTextPart *>(model->parts().at(0))->setText(QStringLiteral("MARKHOST-QR-0042"));
    QVERIFY(QDir().mkpath(QStringLiteral("config/picture")));
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::black);
    QVERIFY(logo.save(QStringLiteral("config/picture/photo.jpg"), "JPG"));
    QVERIFY(model->encoder().setQrlogo_file(QStringLiteral("./config/picture/photo.jpg")));
    // Since replaced by a photo a picture element takes.
    QImage photo(640, 427, QImage::Format_RGB32);
    photo.fill(Qt::darkGray);
    QVERIFY(photo.save(QStringLiteral("config/picture/photo.jpg"), "JPG"));
    model->encoder().setOption_1(3);
    const QJsonObject carried = model->encoder().toJson(true);
    f.panel->setParam();
    f.panel->otherButton()->click();

    auto *level = f.panel->findChild<QComboBox *>(QStringLiteral("fault_ComboBox"));
    QVERIFY(level->isVisible());
    level->setCurrentIndex(3);
    emit level->activated(3);
    QLabel *error = f.label("error_Label");
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("logo图片过大，未采用：photo.jpg（640×427像素，至多600×600像素）"));
    QTRY_VERIFY2(error->width() >= error->sizeHint().width(),
                 qPrintable(QStringLiteral("%1 < %2").arg(error->width()).arg(error->sizeHint().width())));
    QVERIFY(f.panel->rect().contains(QRect(error->mapTo(f.panel, QPoint(0, 0)), error->size())));
    QCOMPARE(f.missingGlyphs(), QStringList());
    QCOMPARE(model->encoder().option_1(), 4);
    QCOMPARE(model->encoder().toJson(true).value(QStringLiteral("logo_image")), carried.value(QStringLiteral("logo_image")));
    f.shoot(QStringLiteral("barcodepanel-114-logo-refused"));
}

// A Code 128 of "C128-TEST-42" at line width 1 and a font that fits without
// spacing: the whole human-readable line under the bars.
void TestBarCodePanelScreens::code128AtLineWidthOne()
{
    Window f;
    ParentEditModule *element = f.insert("edit_insertBarCode_Clicked");
    auto *model = qobject_cast<ComBarCodeModule *>(element->module());
    QVERIFY(model->addPart(ComBarCodePart::TextType));
    qobject_cast<ComBarCodeTextPart *>(model->parts().at(0))->setText(QStringLiteral("C128-TEST-42"));
    f.panel->updateContentList();
    model->encoder().setFontsize(12);
    f.panel->findChild<MDoubleSpinBox *>(QStringLiteral("pDotSize_SpinBox"))->setValue(1.0);
    QCOMPARE(model->encoder().dotsize(), 1.0f);
    QCOMPARE(model->encoder().result(), 0);
    const QImage symbol = model->image();
    QVERIFY(!symbol.isNull());
    f.shoot(QStringLiteral("barcodepanel-114-code128-width1"));
    QVERIFY(saveScreenshot(symbol.scaled(symbol.size() * 4), QStringLiteral("barcode-code128-width1-x4")));
    model->encoder().setFontsize(30);
    model->generate();
    QVERIFY(saveScreenshot(model->image().scaled(model->image().size() * 4),
                           QStringLiteral("barcode-code128-width1-font30-x4")));
}

MARKHOST_TEST_MAIN(TestBarCodePanelScreens)
#include "tst_barcodepanelscreens.moc"
