#ifndef SETPARENTWIDGET_H
#define SETPARENTWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/VirLineEdit.h"
#include "editor/EntryConfirmation.h"
#include "editor/ParentEditModule.h"
#include "editor/TrialChange.h"

#include <QList>
#include <QPointer>
#include <QSize>

#include <functional>
#include <utility>

class IconPushButton;
class QGridLayout;
class QLabel;

// The base of every element property panel of the editor page. It holds
// the element the panel edits, gives the panel its size, its light upper
// band and the style of its spin boxes and combo boxes, and owns the x and
// y position entries with their labels. The editor page hands elements to
// the panels through setEditModule(); a panel writes every change into the
// element's model at once (there is no apply step).
//
// A subclass supplies panelType(), its own controls and layout (placing
// x_Label, x_LineEdit, y_Label and y_LineEdit in it), its button row
// (createButtonRow()), setParam()/clearParam() for its own fields (calling
// the base's first) and, in each of its slots, refuseWithoutSelection()
// while no element is held.
class SetParentWidget : public MWidget
{
    Q_OBJECT
public:
    explicit SetParentWidget(QWidget *parent = nullptr);

    // The held element; null when none. Not owned: the element belongs to
    // the open message. An element destroyed while held (a printer reply
    // rebuilding the message) is no longer held.
    ParentEditModule *editModule() const;

    // Both position entries read "0".
    void clearParam() override;
    // With an element: its model's x and y in the position entries. Without
    // one: refuseWithoutSelection().
    void setParam() override;
    // Hands the panel an element, or takes it away with null. The element
    // already held: false, nothing changes. Otherwise the old element loses
    // its selection frame, the new one gets it and the panel loads its
    // fields from it (setParam()); true. Taking it away keeps the fields.
    virtual bool setEditModule(ParentEditModule *module);
    // The element kind the panel edits (ComParentModule::ModuleType).
    virtual int panelType() const = 0;
    // The held element was clicked on the sheet again. Nothing by default.
    virtual void heldElementClicked() {}
    // Asked when the panel's "确定" is pressed, before the message is saved:
    // false refuses it (nothing is saved, the panel stays), and the panel
    // has said why. True by default.
    virtual bool confirmEdit() { return true; }

    // Puts a position, in print dots, into the entries without applying it
    // (the editor page follows a drag with it).
    void showPosition(int x, int y);

    // Finishes what is still being typed into an entry or a spin box of the
    // panel, as the focus leaving it does (NumberEntry): the entry's number
    // is applied, held at the end of its range it passes. False when the
    // typed text or the change so made was refused (a box has said why).
    // The editor page does it at "确定", before confirmEdit().
    bool finishTyping();

    // The button row; copyButton() is null on a panel without one.
    IconPushButton *returnButton() const { return return_Button; }
    IconPushButton *enterButton() const { return enter_Button; }
    IconPushButton *deleteButton() const { return delete_Button; }
    IconPushButton *copyButton() const { return copy_Button; }

    // The style of every spin box and combo box of a panel.
    static QString panelStyleSheet();

    // How a panel says that a change was refused: a warning titled
    // "信息编辑" with the reason under it, or, for a change made at every
    // key (typed text), a notice on the status line.
    enum class Refusal { Box, StatusLine };

signals:
    // A short notice for the status line.
    void showSMS(QString str);
    // A notice the status line holds for a while: a step took the open
    // message past what one send carries (MessageSendSize::passedNotice()).
    void showStandingNotice(QString str);

public slots:
    // The entry is confirmed: its number, every digit typed, held so that
    // part of the element lies on the sheet (ParentEditModule::placeLimits():
    // at most half of it beyond either end, -extent / 2 .. sheet - extent /
    // 2; one more than twice as long as the sheet anywhere it covers the
    // sheet, sheet - extent .. 0), goes into the model and the entry, and
    // the element's widget moves there (no redraw). A number held at a limit is said on the status line
    // (showSMS: "X轴位置最大 6619", the field and the limit taken), as the
    // entry then shows another number than was typed. An empty entry counts as 0,
    // text that is no number as 0.
    void x_LineEdit_VirEnter();
    void y_LineEdit_VirEnter();

protected:
    // What a panel does when it is asked to act with no element held:
    // clearParam(), then a warning "请您选择需要编辑的模块。" titled
    // "信息编辑" with one Ok button, one box per call.
    void refuseWithoutSelection();

    // The held element's model as the panel's own kind T; null while no
    // element is held (or it is of another kind).
    template <class T> T *heldModel() const
    {
        ParentEditModule *element = editModule();
        return element ? qobject_cast<T *>(element->module()) : nullptr;
    }
    // heldModel(), for a slot about to act: with no element held,
    // refuseWithoutSelection() and null.
    template <class T> T *heldModelOrRefuse()
    {
        if (!editModule()) {
            refuseWithoutSelection();
            return nullptr;
        }
        return heldModel<T>();
    }

    // Makes change on the held element's model, when the open message would
    // still open with it (EditMesg::changeFits(): tried on a copy of the
    // model first, as T, the model's class or a base of it). Otherwise the
    // panel says why (refusal), nothing changes and the result is false;
    // false too with no element held (or one of another kind).
    // A change taken that carries the message past what one send carries
    // says so (tellIfPastSend()).
    template <class T, class Change> bool changeHeld(Change change, Refusal refusal = Refusal::Box)
    {
        const qint64 entryBefore = heldEntryBytes();
        if (!changeAfterTrial<T, ComParentModule>(heldModel<T>(), change, [this, refusal](const auto &trial) {
                return changeFits(trial, refusal);
            }))
            return false;
        tellIfPastSend(entryBefore);
        return true;
    }
    // Whether the open message would still open with the held element's
    // model changed by change (made on a copy); if not, the panel says why.
    // True with no element held or no open message.
    bool changeFits(const std::function<void(ComParentModule &)> &change, Refusal refusal = Refusal::Box);
    // The same, saying nothing: the reason in *reason.
    bool wouldFit(const std::function<void(ComParentModule &)> &change, QString *reason);
    // What the held element takes in the request that sends the open
    // message (MessageSendSize::entryBytes()); 0 with none held.
    qint64 heldEntryBytes() const;
    // After a step made on the held element, whose entry took entryBefore
    // bytes before it: where the step carried the open message past what
    // one send carries, the status line says that it can be saved but not
    // sent (showStandingNotice()).
    void tellIfPastSend(qint64 entryBefore);
    // Says that a change was refused for reason.
    void refuseChange(const QString &reason, Refusal refusal = Refusal::Box);
    // A warning titled "信息编辑" with text, for a change the panel refused.
    void warnRefused(const QString &text);

    // Every confirmation of the entry runs slot: valueChange(), the focus
    // leaving and Return (EntryConfirmation).
    template <class Panel> void connectEntry(VirLineEdit *entry, void (Panel::*slot)())
    {
        auto *panel = static_cast<Panel *>(this);
        connect(entry, &VirLineEdit::valueChange, panel, slot);
        EntryConfirmation::connect(entry, panel, slot);
    }

    // The layout of a panel with nothing but the position entries: one row
    // of x label and entry, y label and entry, over the light band. Returns
    // the grid for further rows.
    QGridLayout *layOutPositionEntries();

    // A button of the row's look (the "publicButton" pictures, 114 x 54).
    IconPushButton *addButton(const QString &text, const QString &objectName);
    // "返回", "确定", "删除", then the extra buttons, side by side from x 53
    // with their bottoms on y 230; with a copy button, "复制" with its right
    // edge on x 746 at the same height.
    void createButtonRow(const QList<IconPushButton *> &extra = {}, bool withCopy = false);

    QLabel *x_Label = nullptr;
    VirLineEdit *x_LineEdit = nullptr;
    QLabel *y_Label = nullptr;
    VirLineEdit *y_LineEdit = nullptr;
    QLabel *background_Label = nullptr;

private:
    enum class Axis { X, Y };
    // A position confirmed: the number taken and the limits it was held to.
    struct Position
    {
        int value = 0;
        int highest = 0;   // the upper limit
        bool held = false; // the number typed lay past a limit
    };
    // The number of the entry, limited for the element's extent along the
    // axis on a sheet of sheetDots; written back into the entry.
    static Position confirmedPosition(VirLineEdit *edit, int extent, int sheetDots);
    void applyPosition(Axis axis);
    // The held element at value along axis, its widget moved there (no redraw).
    void place(Axis axis, int value);
    // The status line says that the position along axis was held at value,
    // its highest or lowest limit.
    void tellHeld(Axis axis, bool atHighest, int value);
    // The held element was drawn anew, after a step or a refresh: one that a
    // step made smaller where it started before the sheet, so that no part
    // of it lies on the sheet any more, is placed back within the limits of
    // the position entries, which then show it, and the status line says so.
    void keepOnSheet();

    QPointer<ParentEditModule> selectedModule;
    // The held element's size when last drawn (keepOnSheet()).
    QSize m_heldSize;
    // What the open message takes in a send but for the held element's
    // entry, counted at the first step that lengthens the entry and at each
    // that comes near the limit; -1 until then (tellIfPastSend()).
    qint64 m_othersBytes = -1;
    // Warnings of refused changes shown so far (warnRefused()).
    int m_refusals = 0;
    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    IconPushButton *delete_Button = nullptr;
    IconPushButton *copy_Button = nullptr;

    Q_DISABLE_COPY(SetParentWidget)
};

#endif // SETPARENTWIDGET_H
