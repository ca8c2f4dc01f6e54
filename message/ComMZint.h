#ifndef COMMZINT_H
#define COMMZINT_H

#include "message/ElementLimits.h"
#include "model/ComParentJson.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

struct SymbolRecord;

// The symbol part of a barcode element, kept in a message under "BarCode":
// the symbol settings, the data text and the encoder that turns them into a
// one-pixel-per-dot grayscale image through the symbol layer (SymbolRecord.h)
// and its monochrome raster, with the human-readable line drawn from a glyph
// table packed from the bitmap fonts.
//
// Threads: any thread, one thread per object at a time. Objects on
// different threads encode at the same time, with no lock between them, so
// that a small barcode the window draws never waits for a large one the
// render service draws on its own thread (tens of milliseconds): each
// encoding fills the object's own symbol record and reads nothing another
// object writes, and the barcode library (libzint 2.11) needs no lock for
// records of its callers' own. It has kept all its working state on the
// stack since 2.10; its only writable data are the loader's bookkeeping and
// a table of pattern strings it only reads. What of it is unsafe beside
// other threads is its file output (ZBarcode_Print and the functions that
// print or read files: a vector file is written with the process's numeric
// locale switched to "C", process-wide, and file errors are worded with
// strerror()), which the program does not use. The glyph tables are drawn
// with fonts (a QFont on a QImage, as the text elements draw) and kept for
// the whole process, under a lock of their own.
//
// Results keep the library's codes: 0 success, 1-4 a warning (the symbol is
// still drawn), 5 and above an error (no image); errorText() then begins with
// "Warning " or "Error " (the library's English), errorLine() says the same
// in the operator's words.
class ComMZint : public ComParentJson
{
    Q_OBJECT
public:
    explicit ComMZint(QObject *parent = nullptr);
    ~ComMZint() override;

    // Longest "logo_image" read: the Base64 of the largest logo as BMP, at
    // most four bytes a pixel, plus headers and a palette. A longer one is
    // not decoded.
    static constexpr qint64 MaxLogoBase64 =
        (qint64(ElementLimits::MaxLogoSide) * ElementLimits::MaxLogoSide * 4 + 4096 + 2) / 3 * 4;

    QString name() const override { return QStringLiteral("BarCode"); }
    // Every setting under its key whatever `all` says, and "logo_image" (the
    // logo as BMP in Base64) when there is a logo.
    QJsonObject toJson(bool all) override;
    // Reads the settings straight into the fields: no setter rule applies (no
    // clamping, rounding or logo size), but a "fontsize" above
    // ElementLimits::MaxPixelSize is refused (the size stays). An absent
    // "logo_image" removes the logo, and so does one that cannot be read or
    // is larger than ElementLimits::MaxLogoSide on a side; a text read
    // before gives its logo again, undecoded (DecodedPictures). Rebuilds the
    // glyph table when the font family or size changed.
    // True when a setting changed; the changed flag is left alone.
    bool fromJson(const QJsonObject &obj) override;

    // Encodes text with the settings into this object's own symbol record,
    // then paints the QR Code logo. Returns the result code.
    int encode();
    // encode(), then the image: Grayscale8 of the symbol bitmap's size, black
    // ink on white; null after an error. The record's bitmap goes once the
    // image holds it (its size stays).
    int render();

    QImage image() const { return m_image; }
    QString errorText() const { return m_errorText; }
    int result() const { return m_result; } // code of the last encoding, 0 before any
    // The last encoding was refused (result 5 and above): no symbol, no image,
    // an element of 0 x 0 dots that cannot be printed.
    bool isRefused() const { return m_result >= ZintErrorCode; }
    // The result of the last encoding for the operator: resultLine() of it;
    // empty after a clean encoding.
    QString errorLine() const;
    // "错误 5: <text> (561)" or "警告 2: <text> (460)": "错误" for a refusal,
    // "警告" for a warning, the library's result code, our text for the code
    // and, in brackets, the number of the library's own message (from
    // libraryText, "Error 561: ..."; left out when it has none). A few
    // messages of our own symbol layer, and a refusal of empty data
    // (withoutData), get a text of their own. A code we have no text for
    // keeps the library's message. Empty for 0.
    static QString resultLine(int result, const QString &libraryText, bool withoutData = false);
    // Size of the symbol bitmap of the last encoding in pixels; 0 without one.
    int bitmapWidth() const;
    int bitmapHeight() const;
    // The record of the last encoding; null before the first. Its bitmap
    // is gone once render() made the image.
    const SymbolRecord *symbolRecord() const { return m_record.get(); }
    // Writes image() to path, the format told by the file name's suffix,
    // whole or not at all (WholeFile).
    bool saveImage(const QString &path) const;

    // Set by the setters that change a setting (not by setText(),
    // setDataMatrixFlag() or fromJson()); the barcode element counts it for
    // the editor's save question.
    bool isChanged() const { return m_changed; }
    void clearChanged() { m_changed = false; }

    // Packed glyphs of the codes 32..126 handed to the raster: glyphHeight()
    // rows of (glyphWidth() + 7) / 8 bytes each, most significant bit first,
    // 1 = ink, then one zero byte. Empty and 0 x 0 when fontsize() <= 0.
    const QByteArray &glyphTable() const { return m_glyphTable; }
    int glyphWidth() const { return m_glyphWidth; }
    int glyphHeight() const { return m_glyphHeight; }

    int symbol() const { return m_symbol; }                 // "symbol": library number, or 201-204 of the layer
    QString text() const { return m_text; }                 // "text": data to encode
    int codeHeight() const { return m_codeHeight; }         // "codeHeight": bar height handed to the library
    float dotsize() const { return m_dotsize; }             // "dotsize": pixels per module
    int borderWidth() const { return m_borderWidth; }       // "borderWidth": modules, 0..16
    int whitespace() const { return m_whitespace; }         // "whitespace": quiet zone left and right, modules
    bool inverseColorFlag() const { return m_inverseColorFlag; } // "inverseColorFlag": light symbol on dark ground
    bool hideText() const { return m_hideText; }            // "hideText": no human-readable line
    int option_1() const { return m_option_1; }             // "option_1": symbol->option_1 (QR Code: level 1-4)
    int option_2() const { return m_option_2; }             // "option_2": symbol->option_2 (size; 0 automatic)
    int option_3() const { return m_option_3; }             // "option_3": symbol->option_3 where encode() does not set it
    int outputOption() const { return m_outputOption; }     // "outputOption": symbol->output_options (bind 2, box 4)
    int pdf417CodeWords() const { return m_pdf417CodeWords; } // "pdf417CodeWords": kept, not handed over (see encode())
    int input_mode() const { return m_input_mode; }         // "input_mode": symbol->input_mode (0 data, 2 GS1)
    int dataMatrixFlag() const { return m_dataMatrixFlag; } // "dataMatrixFlag": panel's choice, 0 DM, 1 GS1 DM, 2 other
    int rotate_angle() const { return m_rotate_angle; }     // "rotate_angle": 0, 90, 180, 270 degrees clockwise
    QString family() const { return m_family; }             // "family": font of the human-readable line
    int fontsize() const { return m_fontsize; }             // "fontsize": pixel size; <= 0 no text font
    int stretchType() const { return m_stretchType; }       // "stretchType": 0 glyphs widened by dotsize, 1 one to one
    int letter_spacing() const { return m_letter_spacing; } // "letter_spacing": pixels between glyphs
    int letter_alignment() const { return m_letter_alignment; } // "letter_alignment": 0 centre, 1 left, 2 right, 3 justified
    int qrlogo() const { return m_qrlogo; }                 // "qrlogo": non-zero paints the logo into a QR Code
    float qrlogo_size() const { return m_qrlogo_size; }     // "qrlogo_size": logo side / symbol width
    int qrlogo_draw_background() const { return m_qrlogo_draw_background; } // "qrlogo_draw_background"
    float qrlogo_border_size() const { return m_qrlogo_border_size; } // "qrlogo_border_size": margin / symbol width
    QString qrlogo_file() const { return m_qrlogo_file; }   // "qrlogo_file": path of the logo picture
    QImage logoImage() const { return m_logoImage; }        // "logo_image": the logo as loaded

    // Changing the symbology resets the size (option_2 = 0) and the level
    // (option_1 = 4 for QR Code, else -1).
    void setSymbol(int symbol);
    // The data follows the element's parts: no changed flag.
    void setText(const QString &text);
    void setCodeHeight(int codeHeight);
    // Kept to one decimal (x.x5 rounds up); a value that rounds to the
    // stored one changes nothing.
    void setDotsize(float dotsize);
    // A value outside 0..16 becomes 0.
    void setBorderWidth(int borderWidth);
    void setWhitespace(int whitespace);
    void setInverseColorFlag(bool on);
    void setHideText(bool on);
    // Also sets the logo size for the level (updateLogoSize()).
    void setOption_1(int option);
    void setOption_2(int option);
    void setOption_3(int option);
    void setOutputOption(int options);
    void setPdf417CodeWords(int codeWords);
    void setInput_mode(int mode);
    // The panel's own bookkeeping: stored without the changed flag.
    void setDataMatrixFlag(int flag);
    void setRotate_angle(int angle);
    // Both rebuild the glyph table. A size above ElementLimits::MaxPixelSize
    // is ignored.
    void setFamily(const QString &family);
    void setFontsize(int fontsize);
    void setStretchType(int type);
    void setLetter_spacing(int spacing);
    void setLetter_alignment(int alignment);
    // A non-empty path turns the logo on with a cleared background and loads
    // the picture (judged first as PictureFile judges a picture element's
    // file, format told by the content); an empty path turns it off and
    // drops it. A path that names no file gives a white 100 x 100 square,
    // unless it is the stored path with a logo held, which stays. A file
    // there that can be no logo (refused by PictureFile, not decoded, or
    // larger than ElementLimits::MaxLogoSide on a side) is refused: false,
    // nothing changes, and *reason says why, naming the file and its bound.
    // Sets the changed flag when the path differs from the stored one.
    bool setQrlogo_file(const QString &path, QString *reason = nullptr);
    // Logo size by error-correction level: 1 -> 0.065, 2 -> 0.14 (both turn
    // the logo off: too little redundancy to cover), 3 -> 0.215, 4 -> 0.265,
    // other levels keep it; the border is always a twentieth of the size.
    void updateLogoSize();

private:
    Q_DISABLE_COPY(ComMZint)

    // The library's first error code (ZINT_ERROR), without its header here.
    static constexpr int ZintErrorCode = 5;

    template <typename T>
    bool setField(T &field, const T &value);
    template <typename F>
    void forEachSetting(F &&visit);
    void buildGlyphTable();
    void configureRecord(SymbolRecord &rec) const;
    void paintLogo();
    // The logo, to be encoded anew when it is written.
    void setLogo(const QImage &logo);

    int m_symbol = 20;
    QString m_text = QStringLiteral("000000");
    int m_codeHeight = 100;
    float m_dotsize = 5.0f;
    int m_borderWidth = 0;
    int m_whitespace = 0;
    bool m_inverseColorFlag = false;
    bool m_hideText = false;
    int m_option_1 = -1;
    int m_option_2 = 0;
    int m_option_3 = 0;
    int m_outputOption = 0;
    int m_pdf417CodeWords = 928;
    int m_input_mode = 0;
    int m_dataMatrixFlag = 2;
    int m_rotate_angle = 0;
    QString m_family = QStringLiteral("Arial");
    int m_fontsize = 30;
    int m_stretchType = 1;
    int m_letter_spacing = 8;
    int m_letter_alignment = 0;
    int m_qrlogo = 0;
    float m_qrlogo_size = 0.4f;
    int m_qrlogo_draw_background = 0;
    float m_qrlogo_border_size = 0.01f;
    QString m_qrlogo_file;
    QImage m_logoImage;
    // The object toJson() wrote last, with "logo_image"; empty until then
    // and after each new logo.
    QJsonObject m_written;

    QImage m_image;     // Grayscale8; null until rendered and after an error
    int m_result = 0;
    QString m_errorText;
    std::unique_ptr<SymbolRecord> m_record; // last encoding; replaced by the next
    // Handed to the raster by address while an encoding runs; rebuilt only
    // by the thread that uses the object.
    QByteArray m_glyphTable;
    int m_glyphWidth = 0;
    int m_glyphHeight = 0;
    bool m_changed = false;
};

#endif // COMMZINT_H
