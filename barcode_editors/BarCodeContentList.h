#ifndef BARCODECONTENTLIST_H
#define BARCODECONTENTLIST_H

#include <QList>
#include <QWidget>

#include <array>

class ComBarCodePart;
class QLabel;
class VirLineEdit;

// The content row of the barcode panel: "条码内容:", then one entry per
// content part of the barcode (up to seven), each named after its part's
// kind and count ("文本1", "序号2", ...), over a grey frame that asks for a
// first part while there is none. The row only shows parts and which one is
// selected; the panel acts on a release of an entry (entry(i)).
class BarCodeContentList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Entries = 7;

    explicit BarCodeContentList(QWidget *parent = nullptr);

    // One entry per part, in order, none selected; entries beyond the parts
    // are hidden. ean13: the text part is the article number ("商品编码").
    void showParts(const QList<ComBarCodePart *> &parts, bool ean13);
    // Every entry hidden and no part held; the hint stays as it is.
    void clear();
    // Entry index shows as selected, the others not; Entries selects none.
    void highlight(int index);
    // The entry showing p becomes the selected one; nothing changes when no
    // entry shows p.
    void highlightPart(const ComBarCodePart *p);

    // The part entry i shows; null when it shows none. Not owned.
    ComBarCodePart *partAt(int i) const { return contentParts[size_t(i)]; }
    bool isSelected(int i) const;
    VirLineEdit *entry(int i) const { return bCContent_LineEdit[size_t(i)]; }

private:
    QLabel *content_Label = nullptr;
    QLabel *hint_Label = nullptr;
    std::array<VirLineEdit *, Entries> bCContent_LineEdit {};
    std::array<ComBarCodePart *, Entries> contentParts {};

    Q_DISABLE_COPY(BarCodeContentList)
};

#endif // BARCODECONTENTLIST_H
