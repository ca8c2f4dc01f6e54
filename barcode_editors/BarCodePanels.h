#ifndef BARCODEPANELS_H
#define BARCODEPANELS_H

class EditWidget;

// Makes the editor page's barcode and data-file panels. They build on the
// page's panel base, so the page cannot make them itself; whoever builds
// the page calls addTo() right after it.
class BarCodePanels
{
public:
    // The two panels as hidden child pages of editor, at their places in its
    // stacking order (the barcode panel under the picture panel, the
    // data-file panel under the field panel), in its panel list and in its
    // barCodeWidget and databaseWidget. The barcode panel offers the editor
    // page's font families and takes back the barcode-text panel's GS1 text.
    static void addTo(EditWidget *editor);
};

#endif // BARCODEPANELS_H
