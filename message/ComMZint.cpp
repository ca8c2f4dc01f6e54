#include "message/ComMZint.h"

#include "message/AreaInk.h"
#include "message/Base64Text.h"
#include "message/CanvasPool.h"
#include "message/CleanImage.h"
#include "message/ComBitmap.h"
#include "message/ComBitmapFonts.h"
#include "message/DecodedPictures.h"
#include "message/ElementLimits.h"
#include "message/MessageLimits.h"
#include "message/PictureFile.h"
#include "message/SymbolRecord.h"
#include "model/RecordFields.h"
#include "model/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImageReader>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <mutex>

namespace {

// The glyph set is drawn upright and unspaced: the raster turns the whole
// symbol and spaces the glyphs itself.
constexpr int kFontRotate = 0;
constexpr int kFontLetterSpace = 0;
constexpr int kGlyphCount = ComBitmapFonts::LastCode - ComBitmapFonts::FirstCode + 1;

// Symbologies drawn without a human-readable line: the stacked Code 16K and
// Code 49 and the 2-D codes.
bool drawsNoText(int librarySymbology)
{
    return librarySymbology == BARCODE_CODE16K || librarySymbology == BARCODE_CODE49
        || symbolIsOffered2D(librarySymbology);
}

bool readSetting(const QJsonValue &v, int &field) { return ComParentJson::assignInt(v, field); }
bool readSetting(const QJsonValue &v, bool &field) { return ComParentJson::assignBool(v, field); }
bool readSetting(const QJsonValue &v, float &field) { return ComParentJson::assignFloat(v, field); }
bool readSetting(const QJsonValue &v, QString &field) { return ComParentJson::assignString(v, field); }

// A packed glyph table with its cell size; empty and 0 x 0 for no font.
struct GlyphTable
{
    QByteArray bytes;
    int width = 0;
    int height = 0;
};

GlyphTable drawGlyphTable(const QString &family, int fontsize)
{
    GlyphTable table;
    // No text font: the raster gets no table, so none is drawn.
    if (fontsize <= 0)
        return table;

    const ComBitmapFonts fonts(family, kFontRotate, fontsize, kFontLetterSpace);
    const int width = fonts.glyphWidth();
    const int height = fonts.glyphHeight();
    const int stride = (width + 7) / 8;
    const qint64 glyphBytes = qint64(height) * stride;
    const qint64 size = kGlyphCount * glyphBytes + 1;
    if (width <= 0 || height <= 0 || size > std::numeric_limits<int>::max())
        return table;
    table.width = width;
    table.height = height;
    table.bytes = QByteArray(int(size), '\0');

    // The table ends at the first glyph that was not drawn; glyphs after it
    // stay blank. A blank glyph that was drawn (the space) is a glyph.
    uchar *bytes = reinterpret_cast<uchar *>(table.bytes.data());
    for (int code = ComBitmapFonts::FirstCode; code <= ComBitmapFonts::LastCode; ++code) {
        const ComBitmap *g = fonts.glyph(QChar(code));
        if (!g || g->width() <= 0 || g->height() <= 0 || !g->data())
            break;
        uchar *out = bytes + (code - ComBitmapFonts::FirstCode) * glyphBytes;
        const int rows = std::min(g->height(), height);
        const int columns = std::min(g->width(), width);
        // Eight pixels (bytes of 0 or 1) to a byte at a time: the set of
        // the largest font has tens of millions of pixels.
        for (int y = 0; y < rows; ++y) {
            const uchar *in = g->data() + qsizetype(y) * g->width();
            uchar *row = out + y * stride;
            int x = 0;
            for (; x + 8 <= columns; x += 8) {
                uint byte = 0;
                for (int bit = 0; bit < 8; ++bit)
                    byte = byte << 1 | in[x + bit];
                row[x >> 3] = static_cast<uchar>(byte);
            }
            for (; x < columns; ++x)
                row[x >> 3] |= static_cast<uchar>(in[x] << (7 - (x & 7)));
        }
    }
    return table;
}

// The tables of the fonts drawn so far, and what guards them: a std::mutex
// rather than a QMutex, whose locking happens in Qt's own code where the
// thread sanitizer the threads' tests run under cannot see it.
struct GlyphTableCache
{
    std::mutex mutex;
    QHash<QPair<QString, int>, GlyphTable> tables;
    qint64 bytes = 0;
    // Counts the times the cache was emptied: a table drawn across one is
    // not kept, as it may have been drawn with a font that went.
    quint64 generation = 0;

    void clear()
    {
        tables.clear();
        bytes = 0;
        ++generation;
    }
};

// The table of a font, drawn once. Drawing it is most of the cost of
// building a barcode, and the barcodes of a message mostly share one font:
// a message of hundreds of barcodes, from a file or a printer reply, drew it
// hundreds of times. Emptied when the fonts the application can use change
// (a family may then be drawn by another font), and when it holds more
// fonts or bytes than a message may use. A message is made twice (measured,
// then built): a table dropped in between was drawn twice. Any thread (the
// render service encodes on a thread of its own): a table is drawn outside
// the lock, so that a large one drawn on one thread holds no other.
GlyphTable glyphTableFor(const QString &family, int fontsize)
{
    // Every barcode of a message a font of its own, and the encoder's own.
    constexpr int MaxFonts = MessageLimits::MaxElements + 1;
    // The tables of all a message's glyph sets (one bit a dot), twice over.
    constexpr qint64 MaxBytes = MessageLimits::MaxImagePixels / 8 * 2;
    static GlyphTableCache cache;
    const QPair<QString, int> font(family, fontsize);
    quint64 generation = 0;
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        static const bool watching = [] {
            auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
            if (app)
                QObject::connect(app, &QGuiApplication::fontDatabaseChanged, app, [] {
                    std::lock_guard<std::mutex> clearing(cache.mutex);
                    cache.clear();
                });
            return app != nullptr;
        }();
        Q_UNUSED(watching)
        auto it = cache.tables.constFind(font);
        if (it != cache.tables.constEnd())
            return *it;
        generation = cache.generation;
    }
    const GlyphTable table = drawGlyphTable(family, fontsize);
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (cache.generation != generation)
        return table;
    // Drawn by another thread meanwhile: that one is kept.
    auto it = cache.tables.constFind(font);
    if (it != cache.tables.constEnd())
        return *it;
    if (cache.tables.size() >= MaxFonts || cache.bytes + table.bytes.size() > MaxBytes)
        cache.clear();
    cache.bytes += table.bytes.size();
    return *cache.tables.insert(font, table);
}

const QLatin1String kLogoImageKey("logo_image");
const QLatin1String kFontsizeKey("fontsize");

bool logoSizeFits(const QSize &size)
{
    return size.width() <= ElementLimits::MaxLogoSide && size.height() <= ElementLimits::MaxLogoSide;
}

// The picture of reader, or a null image when it cannot be read or is larger
// than a logo can be (its size then in *tooLarge). A size the file announces
// is checked before decoding: a few bytes can claim a picture of gigabytes.
// toJson() writes the logo's rows as they are: read clean, so that no byte
// of them is left from the heap (a short file's missing rows, the padding of
// each row).
QImage readLogo(QImageReader &reader, QSize *tooLarge = nullptr)
{
    const QSize announced = reader.size();
    if (announced.isValid() && !logoSizeFits(announced)) {
        if (tooLarge)
            *tooLarge = announced;
        return QImage();
    }
    QImage logo;
    CleanImage::read(reader, &logo);
    if (logoSizeFits(logo.size()))
        return logo;
    if (tooLarge)
        *tooLarge = logo.size();
    return QImage();
}

// Why the logo file at path, there but refused by file's verdict or by
// readLogo() (a picture of size, invalid when not known), cannot be a logo:
// in the operator's words, naming the file and the bound it passes.
QString logoRefusal(const QString &path, PictureFile::Verdict verdict, const QSize &size)
{
    const QString name = QFileInfo(path).fileName();
    const int side = ElementLimits::MaxLogoSide;
    switch (verdict) {
    case PictureFile::Verdict::Read:
        if (size.isValid())
            return ComMZint::tr("logo图片过大，未采用：%1（%2×%3像素，至多%4×%4像素）")
                .arg(name)
                .arg(size.width())
                .arg(size.height())
                .arg(side);
        break;
    case PictureFile::Verdict::TooLarge:
        return ComMZint::tr("logo图片过大，未采用：%1（至多%2×%2像素）").arg(name).arg(side);
    case PictureFile::Verdict::TooManyBytes:
        return ComMZint::tr("logo文件过大，未采用：%1（至多%2MB）").arg(name).arg(PictureFile::MaxBytes / (1024 * 1024));
    case PictureFile::Verdict::WrongFormat:
    case PictureFile::Verdict::TooManyImages:
        return ComMZint::tr("logo不是可用的图片，未采用：%1（PNG、BMP或JPEG）").arg(name);
    case PictureFile::Verdict::Unreadable:
    case PictureFile::Verdict::Damaged:
    case PictureFile::Verdict::TooMuchData:
        break;
    }
    return ComMZint::tr("logo图片已损坏，未采用：%1").arg(name);
}

// Our text for a result code of the installed library (2.11: warnings 2 to
// 4, errors 5 to 14); null for a code it does not have.
QString resultCodeText(int result)
{
    switch (result) {
    case ZINT_WARN_INVALID_OPTION: return ComMZint::tr("设置无效，已改用可用的值");
    case ZINT_WARN_USES_ECI: return ComMZint::tr("已自动加入 ECI 字符集标记");
    case ZINT_WARN_NONCOMPLIANT: return ComMZint::tr("条码不完全符合标准");
    case ZINT_ERROR_TOO_LONG: return ComMZint::tr("数据长度不符合此条码类型或所选尺寸");
    case ZINT_ERROR_INVALID_DATA: return ComMZint::tr("数据含有此条码类型不能编码的字符或格式");
    case ZINT_ERROR_INVALID_CHECK: return ComMZint::tr("校验位不正确");
    case ZINT_ERROR_INVALID_OPTION: return ComMZint::tr("条码设置无效");
    case ZINT_ERROR_ENCODING_PROBLEM: return ComMZint::tr("条码生成出错");
    case ZINT_ERROR_FILE_ACCESS: return ComMZint::tr("无法打开输出文件");
    case ZINT_ERROR_MEMORY: return ComMZint::tr("内存不足");
    case ZINT_ERROR_FILE_WRITE: return ComMZint::tr("无法写入输出文件");
    case ZINT_ERROR_USES_ECI: return ComMZint::tr("数据需要 ECI 字符集标记");
    case ZINT_ERROR_NONCOMPLIANT: return ComMZint::tr("条码不符合标准");
    }
    return QString();
}

// Our text for the messages of our own symbol layer that the code's text
// would leave unclear; null for any other number.
QString layerMessageText(int number)
{
    switch (number) {
    case 227: return ComMZint::tr("点阵大小超出范围 (0.01 至 100)");
    case 228: return ComMZint::tr("条码方向无效");
    case 1021: return ComMZint::tr("条码大于最大的版面");
    }
    return QString();
}

} // namespace

QString ComMZint::resultLine(int result, const QString &libraryText, bool withoutData)
{
    static_assert(ZintErrorCode == ZINT_ERROR, "the library's first error code");
    if (result == 0)
        return QString();
    // "Error 561: Input too long ...": the message number is the library's
    // own, kept for whoever reads its documentation.
    static const QRegularExpression numbered(QStringLiteral("^(?:Error|Warning) (\\d+):"));
    const QRegularExpressionMatch match = numbered.match(libraryText);
    const QString number = match.hasMatch() ? match.captured(1) : QString();
    const bool refused = result >= ZINT_ERROR;
    QString text = refused && withoutData ? tr("条码内容为空") : layerMessageText(number.toInt());
    if (text.isNull())
        text = resultCodeText(result);
    if (text.isNull()) {
        // The library's message as it is, after its own "Error "/"Warning ".
        static const QRegularExpression header(QStringLiteral("^(?:Error|Warning) "));
        return (refused ? tr("错误 %1: %2") : tr("警告 %1: %2")).arg(result).arg(QString(libraryText).remove(header));
    }
    QString line = (refused ? tr("错误 %1: %2") : tr("警告 %1: %2")).arg(result).arg(text);
    if (!number.isEmpty())
        line += QStringLiteral(" (%1)").arg(number);
    return line;
}

QString ComMZint::errorLine() const
{
    return resultLine(m_result, m_errorText, m_text.isEmpty());
}

ComMZint::ComMZint(QObject *parent)
    : ComParentJson(parent)
{
    buildGlyphTable();
}

ComMZint::~ComMZint() = default;

// The settings and their JSON keys, in declaration order; toJson() and
// fromJson() both walk this one list.
template <typename F>
void ComMZint::forEachSetting(F &&visit)
{
    visit(QLatin1String("symbol"), m_symbol);
    visit(QLatin1String("text"), m_text);
    visit(QLatin1String("codeHeight"), m_codeHeight);
    visit(QLatin1String("dotsize"), m_dotsize);
    visit(QLatin1String("borderWidth"), m_borderWidth);
    visit(QLatin1String("whitespace"), m_whitespace);
    visit(QLatin1String("inverseColorFlag"), m_inverseColorFlag);
    visit(QLatin1String("hideText"), m_hideText);
    visit(QLatin1String("option_1"), m_option_1);
    visit(QLatin1String("option_2"), m_option_2);
    visit(QLatin1String("option_3"), m_option_3);
    visit(QLatin1String("outputOption"), m_outputOption);
    visit(QLatin1String("pdf417CodeWords"), m_pdf417CodeWords);
    visit(QLatin1String("input_mode"), m_input_mode);
    visit(QLatin1String("dataMatrixFlag"), m_dataMatrixFlag);
    visit(QLatin1String("rotate_angle"), m_rotate_angle);
    visit(QLatin1String("family"), m_family);
    visit(QLatin1String("fontsize"), m_fontsize);
    visit(QLatin1String("stretchType"), m_stretchType);
    visit(QLatin1String("letter_spacing"), m_letter_spacing);
    visit(QLatin1String("letter_alignment"), m_letter_alignment);
    visit(QLatin1String("qrlogo"), m_qrlogo);
    visit(QLatin1String("qrlogo_size"), m_qrlogo_size);
    visit(QLatin1String("qrlogo_draw_background"), m_qrlogo_draw_background);
    visit(QLatin1String("qrlogo_border_size"), m_qrlogo_border_size);
    visit(QLatin1String("qrlogo_file"), m_qrlogo_file);
}

QJsonObject ComMZint::toJson(bool all)
{
    Q_UNUSED(all)
    QJsonObject obj;
    forEachSetting([&obj](QLatin1String key, const auto &field) {
        obj.insert(key, RecordFields::toJsonValue(field));
    });
    if (m_logoImage.isNull())
        return obj;
    // The editor writes every element of the message at each of its steps,
    // and a logo of the largest size is 1.4 MB of Base64, milliseconds to
    // encode as BMP and to copy into an object: each logo is encoded once,
    // and the object written last given again while the settings stay as
    // they were.
    const auto sameSettings = [this, &obj] {
        if (m_written.size() != obj.size() + 1)
            return false;
        for (auto it = obj.constBegin(); it != obj.constEnd(); ++it) {
            if (m_written.value(it.key()) != it.value())
                return false;
        }
        return true;
    };
    QJsonValue logo = m_written.value(kLogoImageKey);
    if (!logo.isUndefined() && sameSettings())
        return m_written;
    if (logo.isUndefined()) {
        QByteArray bmp;
        QBuffer buffer(&bmp);
        buffer.open(QIODevice::WriteOnly);
        if (!m_logoImage.save(&buffer, "BMP"))
            return obj;
        logo = QString::fromLatin1(bmp.toBase64());
    }
    obj.insert(kLogoImageKey, logo);
    m_written = obj;
    return obj;
}

bool ComMZint::fromJson(const QJsonObject &obj)
{
    const QString familyBefore = m_family;
    const int fontsizeBefore = m_fontsize;
    // A font larger than the text pages offer would cost seconds to draw as
    // a glyph set: refused like a mistyped member.
    QJsonObject settings = obj;
    int fontsize = 0;
    if (readInt(obj.value(kFontsizeKey), fontsize) && fontsize > ElementLimits::MaxPixelSize)
        settings.remove(kFontsizeKey);
    bool changed = false;
    forEachSetting([&settings, &changed](QLatin1String key, auto &field) {
        changed = readSetting(settings.value(key), field) || changed;
    });
    QImage logo;
    const QJsonValue logoValue = obj.value(kLogoImageKey);
    const QString logoText = logoValue.toString();
    // Text too long for the largest logo is not even decoded; a text read
    // before gives its logo again (a printer repeats it in every reply).
    if (logoValue.isString() && logoText.size() <= MaxLogoBase64) {
        logo = DecodedPictures::decoded(DecodedPictures::Kind::Logo, logoText, [](const QString &text) {
                   QByteArray bmp;
                   Base64Text::decode(text, 0, Base64Text::Errors::Skip, &bmp);
                   QBuffer buffer(&bmp);
                   buffer.open(QIODevice::ReadOnly);
                   QImageReader reader(&buffer, "BMP");
                   DecodedPictures::Decoded result;
                   result.ok = true;
                   result.image = readLogo(reader);
                   return result;
               }).image;
    }
    setLogo(logo);
    // Drawing the glyph set is the costly part of loading a barcode; the
    // table depends on the font settings alone.
    if (m_family != familyBefore || m_fontsize != fontsizeBefore)
        buildGlyphTable();
    return changed;
}

void ComMZint::buildGlyphTable()
{
    const GlyphTable table = glyphTableFor(m_family, m_fontsize);
    m_glyphTable = table.bytes;
    m_glyphWidth = table.width;
    m_glyphHeight = table.height;
}

void ComMZint::configureRecord(SymbolRecord &rec) const
{
    symbolSetSymbology(rec, m_symbol);
    zint_symbol &z = *rec.zint;
    z.height = static_cast<float>(m_codeHeight);
    rec.moduleScale = m_dotsize;
    z.border_width = m_borderWidth;
    z.whitespace_width = m_whitespace;
    z.output_options = m_outputOption;
    z.input_mode = m_input_mode;
    z.option_1 = m_option_1;
    z.option_2 = m_option_2;
    switch (m_symbol) {
    case BARCODE_PDF417:
    case BARCODE_PDF417COMP:
    case BARCODE_MICROPDF417:
        // The library takes option 3 as a row count for PDF417 and refuses it
        // for MicroPDF417, so the stored code word count is not handed over.
        z.option_3 = 0;
        break;
    case BARCODE_DATAMATRIX:
        // Square sizes only while the size is automatic; rectangular (DMRE)
        // sizes too once a size is chosen.
        z.option_3 = m_option_2 != 0 ? DM_DMRE : DM_SQUARE;
        break;
    default:
        z.option_3 = m_option_3;
        break;
    }
    z.show_hrt = m_hideText ? 0 : 1;

    if (m_fontsize > 0 && !m_glyphTable.isEmpty() && !drawsNoText(z.symbology)) {
        rec.glyphWidth = m_glyphWidth;
        rec.glyphHeight = m_glyphHeight;
        rec.glyphData = reinterpret_cast<const unsigned char *>(m_glyphTable.constData());
    } else {
        rec.glyphWidth = 0;
        rec.glyphHeight = 0;
        rec.glyphData = nullptr;
    }
    rec.stretch = m_stretchType;
    rec.invert = m_inverseColorFlag ? 1 : 0;
    rec.letterSpacing = m_letter_spacing;
    rec.alignment = m_letter_alignment;
}

int ComMZint::encode()
{
    const QByteArray data = m_text.toUtf8();
    int result = 0;
    // No lock: the record is this object's own (see the header).
    m_record.reset();
    m_errorText.clear();
    m_record = SymbolRecord::create();
    if (!m_record) {
        result = ZINT_ERROR_MEMORY;
        m_errorText = QStringLiteral("Error Insufficient memory for symbol record");
    } else {
        configureRecord(*m_record);
        result = symbolEncodeAndBuffer(*m_record, reinterpret_cast<const unsigned char *>(data.constData()),
                                       data.size(), m_rotate_angle);
        m_errorText = QString::fromUtf8(m_record->zint->errtxt);
    }
    m_result = result;
    if (result < ZINT_ERROR)
        paintLogo();
    return result;
}

void ComMZint::paintLogo()
{
    if (!m_record || m_record->zint->symbology != BARCODE_QRCODE || m_qrlogo == 0)
        return;
    SymbolRecord &rec = *m_record;
    const int d = rec.bitmapWidth;
    const int rows = rec.bitmapHeight;
    if (!rec.bitmap || d <= 0 || rows <= 0 || m_logoImage.width() <= 0 || m_logoImage.height() <= 0)
        return;
    const unsigned char ink = rec.invert == 1 ? 0 : 1;
    const unsigned char ground = rec.invert == 1 ? 1 : 0;
    // Fractions of the symbol width; a stored value outside 0..1 is taken at
    // the nearest end so that every position stays a small integer.
    const double s = std::clamp(static_cast<double>(m_qrlogo_size), 0.0, 1.0);
    const double b = std::clamp(static_cast<double>(m_qrlogo_border_size), 0.0, 1.0);
    unsigned char *pixels = rec.bitmap.get();

    if (m_qrlogo_draw_background != 0) {
        const int lo = static_cast<int>((1.0 - s - 2.0 * b) * d * 0.5);
        const int hi = static_cast<int>((s + 2.0 * b) * d) + lo;
        for (int r = std::max(lo + 1, 0); r < std::min(hi, rows); ++r) {
            for (int c = std::max(lo + 1, 0); c < std::min(hi, d); ++c)
                pixels[r * d + c] = ground;
        }
    }

    const int n = static_cast<int>(d * s);
    if (n <= 0)
        return;
    const int o = static_cast<int>(d * (1.0 - s) * 0.5);
    const QImage logo = m_logoImage.scaled(n, n, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const auto dark = [](QRgb p) { return qRed(p) + qGreen(p) + qBlue(p) < 384; };
    const int firstRow = std::max(o, 0);
    const int lastRow = std::min(o + n, rows);
    const int firstColumn = std::max(o, 0);
    const int lastColumn = std::min(o + n, d);
    bool inked = false;
    for (int r = firstRow; r < lastRow; ++r) {
        for (int c = firstColumn; c < lastColumn; ++c) {
            const bool isInk = dark(logo.pixel(c - o, r - o));
            pixels[r * d + c] = isInk ? ink : ground;
            inked = inked || isInk;
        }
    }
    if (inked)
        return;
    // Smoothed down to a few dozen dots, the thin lines of a logo (an
    // outline, a line drawing) turn light grey, and the logo would show as
    // a blank square. Painted again with each dot dark where any pixel of
    // the logo it covers is (a logo without dark pixels stays blank).
    AreaInk::scale(
        m_logoImage.size(),
        [this, &dark](int y, uchar *row) {
            for (int x = 0; x < m_logoImage.width(); ++x)
                row[x] = dark(m_logoImage.pixel(x, y)) ? 1 : 0;
        },
        QSize(n, n),
        [&](int y, const uchar *row) {
            const int r = o + y;
            if (r < firstRow || r >= lastRow)
                return;
            for (int c = firstColumn; c < lastColumn; ++c)
                pixels[r * d + c] = row[c - o] ? ink : ground;
        });
}

int ComMZint::render()
{
    const int result = encode();
    m_image = QImage();
    if (result >= ZINT_ERROR || !m_record || !m_record->bitmap)
        return result;
    const int w = m_record->bitmapWidth;
    const int h = m_record->bitmapHeight;
    // Memory kept from images gone before where it fits (a message of a
    // hundred large codes draws as many dots as three of the largest
    // sheets, and fresh memory costs more than drawing in it).
    QImage img = CanvasPool::image(QSize(w, h), QImage::Format_Grayscale8);
    if (img.isNull())
        return result;
    const unsigned char *bitmap = m_record->bitmap.get();
    for (int y = 0; y < h; ++y) {
        uchar *line = img.scanLine(y);
        const unsigned char *row = bitmap + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x)
            line[x] = row[x] ? 0 : 255;
    }
    // The image holds the symbol now: the record's bitmap goes, so that
    // the next code's raster takes its memory again.
    m_record->bitmap.reset();
    // saveImage() writes the rows whole.
    CleanImage::clearPadding(img);
    m_image = img;
    return result;
}

int ComMZint::bitmapWidth() const
{
    return m_record ? m_record->bitmapWidth : 0;
}

int ComMZint::bitmapHeight() const
{
    return m_record ? m_record->bitmapHeight : 0;
}

bool ComMZint::saveImage(const QString &path) const
{
    // Encoded first, then written whole: a full disk leaves an older file as it was.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    return buffer.open(QIODevice::WriteOnly) && m_image.save(&buffer, format.constData())
           && WholeFile::write(path, bytes);
}

template <typename T>
bool ComMZint::setField(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    m_changed = true;
    return true;
}

void ComMZint::setSymbol(int symbol)
{
    if (!setField(m_symbol, symbol))
        return;
    m_option_2 = 0;
    m_option_1 = symbol == BARCODE_QRCODE ? 4 : -1;
}

void ComMZint::setText(const QString &text)
{
    m_text = text;
}

void ComMZint::setCodeHeight(int codeHeight)
{
    setField(m_codeHeight, codeHeight);
}

void ComMZint::setDotsize(float dotsize)
{
    const int tenths = static_cast<int>(dotsize * 10 + 0.5f);
    if (tenths == static_cast<int>(m_dotsize * 10 + 0.5f))
        return;
    m_dotsize = static_cast<float>(tenths) / 10;
    m_changed = true;
}

void ComMZint::setBorderWidth(int borderWidth)
{
    setField(m_borderWidth, borderWidth < 0 || borderWidth > 16 ? 0 : borderWidth);
}

void ComMZint::setWhitespace(int whitespace)
{
    setField(m_whitespace, whitespace);
}

void ComMZint::setInverseColorFlag(bool on)
{
    setField(m_inverseColorFlag, on);
}

void ComMZint::setHideText(bool on)
{
    setField(m_hideText, on);
}

void ComMZint::setOption_1(int option)
{
    if (setField(m_option_1, option))
        updateLogoSize();
}

void ComMZint::setOption_2(int option)
{
    setField(m_option_2, option);
}

void ComMZint::setOption_3(int option)
{
    setField(m_option_3, option);
}

void ComMZint::setOutputOption(int options)
{
    setField(m_outputOption, options);
}

void ComMZint::setPdf417CodeWords(int codeWords)
{
    setField(m_pdf417CodeWords, codeWords);
}

void ComMZint::setInput_mode(int mode)
{
    setField(m_input_mode, mode);
}

void ComMZint::setDataMatrixFlag(int flag)
{
    m_dataMatrixFlag = flag;
}

void ComMZint::setRotate_angle(int angle)
{
    setField(m_rotate_angle, angle);
}

void ComMZint::setFamily(const QString &family)
{
    if (setField(m_family, family))
        buildGlyphTable();
}

void ComMZint::setFontsize(int fontsize)
{
    if (fontsize <= ElementLimits::MaxPixelSize && setField(m_fontsize, fontsize))
        buildGlyphTable();
}

void ComMZint::setStretchType(int type)
{
    setField(m_stretchType, type);
}

void ComMZint::setLetter_spacing(int spacing)
{
    setField(m_letter_spacing, spacing);
}

void ComMZint::setLetter_alignment(int alignment)
{
    setField(m_letter_alignment, alignment);
}

bool ComMZint::setQrlogo_file(const QString &path, QString *reason)
{
    if (path.isEmpty()) {
        // A removed logo is an edit the message must keep.
        if (!m_qrlogo_file.isEmpty())
            m_changed = true;
        m_qrlogo = 0;
        m_qrlogo_file.clear();
        setLogo(QImage());
        return true;
    }
    // Judged before it is decoded: a logo file can be as hostile as a
    // picture element's.
    PictureFile file(PictureFile::ElementFormats, qint64(ElementLimits::MaxLogoSide) * ElementLimits::MaxLogoSide);
    const PictureFile::Verdict verdict = file.read(path);
    QImage logo;
    if (verdict == PictureFile::Verdict::Unreadable) {
        // No file there (the logo list's "空白" names none): a blank logo
        // area. But a logo that came with the message from this path, whose
        // file this computer lacks, is what the message carries, and stays.
        if (path == m_qrlogo_file && !m_logoImage.isNull()) {
            logo = m_logoImage;
        } else {
            logo = QImage(100, 100, QImage::Format_ARGB4444_Premultiplied);
            logo.fill(Qt::white);
        }
    } else {
        QSize tooLarge;
        if (verdict == PictureFile::Verdict::Read)
            logo = readLogo(file.reader(), &tooLarge);
        // A file that is there but can be no logo would otherwise become a
        // blank square nobody asked for: refused, the logo stays as it was.
        if (logo.isNull()) {
            if (reason)
                *reason = logoRefusal(path, verdict, tooLarge);
            return false;
        }
    }
    // A new logo is an edit the message must keep.
    if (path != m_qrlogo_file)
        m_changed = true;
    m_qrlogo_file = path;
    m_qrlogo = 1;
    m_qrlogo_draw_background = 1;
    updateLogoSize();
    setLogo(logo);
    return true;
}

void ComMZint::setLogo(const QImage &logo)
{
    m_logoImage = logo;
    m_written = QJsonObject();
}

void ComMZint::updateLogoSize()
{
    switch (m_option_1) {
    case 1:
        m_qrlogo_size = 0.065f;
        m_qrlogo = 0;
        break;
    case 2:
        m_qrlogo_size = 0.14f;
        m_qrlogo = 0;
        break;
    case 3:
        m_qrlogo_size = 0.215f;
        break;
    case 4:
        m_qrlogo_size = 0.265f;
        break;
    default:
        break;
    }
    m_qrlogo_border_size = m_qrlogo_size / 20;
}
