#include "message/DecodedPictures.h"

#include "message/KeptByKey.h"

#include <QHash>
#include <QPair>
#include <QVector>

namespace {

using Key = QPair<int, QString>;
using Store = KeptByKey<Key, DecodedPictures::Decoded>;

// A string's block: its head and capacity, the terminating zero included.
// The shared empty and null strings own none.
qint64 stringBytes(const QString &text)
{
    if (text.isEmpty())
        return 0;
    return Store::allocated(qint64(sizeof(QArrayData)) + 2 * (qint64(qMax(text.size(), text.capacity())) + 1));
}

// Qt 5.15's image head (QImageData, 152 bytes on a 64-bit system, a block
// of its own), the pixels' block and the colour table's; a null image owns
// none.
constexpr qint64 kImageHeadBytes = 152;

qint64 imageBytes(const QImage &image)
{
    if (image.isNull())
        return 0;
    const QVector<QRgb> table = image.colorTable();
    const qint64 tableBytes = table.capacity() > 0
        ? Store::allocated(qint64(sizeof(QArrayData)) + qint64(sizeof(QRgb)) * table.capacity())
        : 0;
    return Store::allocated(kImageHeadBytes) + Store::allocated(image.sizeInBytes()) + tableBytes;
}

Store &store()
{
    static Store kept(DecodedPictures::MaxBytes, DecodedPictures::MaxEntryBytes);
    return kept;
}

} // namespace

DecodedPictures::Decoded DecodedPictures::decoded(Kind kind, const QString &text,
                                                  const std::function<Decoded(const QString &)> &decode)
{
    const Key key(int(kind), text);
    Decoded result;
    if (store().find(key, &result))
        return result;
    result = decode(text);
    Decoded kept = result;
    // The text written is mostly the text read (the program wrote it): then
    // it is kept as the one string.
    const bool writtenIsRead = !kept.written.isNull() && kept.written == text;
    if (writtenIsRead)
        kept.written = text;
    store().keep(key, kept,
                 stringBytes(text) + (writtenIsRead ? 0 : stringBytes(kept.written)) + imageBytes(kept.image));
    return result;
}

qint64 DecodedPictures::keptBytes()
{
    return store().bytes();
}

int DecodedPictures::keptCount()
{
    return store().count();
}

void DecodedPictures::clear()
{
    store().clear();
}
