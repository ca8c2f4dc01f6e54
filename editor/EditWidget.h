#ifndef EDITWIDGET_H
#define EDITWIDGET_H

#include "widgets/Interface_enum.h"
#include "widgets/MWidget.h"

#include <QList>
#include <QString>
#include <QStringList>

class DevParam;
class EditMesg;
class IconPushButton;
class InkMarginWidget;
class ParentEditModule;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class SetBarCodeStWidget;
class SetBarCodeWidget;
class SetDatabaseWidget;
class SetFieldWidget;
class SetNumWidget;
class SetParentWidget;
class SetPictureWidget;
class SetRandomWidget;
class SetSaveWidget;
class SetTextWidget;
class SetTimeWidget;
class VirLineEdit;

// The message editor page under the editing sheet: an information panel
// about the open message (zoom, name, columns, ink dots, the ink left in
// each cartridge), a toolbar of two alternating button groups, and the save
// page and the nine element panels, each a child page of the same size that
// the main window shows over it. The barcode and data-file panels build on
// this page, so they are not made here: whoever builds the page adds them
// with BarCodePanels::addTo().
//
// The page works the open message: a click on an element hands it to the
// panel of its kind, the panels' buttons keep or write the message, the save
// page names it, and a message chosen on the file page opens here. Every
// result goes out as a page request (interfasceSwitcher) or a status text
// (showSMS); questions and failures are boxes titled "信息编辑". A message
// file that cannot be written is said so, never reported as saved.
//
// The insert buttons and the panels' copy buttons are ElementInserter's to
// connect; the other toolbar buttons and the zoom field the main window's.
class EditWidget : public MWidget
{
    Q_OBJECT
public:
    explicit EditWidget(QWidget *parent = nullptr);

    // The information panel anew: name, columns, ink dots, the gauges of the
    // cartridges of the printer model.
    void setParam() override;

    // The toolbar group on show, 1 or 2; any other value changes nothing.
    int toolPage() const { return m_toolPage; }
    void setToolPage(int page);

    // The panel of the element's kind takes it (and selects it); every other
    // panel gives up its element. Null: no panel holds an element.
    void selectModule(ParentEditModule *editModule);
    void unselectModules();
    // The first panel, in panel order, that holds an element gives it up;
    // the element leaves the open message and is deleted later. A barcode's
    // parts go at once, and with them the text elements bound to them, so
    // the message written next holds none of them. False when no panel
    // holds an element.
    bool deleteSelected();

    // Before leaving the editor: when the open message is modified, asks
    // whether to save it. Ok (or a box closed without a button) writes it
    // under its name, unless it holds a barcode the encoder refuses (as a
    // panel's "确定" refuses it, confirmSave()); Cancel takes it back to its
    // file, or to what it was when shown where it has none
    // (EditMesg::revert()). Where its file changed on the disk under a save
    // that waited, the question says so. True, nothing written, for such a refusal (a box said why): the
    // page switch stops and the page stays, to put the barcode right or to
    // leave with Cancel. False otherwise: the switch goes on.
    bool askSaveChanges();
    // Drops the selection and reads the message file ("" the current one).
    bool loadMesg(const QString &name);
    // Writes the open message under name ("" its current name); false, with
    // the reason in the open message's errorString(), when the file was not
    // written.
    bool saveMesg(const QString &name);

    // The zoom the elements are drawn with; stored and passed to the open message.
    float zoom() const { return m_zoom; }
    void setZoom(float zoom);
    // The zoom entry's percentage, every digit typed, held in
    // MinZoomPercent..MaxZoomPercent (the entry then shows the end it
    // passed); text that is no number counts as the smallest.
    int zoomPercent();
    static constexpr int MinZoomPercent = 5;
    static constexpr int MaxZoomPercent = 200;

    // The texts the common-texts page edits and the text panel offers.
    QStringList &commonTexts() { return m_commonTexts; }
    // A list unlike the stored one is stored and refills the text panel's choice.
    void setCommonTexts(const QStringList &texts);

    // The font families the text-like panels offer: the families of the
    // font registry (FontRegistry), loaded again from "userdata/fonts" first,
    // and, while hub's printer is connected, only those the printer reports
    // too. Empty without the folder.
    static QStringList fontFamilies(const DevParam *hub);

    // The page code of the panel of an element kind (ComParentModule's
    // mtype), or 0 for a kind without one.
    static int panelPage(int mtype);
    // The box that says the open message's file could not be written, why
    // (EditMesg::errorString(): the system's reason, or the bound a message
    // that would not open again passes) and whether the edits are kept
    // for the next start or lost with it (EditMesg::editKept()).
    void reportSaveFailure();
    // The box that says a save that waited to be written was dropped
    // because its file changed on the disk (EditMesg::waitingSaveDropped()),
    // and, for the open message, that the edit is still in the editor.
    void reportSaveDropped(const QString &path, bool openMessage);
    // The box that names the saves kept for the next start that this start
    // left in the store (EditMesg::storedSavesSetAside()): those whose file
    // changed while the program was off, and those past the bound of one
    // start, each with what becomes of it.
    void reportStoredSavesSetAside(const QStringList &changed, const QStringList &later);

    // The home page keeps its field-update button hidden.
    bool showUpdateField() const { return false; }
    // True while one of the text, date/time, serial-number, random, barcode
    // or picture panels is not hidden.
    bool isPanelShown() const;

    // A panel made outside this page (the barcode and data-file panels)
    // joins the panel list at its kind's place; its "返回", "确定" and "删除"
    // act as every panel's do.
    void addPanel(SetParentWidget *panel);

    VirLineEdit *scale_LineEdit = nullptr; // the zoom, in percent

    // The toolbar. Group 1: send, new, save, insert text, clock, 2-D code;
    // group 2: insert barcode, picture, serial number, random, field,
    // database; the two shift buttons stand in both.
    IconPushButton *sendPrint_Button = nullptr;
    IconPushButton *new_Button = nullptr;
    IconPushButton *save_Button = nullptr;
    IconPushButton *insertText_Button = nullptr;
    IconPushButton *insertTime_Button = nullptr;
    IconPushButton *insertNum_Button = nullptr;
    IconPushButton *insertRandom_Button = nullptr;
    IconPushButton *insertBarCode2_Button = nullptr;
    IconPushButton *insertBarCode_Button = nullptr;
    IconPushButton *insertPicture_Button = nullptr;
    IconPushButton *insertField_Button = nullptr;
    IconPushButton *insertVar_Button = nullptr;
    IconPushButton *leftShift_Button = nullptr;
    IconPushButton *rightShift_Button = nullptr;

    SetSaveWidget *saveWidget = nullptr;
    SetTextWidget *textWidget = nullptr;
    SetTimeWidget *timeWidget = nullptr;
    SetNumWidget *numWidget = nullptr;
    SetRandomWidget *randomWidget = nullptr;
    SetPictureWidget *pictureWidget = nullptr;
    SetFieldWidget *fieldWidget = nullptr;
    SetBarCodeStWidget *barCodeStWidget = nullptr;
    // Null until BarCodePanels::addTo() has made them.
    SetBarCodeWidget *barCodeWidget = nullptr;
    SetDatabaseWidget *databaseWidget = nullptr;

public slots:
    // The save page's "返回": back to the editor, nothing saved.
    void saveReturn_Clicked();
    // The save page's "确定": saves the open message under the name typed
    // there (not while it holds a barcode the encoder refuses:
    // confirmSave()), or, for a new message, starts an empty message under
    // it.
    void saveEnter_Clicked();
    // A panel's "返回": back to the editor, which asks the save question
    // when the message is modified (askSaveChanges(), called by the main
    // window's page switch). The status says "信息已保存修改" when the
    // answer saved the file, "信息未保存修改" otherwise: the element keeps
    // the panel's changes unsaved (the panel refused them, and stays), or
    // they went with the reload of "取消".
    void return_Clicked();
    // A panel's "确定", once the panel agreed (SetParentWidget::confirmEdit())
    // and the message holds no barcode the encoder refuses (confirmSave()):
    // writes the message under its name.
    void enter_Clicked();
    // A panel's "删除": deletes the selected element, writes the message and
    // shows the editor page; while the message holds a barcode the encoder
    // refuses (confirmSave() says where) the element is gone from the open
    // message only, and the panel's page stays.
    void delete_Clicked();
    // An element was dragged: its panel shows the new position.
    void mouseMove(ParentEditModule *editModule);
    // An element was clicked: its panel's page, and the panel takes it.
    void mouseRelease(ParentEditModule *editModule);
    void editMesg_moduleError();
    // Opens a message chosen on the file page. A file that cannot be opened
    // leaves the open message, which is written back under its name unless
    // it holds a barcode the encoder refuses.
    void openMsg(QString fileName);
    // Gauge index shows the ink left in cartridge index.
    void setInkMargin(int index);
    void newVarHandle();
    // The printer moved on to the group's file: load it and say so.
    void groupCurFileSignalHandle(QString fileName);

signals:
    void interfasceSwitcher(Interface_enum num);
    void showSMS(QString s);
    // A notice that must not pass unseen, for the status line to hold
    // (MsgLabel::showStandingNotice()): a step took the open message past
    // what one send carries (MessageSendSize).
    void showStandingNotice(QString s);
    // Declared for the main window to connect; the page emits none of them.
    void sheetEnsureVisibleX(int x, int y);
    void updateGS1Code();
    void insertVar();

protected:
    // Connects to the records of the hub handed in, the open message among them.
    void hubChanged() override;

private:
    // What became of a modified message when the user was asked about it.
    // Refused: the answer was to save, and confirmSave() refused.
    enum class SaveAnswer { Unchanged, Saved, Reverted, SaveFailed, Refused };

    void buildToolbar();
    void buildInfoPanel();
    void buildPanels();
    // Connects the cartridge records the hub holds now.
    void connectCartridges();

    // The save question; a failed write is said so. The answer is kept in
    // m_lastAnswer.
    SaveAnswer askAndSaveChanges();
    SaveAnswer answerSaveQuestion();
    // Whether the open message may be written as it stands: the panel
    // holding an element applies a number still being typed
    // (SetParentWidget::finishTyping(), a refusal of which says why) and
    // agrees, as its "确定" asks (confirmEdit(), which says why not), and no other barcode of the message is one the encoder
    // refuses (a box says where it lies and why). A barcode of 0 x 0 dots is
    // never written: saved, it would stay so in the file.
    bool confirmSave();
    // Writes the message under its name; on success its changed flags are
    // cleared, on failure the failure box is shown. True when written.
    bool saveAndClear();
    // Back to the editor's page of the toolbar group on show (101, 102, 103).
    void requestToolPage();
    // The panel that edits the element kind, or null.
    SetParentWidget *panelOf(int mtype) const;
    void updateColumns();
    EditMesg *mesg() const;

    QLabel *background_Label = nullptr;
    QLabel *scale_Label = nullptr;
    QLabel *percent_Label = nullptr;
    QLabel *name_Label = nullptr;
    QLabel *nameValue_Label = nullptr;
    QLabel *columns_Label = nullptr;
    QLabel *columnsValue_Label = nullptr;
    QLabel *inkDots_Label = nullptr;
    QLabel *inkDotsValue_Label = nullptr;
    InkMarginWidget *inkMargin[2] = {nullptr, nullptr};
    QGroupBox *ink_GroupBox = nullptr;
    QHBoxLayout *ink_Layout = nullptr;
    QList<IconPushButton *> m_group1;
    QList<IconPushButton *> m_group2;
    // Text, date/time, serial number, random, barcode text, barcode,
    // picture, database, field: the order in which a kind finds its panel.
    QList<SetParentWidget *> m_panels;
    QStringList m_commonTexts;
    int m_toolPage = 1;
    float m_zoom = 1.0f;
    // What the last save question came to, for the status of "返回".
    SaveAnswer m_lastAnswer = SaveAnswer::Unchanged;

    Q_DISABLE_COPY(EditWidget)
};

#endif // EDITWIDGET_H
