#ifndef COMPICTUREMODULE_H
#define COMPICTUREMODULE_H

#include "message/ComParentModule.h"
#include "message/PictureFile.h"

#include <QByteArray>

// The picture element (mtype 3): a black-and-white picture printed one pixel
// per dot. The picture is reduced to one bit per pixel when loaded and kept
// unchanged as the source; the shown image is derived from it by scaling to
// sWidth x sHeight dots, optional inversion and rotation, so repeated edits
// never degrade it. The message file carries the source pixels themselves in
// "img", so a message does not depend on the picture file afterwards.
//
// "img" is "Zlib64:" + Base64 (standard alphabet, padded) of the qCompress
// form (4-byte big-endian length, then a zlib stream) of the packed picture:
//   offset 0, 2 bytes: width w, unsigned big-endian
//   offset 2, 2 bytes: height h, unsigned big-endian
//   offset 4, (w * h + 8) / 8 bytes: the pixels row by row from the top left,
//            eight to a byte, pixel k = y * w + x in bit 7 - k % 8 of byte
//            4 + k / 8; 1 black, 0 white; the bits after the last pixel are 0.
// A picture is at most MaxPixels pixels, whether loaded from a file or read
// from "img"; "img" data that claims more is refused before it is inflated.
// Its sides are at most MaxSide pixels, all "img" can hold: a file of a
// picture wider or taller is refused as it is loaded (a picture of 128,004
// x 1 is within MaxPixels, and its "img" would be empty).
class ComPictureModule : public ComParentModule
{
    Q_OBJECT
public:
    explicit ComPictureModule(QObject *parent = nullptr);

    QString name() const override { return QStringLiteral("PictureModule"); }
    // The base's members, "img" (only when there is a picture), "scale",
    // "fileName", "inverse", "sWidth" and "sHeight", whatever `all` says.
    QJsonObject toJson(bool all) override;
    // The base's members, the picture from "img" (an absent "img" removes the
    // picture; damaged or oversized data keeps the previous one; a text
    // read before gives its picture again, undecoded: DecodedPictures), then
    // "scale" (refused unless setScale() would accept it), "fileName",
    // "inverse", "sWidth", "sHeight", then rebuild().
    // True when one of those members changed; new pixels alone do not count.
    bool fromJson(const QJsonObject &obj) override;
    ModuleType mtype() const override { return PictureType; }
    // width and height = the size of the shown image (0 x 0 without one).
    void updateSize() override;
    // A copy of the shown image; null when there is no picture, or when the
    // shown picture, turned by direc, would be larger than ElementLimits allows.
    // The picture is sampled to its shown size; one that sampling would
    // show without any of its black (a thin picture scaled down) is drawn
    // with each dot black where any pixel of its area is (AreaInk).
    // Drawn at the first call after the picture or a setting changed, and
    // kept: the element is measured without drawing it (a message is
    // measured before it is taken, and a picture turned askew is ten
    // million dots to draw).
    QImage image() const override;
    bool drawable() const override;
    QString contentText() const override { return QString(); }

    // Loads a picture file and reduces it to one bit per pixel in
    // Format_MonoLSB. The file is judged first (PictureFile, with the
    // formats the picture panel offers: PNG, BMP and JPEG, told by the
    // file's first bytes) and decoded without its metadata: false, changing
    // nothing (picture, size, fileName and the changed flag stay), when it
    // is refused there, or cannot be read as a picture, or has more than
    // MaxPixels pixels, or a side of more than MaxSide pixels (judged by
    // the size its head announces, and again once decoded). For the last,
    // *refusal (may be null) says why in the operator's words (sidesFit());
    // it is left empty for every other refusal. sWidth and sHeight follow
    // the picture times scale.
    bool load(const QString &path, QString *refusal = nullptr);
    // Whether a picture of pixels has no side over MaxSide, all that "img"
    // holds; false with the reason in *reason (may be null), naming its
    // size and that limit.
    static bool sidesFit(const QSize &pixels, QString *reason);
    // Whether toJson() writes the picture the element holds: true without
    // one, false for a picture "img" cannot hold (sidesFit()), which no way
    // in takes, with the reason in *reason (may be null).
    bool pictureWritten(QString *reason) const;

    float scale() const { return m_scale; }           // "scale", 1.0 = one picture pixel per dot
    QString fileName() const { return m_fileName; }   // "fileName", without its directory
    bool inverse() const { return m_inverse; }        // "inverse", black and white exchanged
    int sWidth() const { return m_sWidth; }           // "sWidth", shown width before rotation, dots
    int sHeight() const { return m_sHeight; }         // "sHeight", shown height before rotation, dots
    // The picture as loaded or read, one bit per pixel; null without one.
    QImage sourceImage() const { return m_sourceImage; }

    // Accepted only for MinScale < s < MaxScale (scaleFits) and a change of
    // more than 0.001; sets sWidth and sHeight from the picture's own size times s.
    void setScale(float s);
    static bool scaleFits(double s);
    // The shown sides of a picture of pixels scaled to fit somewhere at
    // scale: its longer side the whole dots of that side times scale (as
    // setScale() makes it), its shorter side the nearest whole dot to the
    // picture's shape at that length, and neither under one dot. Cut as
    // setScale() cuts each side, a thin picture loses its shape (6 x 1024
    // at 0.29 would be 1 x 296 where its shape is 1.7 x 296) or every dot
    // of a side (1 x 400 at 0.99, 0 x 396), and is then drawn as nothing.
    // An empty size for a picture of no pixels.
    static QSize sidesKeepingShape(const QSize &pixels, float scale);
    // Whether the element holds a picture that its shown size draws as
    // nothing: a side of sWidth x sHeight under one dot.
    bool shownAtNoDots() const;
    // Ignored without a picture or for the current value. The two sides are
    // independent: the aspect ratio is not kept.
    void setSWidth(int w);
    void setSHeight(int h);
    void setInverse(bool inverse);
    // Takes the place of ComParentModule::setDirec for pictures: the shown
    // image is rebuilt from the source at the new angle.
    void setDirec(int direc);
    // Recomputes the shown size from the source, then the size, and drops
    // the shown image (image() draws it again). A shown size beyond
    // MaxShownPixels is taken from the picture and its scale.
    void rebuild();

    // The packed form above into out. A side over 65535 pixels packs to
    // nothing (out empty, false).
    static bool packImage(const QImage &image, QByteArray &out);
    // A Format_Mono picture from the packed form; false (image untouched)
    // unless the data holds at least 4 bytes, its size matches the w and h
    // in its head exactly and w * h is at most MaxPixels.
    static bool unpackImage(const QByteArray &data, QImage &image);
    // The text of "img" for a picture, and back. decodeImg is false, image
    // untouched, for damaged or oversized data; the part up to and including
    // the first ":" is dropped unchecked (all of the text is Base64 without one).
    static QString encodeImg(const QImage &image);
    static bool decodeImg(const QString &text, QImage &image);

    static constexpr qint64 MaxPixels = PictureFile::MaxPixels; // 1280 x 960
    // A side of a picture, in pixels: "img" holds each in two bytes.
    static constexpr int MaxSide = 0xFFFF;
    // Largest packed picture: (MaxPixels + 8) / 8 + 4 bytes.
    static constexpr qint64 MaxPackedBytes = (MaxPixels + 8) / 8 + 4;
    // Longest "img" text of a picture: "Zlib64:" and the Base64 of the
    // largest packed picture as qCompress() holds it, its length in 4
    // bytes before the zlib stream, which zlib never makes longer than its
    // compressBound() (stored blocks included).
    static constexpr qint64 MaxImgTextLength =
        7
        + (4 + MaxPackedBytes + (MaxPackedBytes >> 12) + (MaxPackedBytes >> 14) + (MaxPackedBytes >> 25) + 13 + 2) / 3
              * 4;
    // Largest shown picture: the largest picture at the largest scale.
    static constexpr qint64 MaxShownPixels = 4 * MaxPixels + MaxPixels / 100;
    static constexpr float MinScale = 0.19f; // exclusive
    static constexpr float MaxScale = 2.001f; // exclusive

private:
    Q_DISABLE_COPY(ComPictureModule)
    // Tests put in a picture that no way in takes, to reach the guards
    // behind them.
    friend class UnjudgedPicture;

    void setSource(const QImage &image);
    void scaleFromSource();
    // The shown image before its turn: the picture scaled to sWidth x
    // sHeight, its colours exchanged when inverse is set.
    QImage shownUpright() const;

    QImage m_sourceImage; // "img"
    QString m_imgText;    // "img" as last written; null until then and after each new picture
    bool m_shows = false;              // whether the picture is shown (rebuild())
    QSize m_shownSize {0, 0};          // the shown image's size, turned
    int m_shownDirec = 0;              // the turn it is shown at
    mutable QImage m_shownImage;       // drawn by image(); null until then
    float m_scale = 1.0f;
    QString m_fileName;
    bool m_inverse = false;
    int m_sWidth = 0;
    int m_sHeight = 0;
};

#endif // COMPICTUREMODULE_H
