#ifndef BARCODEPARTPAGES_H
#define BARCODEPARTPAGES_H

#include <QObject>

#include <array>
#include <functional>

class ComBarCodePart;
class IconPushButton;
class QWidget;
class SetBarCodeFdWidget;
class SetBarCodeNuWidget;
class SetBarCodeRdWidget;
class SetBarCodeTeWidget;
class SetBarCodeTiWidget;
class SetBarCodeVaWidget;

// The editors of a barcode's content parts, one per part type, made as
// hidden children of the barcode panel at (0, 40), where they leave the
// panel's content row in sight. Each editor holds at most one part of its
// own type; the panel hands a part to the editor of its type and asks the
// main window for that editor's page (pageCode()).
//
// The editors' buttons and their updateBarCode() come out as this object's
// signals, which the panel connects to its slots: "返回" and "确定" as
// returnClicked() ("确定" once the editor agreed, its entered()), "删除" as
// deleteClicked(), "可见码" as showTextClicked().
class BarCodePartPages : public QObject
{
    Q_OBJECT
public:
    // Makes the editors in the order text, date/time, serial number, random,
    // field, data file.
    explicit BarCodePartPages(QWidget *panel);
    ~BarCodePartPages() override;

    SetBarCodeTeWidget *textEditor() const { return m_text; }
    SetBarCodeTiWidget *timeEditor() const { return m_time; }
    SetBarCodeNuWidget *numEditor() const { return m_num; }
    SetBarCodeRdWidget *randomEditor() const { return m_random; }
    SetBarCodeFdWidget *fieldEditor() const { return m_field; }
    SetBarCodeVaWidget *dataEditor() const { return m_data; }

    // The editor of p's type holds p, every other editor nothing; null: no
    // editor holds a part.
    void hand(ComBarCodePart *p);
    // The page code of the editor of a part type (ComBarCodePart::Type); 0
    // for a random part, which has no page, or an unknown type.
    int pageCode(int type) const;
    // The identifier row of the type's editor shown or hidden (GS1 data).
    void setAIVisible(int type, bool on);
    // The first of the text, date/time, serial-number, field and data-file
    // editors that holds a part: its type; -1 when none does.
    int editingType() const;
    // The part the editor of type holds; null when none (always for random).
    ComBarCodePart *part(int type) const;
    // The editor of type gives up its part.
    void release(int type);

signals:
    void returnClicked();
    void deleteClicked();
    void showTextClicked();
    // An editor changed its part.
    void partChanged();

private:
    // What the panel does with the editor of one part type.
    struct PartEditor
    {
        int pageCode = 0; // 0: the part has no page
        std::function<ComBarCodePart *()> part;
        std::function<void(ComBarCodePart *)> setPart;
        std::function<void(bool)> setAIVisible;
    };
    template <typename Editor, typename Part>
    void addPartEditor(int type, Editor *editor, int pageCode);
    // The buttons every editor has but "确定"; showText null on the random
    // editor.
    void connectButtons(IconPushButton *returnButton, IconPushButton *deleteButton, IconPushButton *showText);
    const PartEditor *editor(int type) const;

    SetBarCodeTeWidget *m_text = nullptr;
    SetBarCodeTiWidget *m_time = nullptr;
    SetBarCodeNuWidget *m_num = nullptr;
    SetBarCodeRdWidget *m_random = nullptr;
    SetBarCodeFdWidget *m_field = nullptr;
    SetBarCodeVaWidget *m_data = nullptr;

    // By part type (ComBarCodePart::Type).
    std::array<PartEditor, 6> m_editors {};

    Q_DISABLE_COPY(BarCodePartPages)
};

#endif // BARCODEPARTPAGES_H
