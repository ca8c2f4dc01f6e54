#ifndef PARTEDITORPROBE_H
#define PARTEDITORPROBE_H

#include "barcode_editors/AiIdentifierList.h"
#include "barcode_editors/SetBarCodeFdWidget.h"
#include "barcode_editors/SetBarCodeTeWidget.h"
#include "message/ComBarCodeFieldPart.h"
#include "message/ComBarCodeModule.h"
#include "message/ComBarCodeTextPart.h"
#include "widgets/IconPushButton.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// One framed part editor with a barcode of its own, for the tests that hold
// for every editor with the identifier row: the editor is reached through
// the operations every such editor has, and its widgets by their names.
class PartEditorProbe
{
public:
    virtual ~PartEditorProbe() = default;

    // "text" or "field".
    static std::unique_ptr<PartEditorProbe> make(const QString &kind);

    virtual MWidget *page() const = 0;
    virtual ComBarCodePart *part() const = 0;
    virtual void setPart(ComBarCodePart *part) = 0;
    virtual void setAIVisible(bool on) = 0;
    // Counts updateBarCode().
    QSignalSpy &updates() { return *m_updates; }

    // Adds a part of the editor's kind to the barcode, a GS1-128 one (the
    // part starts with the marker "01") or a Code 128 one (no marker).
    ComBarCodePart *addPart(bool gs1);
    // Adds a part, hands it to the editor, shows the identifier row and
    // loads the page, as the barcode panel and the page switch do; the
    // part's flags are cleared and the count of updateBarCode() reset.
    ComBarCodePart *openInGs1(const QString &marker);

    QComboBox *aiBox() const { return page()->findChild<QComboBox *>(QStringLiteral("creatAI_ComboBox")); }
    VirLineEdit *aiEdit() const { return page()->findChild<VirLineEdit *>(QStringLiteral("creatAI_LineEdit")); }
    QLabel *aiLabel() const { return page()->findChild<QLabel *>(QStringLiteral("creatAI_Label")); }
    IconPushButton *button(const QString &name) const { return page()->findChild<IconPushButton *>(name); }

    // Types the identifier into the entry and finishes it with Return.
    void typeIdentifier(const QString &typed);

protected:
    virtual int partType() const = 0;

    ComBarCodeModule m_barcode;
    std::unique_ptr<QSignalSpy> m_updates;
};

template <typename Editor, typename Part, int Type>
class TypedProbe : public PartEditorProbe
{
public:
    TypedProbe() { m_updates = std::make_unique<QSignalSpy>(&m_editor, &Editor::updateBarCode); }

    MWidget *page() const override { return const_cast<Editor *>(&m_editor); }
    ComBarCodePart *part() const override { return m_editor.part(); }
    void setPart(ComBarCodePart *part) override { m_editor.setPart(static_cast<Part *>(part)); }
    void setAIVisible(bool on) override { m_editor.setAIVisible(on); }
    Editor &editor() { return m_editor; }

protected:
    int partType() const override { return Type; }

private:
    Editor m_editor;
};

using TextProbe = TypedProbe<SetBarCodeTeWidget, ComBarCodeTextPart, ComBarCodePart::TextType>;
using FieldProbe = TypedProbe<SetBarCodeFdWidget, ComBarCodeFieldPart, ComBarCodePart::FieldType>;

inline std::unique_ptr<PartEditorProbe> PartEditorProbe::make(const QString &kind)
{
    if (kind == QLatin1String("field"))
        return std::make_unique<FieldProbe>();
    return std::make_unique<TextProbe>();
}

inline ComBarCodePart *PartEditorProbe::addPart(bool gs1)
{
    m_barcode.encoder().setSymbol(gs1 ? 16 : 20);
    if (!m_barcode.addPart(partType()))
        return nullptr;
    return m_barcode.currentPart();
}

inline ComBarCodePart *PartEditorProbe::openInGs1(const QString &marker)
{
    ComBarCodePart *p = addPart(true);
    p->setMarker(marker);
    p->clearChanged();
    setPart(p);
    setAIVisible(true);
    page()->setParam();
    p->clearChanged();
    updates().clear();
    return p;
}

inline void PartEditorProbe::typeIdentifier(const QString &typed)
{
    aiEdit()->clear();
    QTest::keyClicks(aiEdit(), typed);
    QTest::keyClick(aiEdit(), Qt::Key_Return);
}

// Pixels of the image, within the area, whose channels each lie within the
// tolerance of the colour's.
inline int pixelsNear(const QImage &image, const QRect &area, const QColor &colour, int tolerance)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += qAbs(c.red() - colour.red()) <= tolerance && qAbs(c.green() - colour.green()) <= tolerance
                && qAbs(c.blue() - colour.blue()) <= tolerance;
        }
    }
    return count;
}

#endif // PARTEDITORPROBE_H
