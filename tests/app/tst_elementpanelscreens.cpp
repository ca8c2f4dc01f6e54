// The field, barcode-text and picture panels in the main window, as the user
// reaches them: what each page shows and where (screenshots for review),
// that the program's font draws every text of them, the picture panel's two
// sources, and its copy button.
#include "TestMain.h"

#include "EditorWindow.h"
#include "PictureBytes.h"
#include "Screenshots.h"
#include "TranslationChecks.h"

#include "barcode_editors/SetBarCodeWidget.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "editor/SetBarCodeStWidget.h"
#include "editor/SetFieldWidget.h"
#include "editor/SetPictureWidget.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComBarcodeTextModule.h"
#include "message/ComPictureModule.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QLabel>

#include <algorithm>

namespace {

// The window on the editor, with the picture folder too.
struct Window : EditorWindow
{
    // EditorWindow gets config/picture in its list; picturePage and pictureCopy save their
    // pictures under that path in f.wd before they insert a picture element.
    Window() : EditorWindow({QStringLiteral("config/picture")}) {}
};

// The visible widget of the panel named so, as a T.
template <class T>
T *shown(QWidget *panel, const char *name)
{
    // findChildren searches the whole subtree, so a name nested in inner layouts is still found;
    // the first match by that name is taken.
    T *w = panel->findChild<T *>(QLatin1String(name));
    // A widget that exists but is hidden gives nullptr, just as a missing one does, so one null
    // check covers both cases.
    return w && w->isVisible() ? w : nullptr;
}

// The texts of the panel's visible labels.
QStringList labelTexts(QWidget *panel)
{
    QStringList out;
    // Labels sit in nested layouts, so the recursive search matters; isVisible is false if the
    // label or any ancestor is hidden, so labels of sections the page has switched off are left
    // out.
    for (QLabel *label : panel->findChildren<QLabel *>()) {
        if (label->isVisible())
            out << label->text();
    }
    return out;
}

// The visible buttons of the row's size as "text@x,y", left to right.
QStringList buttonRow(QWidget *panel)
{
    QList<IconPushButton *> row;
    for (IconPushButton *b : panel->findChildren<IconPushButton *>()) {
        // Only buttons of exactly 114x54 count as the row; the picture panel's 91x31 file button
        // is left out by this test.
        if (b->isVisible() && b->size() == QSize(114, 54))
            row << b;
    }
    // The order findChildren gives need not follow screen position, so the row is sorted by x to
    // compare it with a fixed list.
    std::sort(row.begin(), row.end(), [](IconPushButton *a, IconPushButton *b) { return a->x() < b->x(); });
    QStringList out;
    for (IconPushButton *b : row)
        out << QStringLiteral("%1@%2,%3").arg(b->text()).arg(b->x()).arg(b->y());
    return out;
}

// Characters of the panel's texts that its font lacks.
QString missingGlyphs(QWidget *panel)
{
    // The panel's font is the one set in initTestCase; inFontUcs4 checks that font alone, not any
    // fallback, so a missing glyph here would really be drawn with a substitute.
    const QFontMetrics metrics(panel->font());
    QString missing;
    for (const QString &text : shownTexts(panel)) {
        for (const uint c : text.toUcs4()) {
            // ASCII characters (up to 0x7f) are skipped; only the Chinese and other wider
            // characters are checked.
            if (c > 0x7f && !metrics.inFontUcs4(c))
                missing += QString::fromUcs4(&c, 1);
        }
    }
    return missing;
}

// The buttons are 114 wide and sit 114 apart (53, 53+114=167, 167+114=281), so they touch at y
// 177; fieldPage and barcodeTextPage expect exactly this row.
const QStringList kRowOfThree {"返回@53,177", "确定@167,177", "删除@281,177"};

} // namespace

class TestElementPanelScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fieldPage();
    void barcodeTextPage();
    void picturePage();
    void pictureCopy();
};

void TestElementPanelScreens::initTestCase()
{
    // missingGlyphs checks against the program font, so every test would be meaningless without
    // it.
    QVERIFY(useProgramFont());
}

void TestElementPanelScreens::fieldPage()
{
    Window f;
    // insert takes the name of the editor slot that the button fires and returns the new element,
    // or null.
    QVERIFY(f.insert("edit_insertField_Clicked"));
    SetFieldWidget *panel = f.editor()->fieldWidget;
    QCOMPARE(f.pageCode(), QStringLiteral("130"));
    QVERIFY(panel->isVisible());
    const QStringList labels = labelTexts(panel);
    for (const char *text :
         {"字段长度", "字段ID", "字符集", "对齐方式", "设置方向", "X轴位置", "Y轴位置", "字体大小", "选择字体", "调整间距"})
        QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    // The defaults of a fresh field: length 5, ID 1, ascii charset, left alignment.
    QCOMPARE(shown<VirLineEdit>(panel, "fieldlen_LineEdit")->text(), QStringLiteral("5"));
    QCOMPARE(shown<VirLineEdit>(panel, "field_id_LineEdit")->text(), QStringLiteral("1"));
    QCOMPARE(shown<QComboBox>(panel, "charset_ComboBox")->currentText(), QStringLiteral("ascii"));
    QCOMPARE(shown<QComboBox>(panel, "align_ComboBox")->currentText(), QStringLiteral("左对齐"));
    QCOMPARE(buttonRow(panel), kRowOfThree);
    QCOMPARE(missingGlyphs(panel), QString());
    f.shoot(QStringLiteral("elementpanel-130-field"));
}

void TestElementPanelScreens::barcodeTextPage()
{
    Window f;
    ParentEditModule *barcode = f.insert("edit_insertBarCode_Clicked");
    QVERIFY(barcode);
    auto *code = qobject_cast<ComBarCodeModule *>(barcode->module());
    // The text part has to exist before the signal, because the panel is opened for parts().at(0).
    QVERIFY(code->addPart(ComBarCodePart::TextType));
    qobject_cast<ComBarCodeTextPart *>(code->parts().at(0))->setText(QStringLiteral("4711"));
    // Emitting the signal stands in for the user pressing the part's text button, and it switches
    // to page 125.
    emit f.editor()->barCodeWidget->showTextClicked(barcode, code->parts().at(0));
    QCOMPARE(f.pageCode(), QStringLiteral("125"));
    SetBarCodeStWidget *panel = f.editor()->barCodeStWidget;
    QVERIFY(panel->isVisible());
    // The fields are checked against the module the panel edits rather than against fixed numbers,
    // so only the panel's copying of values is tested.
    ParentEditModule *text = panel->editModule();
    QVERIFY(text);
    auto *m = qobject_cast<ComBarcodeTextModule *>(text->module());

    const QStringList labels = labelTexts(panel);
    for (const char *t :
         {"选择字体", "设置方向", "调整间距", "字体大小", "X轴位置", "Y轴位置", "分区长度", "字符集", "前缀"})
        QVERIFY2(labels.contains(QString::fromUtf8(t)), t);
    QCOMPARE(shown<VirLineEdit>(panel, "x_LineEdit")->text(), QString::number(m->x()));
    QCOMPARE(shown<VirLineEdit>(panel, "y_LineEdit")->text(), QString::number(m->y()));
    QCOMPARE(shown<VirLineEdit>(panel, "pixelSize_LineEdit")->text(), QString::number(m->pixelSize()));
    QCOMPARE(shown<VirLineEdit>(panel, "alKey_LineEdit")->text(), m->prefix());
    QCOMPARE(shown<VirLineEdit>(panel, "length_LineEdit")->text(), QString::number(m->length()));
    // The charset box is compared by index, since charSet() is a number.
    QCOMPARE(shown<QComboBox>(panel, "charset_ComboBox")->currentIndex(), m->charSet());
    QCOMPARE(buttonRow(panel), kRowOfThree);
    QCOMPARE(missingGlyphs(panel), QString());
    f.shoot(QStringLiteral("elementpanel-125-barcodetext"));
}

void TestElementPanelScreens::picturePage()
{
    Window f;
    // Both files exist before the insert so the file list is filled when the panel loads.
    for (const char *name : {"logo.png", "mark.bmp"})
        QVERIFY(PictureBytes::halfBlack(16, 8).save(
            f.wd.filePath(QStringLiteral("config/picture/") + QLatin1String(name))));
    ParentEditModule *element = f.insert("edit_insertPicture_Clicked");
    QVERIFY(element);
    QCOMPARE(f.pageCode(), QStringLiteral("115"));
    SetPictureWidget *panel = f.editor()->pictureWidget;
    // A picture the message carries, under a name the folder does not hold.
    QVERIFY(element->module()->fromJson({{"mtype", 3},
                                          {"img", ComPictureModule::encodeImg(PictureBytes::halfBlack(60, 30))},
                                          {"fileName", "gone.png"},
                                          {"sWidth", 60},
                                          {"sHeight", 30}}));
    // Clearing and setting the element again makes the panel read the module after fromJson has
    // changed it.
    panel->setEditModule(nullptr);
    panel->setEditModule(element);

    auto *status = shown<QLabel>(panel, "status_Label");
    QVERIFY(status);
    QCOMPARE(status->text(), QStringLiteral("当前图片不存在!"));
    QCOMPARE(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(shown<QComboBox>(panel, "source_ComboBox")->currentText(), QStringLiteral("设备文件"));
    QComboBox *files = shown<QComboBox>(panel, "file_ComboBox");
    QVERIFY(files);
    QCOMPARE(files->currentText(), QStringLiteral("gone.png"));
    // Three entries: the two saved files plus the message's missing name, which is current;
    // logo.png sorts in at index 1.
    QCOMPARE(files->count(), 3);
    QCOMPARE(files->itemText(1), QStringLiteral("logo.png"));
    const QStringList labels = labelTexts(panel);
    for (const char *t : {"文件来源", "选择文件", "缩放比例(%)", "图案反色", "图案高度", "图案宽度", "图案方向",
                          "X轴位置", "Y轴位置"})
        QVERIFY2(labels.contains(QString::fromUtf8(t)), t);
    // Height stands left of width on this page.
    QVERIFY(shown<VirLineEdit>(panel, "height_LineEdit")->x() < shown<VirLineEdit>(panel, "width_LineEdit")->x());
    QCOMPARE(shown<VirLineEdit>(panel, "width_LineEdit")->text(), QStringLiteral("60"));
    QCOMPARE(shown<VirLineEdit>(panel, "scale_LineEdit")->text(), QStringLiteral("100"));
    // Only the picture page has a copy button; at x 633 it is set apart from the row of three.
    QCOMPARE(buttonRow(panel), QStringList(kRowOfThree) << QStringLiteral("复制@633,177"));
    QCOMPARE(missingGlyphs(panel), QString());
    f.shoot(QStringLiteral("elementpanel-115-device"));

    // The other source: right after the switch the status text stays.
    QComboBox *source = shown<QComboBox>(panel, "source_ComboBox");
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // signal is emitted by hand to run the panel's source switch.
    source->setCurrentIndex(1);
    emit source->activated(1);
    // isHidden reads the widget's own flag, so these checks hold whether or not the parent is
    // shown.
    QVERIFY(!status->isHidden());
    QVERIFY(files->isHidden());
    // Loaded again: the file button in the list's place, no status text.
    panel->setEditModule(nullptr);
    panel->setEditModule(element);
    auto *button = shown<IconPushButton>(panel, "file_Button");
    QVERIFY(button);
    // At 91x31 it is not one of the row buttons counted by buttonRow.
    QCOMPARE(button->size(), QSize(91, 31));
    QCOMPARE(button->text(), QStringLiteral("gone.png"));
    // In the same cell.
    QVERIFY(files->geometry().contains(button->geometry().center()));
    QVERIFY(status->isHidden());
    QCOMPARE(missingGlyphs(panel), QString());
    f.shoot(QStringLiteral("elementpanel-115-local"));

    // A picture of this computer whose name is wider than the button: both
    // ends shown, the whole name in the tool tip.
    QVERIFY(PictureBytes::halfBlack(20, 10).save(f.wd.filePath(QStringLiteral("bignoise.png"))));
    // The lambda replaces the file dialog and returns the picture's path; it captures f by
    // reference, which outlives the panel within this test.
    panel->setOpenFileDialog([&f](QWidget *, const QString &, const QString &, const QString &) {
        return f.wd.filePath(QStringLiteral("bignoise.png"));
    });
    button->click();
    QCOMPARE(button->toolTip(), QStringLiteral("bignoise.png"));
    // "bignoise.png" elided in the middle keeps "bi" at the start and "ng" at the end.
    QVERIFY2(button->text().startsWith(QStringLiteral("bi")) && button->text().endsWith(QStringLiteral("ng")),
             qPrintable(button->text()));
    // The shortened text must really fit, or the elision would not be needed.
    QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) < button->width());
    f.shoot(QStringLiteral("elementpanel-115-local-longname"));
}

void TestElementPanelScreens::pictureCopy()
{
    Window f;
    QVERIFY(PictureBytes::halfBlack(20, 10).save(f.wd.filePath(QStringLiteral("config/picture/p.png"))));
    ParentEditModule *original = f.insert("edit_insertPicture_Clicked");
    SetPictureWidget *panel = f.editor()->pictureWidget;
    // The path is relative; the copy's fileName below is just "p.png", the name without its
    // folder.
    panel->loadImage(QStringLiteral("config/picture/p.png"));
    auto *m = qobject_cast<ComPictureModule *>(original->module());
    // Inverse is set after loading, so the copy has to carry state changed after the load.
    m->setInverse(true);
    QVERIFY(!m->image().isNull());

    panel->copyButton()->click();
    // The copy is appended as the message's second module and becomes the panel's element.
    QCOMPARE(f.mesg()->modules().size(), 2);
    ParentEditModule *copy = f.mesg()->modules().at(1);
    QCOMPARE(panel->editModule(), copy);
    auto *c = qobject_cast<ComPictureModule *>(copy->module());
    QVERIFY(c);
    // Both sides go to Format_Mono first, so only black and white pixels are compared, not the
    // format each image is stored in.
    const auto mono = [](const QImage &image) { return image.convertToFormat(QImage::Format_Mono); };
    QCOMPARE(mono(c->sourceImage()), mono(m->sourceImage()));
    QCOMPARE(mono(c->image()), mono(m->image()));
    QCOMPARE(c->fileName(), QStringLiteral("p.png"));
    QVERIFY(c->inverse());
}

MARKHOST_TEST_MAIN(TestElementPanelScreens)
#include "tst_elementpanelscreens.moc"
