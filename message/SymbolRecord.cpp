/*
 * Wraps the barcode library's record with the printer's own fields and drives encoding and
 * drawing. create() builds a record, and symbolSetSymbology() maps the numbers 201-204 to a
 * library symbology plus a variant. symbolEncodeAndBuffer() drops any old bitmap, encodes in a
 * forced Code 128 set or through the library, then hands off to symbolBuffer(). symbolBuffer()
 * checks the rotation and dotted options before running the mono raster. Failures are worded into
 * the record's errtxt by symbolSetError().
 */
#include "message/SymbolRecord.h"

#include "message/Code128Forced.h"
#include "message/MonoRaster.h"

#include <cstdio>
#include <new>

// The library record is made first; if the nothrow allocation of ours fails, the deleter frees it
// and null is returned.
std::unique_ptr<SymbolRecord> SymbolRecord::create()
{
    ZintSymbolPtr zint(ZBarcode_Create());
    if (!zint)
        return nullptr;
    std::unique_ptr<SymbolRecord> rec(new (std::nothrow) SymbolRecord);
    if (rec)
        rec->zint = std::move(zint);
    return rec;
}

bool SymbolRecord::moduleIsSet(int row, int column) const
{
    // Rows come from the array's first dimension and columns are bytes per row times 8. For
    // example, column 10 reads bit 2 of byte 1.
    constexpr int rowCount = int(sizeof zint->encoded_data / sizeof zint->encoded_data[0]);
    constexpr int columnCount = int(sizeof zint->encoded_data[0]) * 8;
    if (row < 0 || row >= rowCount || column < 0 || column >= columnCount)
        return false;
    return (zint->encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

void SymbolRecord::releaseBitmap()
{
    bitmap.reset();
    bitmapWidth = 0;
    bitmapHeight = 0;
}

void symbolSetSymbology(SymbolRecord &rec, int symbology)
{
    switch (symbology) {
    case SymbolVariant::Ean13Plain:
        rec.zint->symbology = BARCODE_EANX;
        rec.variant = symbology;
        break;
    case SymbolVariant::Code128A:
    case SymbolVariant::Code128B:
    case SymbolVariant::Code128C:
        rec.zint->symbology = BARCODE_CODE128;
        rec.variant = symbology;
        break;
    default:
        // A number passed straight through clears the variant, so a later encode does not force a
        // code set.
        rec.zint->symbology = symbology;
        rec.variant = SymbolVariant::None;
        break;
    }
}

bool symbolIsOffered2D(int librarySymbology)
{
    switch (librarySymbology) {
    case BARCODE_PDF417:
    case BARCODE_PDF417COMP:
    case BARCODE_QRCODE:
    case BARCODE_DATAMATRIX:
    case BARCODE_MICROPDF417:
    case BARCODE_MICROQR:
        return true;
    default:
        return false;
    }
}

int symbolSetError(zint_symbol &symbol, int result, const char *message)
{
    // snprintf truncates to errtxt's size; codes at or above ZINT_ERROR get "Error ".
    std::snprintf(symbol.errtxt, sizeof symbol.errtxt, "%s%s",
                  result >= ZINT_ERROR ? "Error " : "Warning ", message);
    return result;
}

int symbolBuffer(SymbolRecord &rec, int rotateAngle)
{
    // A failed drawing must not leave the picture of an earlier encoding.
    rec.releaseBitmap();
    if (rotateAngle != 0 && rotateAngle != 90 && rotateAngle != 180 && rotateAngle != 270)
        return symbolSetError(*rec.zint, ZINT_ERROR_INVALID_OPTION, "228: Invalid rotation angle");
    if ((rec.zint->output_options & BARCODE_DOTTY_MODE) && !ZBarcode_Cap(rec.zint->symbology, ZINT_CAP_DOTTY))
        return symbolSetError(*rec.zint, ZINT_ERROR_INVALID_OPTION,
                              "237: Selected symbology cannot be rendered as dots");
    return plot_mono_raster(rec, rotateAngle);
}

int symbolEncodeAndBuffer(SymbolRecord &rec, const unsigned char *source, int length, int rotateAngle)
{
    rec.releaseBitmap();
    // Both conditions are needed: a symbology changed directly on zint after symbolSetSymbology
    // makes the variant ignored.
    const bool forcedSet = rec.zint->symbology == BARCODE_CODE128
            && (rec.variant == SymbolVariant::Code128A || rec.variant == SymbolVariant::Code128B
                || rec.variant == SymbolVariant::Code128C);
    const int encoded = forcedSet ? code128EncodeForced(*rec.zint, rec.variant, source, length)
                                  : ZBarcode_Encode(rec.zint.get(), source, length);
    if (encoded >= ZINT_ERROR)
        return encoded;
    const int drawn = symbolBuffer(rec, rotateAngle);
    // A drawing error wins; otherwise the encode's warning survives, e.g. encoded 2 and drawn 0
    // returns 2.
    return drawn != 0 ? drawn : encoded;
}

void symbolPrintBuildTime()
{
    std::printf("build time: %s %s\n", __DATE__, __TIME__);
}

void symbolPrintVersion()
{
    std::printf("barcode version: %f\n", 2.0);
}
