#ifndef SETBARCODEPARTWIDGET_H
#define SETBARCODEPARTWIDGET_H

#include "barcode_editors/AiIdentifierRow.h"
#include "editor/NumberBaseChoice.h"
#include "editor/TrialChange.h"
#include "widgets/MWidget.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class ComBarCodePart;
class IconPushButton;
class QLabel;

// What the editor pages of a barcode's content parts share (text, field,
// serial-number and date/time parts): the page frame, the part they edit,
// the GS1 identifier row and the button row. The barcode panel creates the
// editors over its lower area, hands each the part to edit (the editor's
// own part class, through its setPart()), shows the identifier row while
// the barcode takes GS1 data, connects the buttons to its own slots and
// re-encodes the barcode on updateBarCode(). Every change goes into the
// part at once.
//
// A subclass builds its own controls after this constructor (so they lie
// over the frame), then, where its layout wants them, createAiRow() and,
// last, createButtonRow().
class SetBarCodePartWidget : public MWidget
{
    Q_OBJECT
public:
    ~SetBarCodePartWidget() override;

    // On: shows the identifier row with its entry read-only. Off: hides it
    // and empties the held part's marker quietly (no markerChanged(), no
    // changed flag, no updateBarCode()): the barcode takes no identifiers.
    void setAIVisible(bool on);

    // Asked when "确定" is pressed, once a number still being typed has been
    // applied as leaving its entry applies it (the editor stays open when
    // that was refused): true lets it go through (entered()), false keeps
    // the editor open on its fields, as typed (the editor has said why).
    // True by default: an editor puts every change into its part as it is
    // made.
    virtual bool confirmEdit() { return true; }

    // The button row, for the barcode panel to connect.
    IconPushButton *returnButton() const { return return_Button; }
    IconPushButton *enterButton() const { return enter_Button; }
    IconPushButton *deleteButton() const { return delete_Button; }
    IconPushButton *showTextButton() const { return ShowText_Button; }

signals:
    // The editor changed its part (some slots also report an unchanged
    // one): the barcode panel re-encodes when the barcode's data moved.
    void updateBarCode();
    // "确定" went through (confirmEdit()): the barcode panel goes back to
    // the barcode.
    void entered();

public slots:
    // The identifier entry was finished: picks the item typed or makes the
    // number the new item's identifier (AiIdentifierList::build).
    void creatAI_LineEdit_EditingFinished();
    // The identifier choice changed: the held part takes its identifier.
    void creatAI_ComboBox_Changed();

protected:
    // Builds the page frame: 800 x 195, grey, with the light band.
    explicit SetBarCodePartWidget(QWidget *parent);

    ComBarCodePart *heldPart() const;
    // The rule of every editor's setPart(): the held part again changes
    // nothing; another one is held and, when not null, loaded with
    // setParam(); null keeps the fields as they are. Not owned: the part
    // belongs to its barcode, and the editor holds it no longer than it
    // lives.
    void holdPart(ComBarCodePart *part);

    // Creates the identifier row, hidden, and connects its choice and its
    // entry to the two slots above.
    AiIdentifierRow &createAiRow(AiIdentifierRow::EditSize editSize);
    AiIdentifierRow &aiRow() const { return *m_aiRow; }
    // The load of the identifier row, for the subclass's setParam() with a
    // part held (nothing while the row is hidden).
    void loadAiRow();

    // The buttons "返回", "确定", "删除", the extra ones, then "可见码", in
    // one row from x 53 along the bottom of the page.
    void createButtonRow(const QList<IconPushButton *> &extra = {});
    // A button of the row's look, for the extra ones.
    IconPushButton *addButton(const QString &text, const QString &objectName);

    // Makes change on the held part, a P, when the open message would still
    // open with it: tried first on the same part of a copy of its barcode,
    // encoded anew (EditMesg::changeFits()). Otherwise a warning titled
    // "信息编辑" says why, nothing changes and the result is false; false too
    // with no part held (or one of another kind).
    template <class P, class Change> bool changePart(Change change)
    {
        return changeAfterTrial<P, ComBarCodePart>(qobject_cast<P *>(heldPart()), change,
                                                   [this](const auto &trial) { return partChangeFits(trial); });
    }
    // The number-base selector's choice of item for the held part, a P
    // (NumberBaseChoice::choose()), made when the open message takes it
    // (changePart()); otherwise box shows the part's base again. True when
    // made.
    template <class P> bool chooseBase(QComboBox *box, int item, const QList<ComCustomBase> &bases)
    {
        P *part = qobject_cast<P *>(heldPart());
        if (!part)
            return false;
        if (NumberBaseChoice::isValid(item, bases)
            && changePart<P>([item, &bases](P &p) { NumberBaseChoice::apply(p, item, bases); }))
            return true;
        NumberBaseChoice::fill(box, *part, bases);
        return false;
    }
    // Whether the open message would still open with the held part changed
    // by change (made on a copy); if not, a warning says why. True with no
    // part held, no open message or a part of no barcode of it.
    bool partChangeFits(const std::function<void(ComBarCodePart &)> &change);

    // The answer of a slot that needs a part when none is held:
    // clearParam() and a warning with the text (by default "请您选择需要
    // 编辑的模块。").
    void refuseWithoutPart(const QString &text = QString());

    QLabel *background_Label = nullptr;

private:
    QPointer<ComBarCodePart> m_part;
    // Changes partChangeFits() has refused so far.
    int m_refusals = 0;
    std::unique_ptr<AiIdentifierRow> m_aiRow;
    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;
    IconPushButton *delete_Button = nullptr;
    IconPushButton *ShowText_Button = nullptr;

    Q_DISABLE_COPY(SetBarCodePartWidget)
};

#endif // SETBARCODEPARTWIDGET_H
