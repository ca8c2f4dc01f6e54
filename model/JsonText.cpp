#include "model/JsonText.h"

#include "model/FileReason.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QJsonArray>
#include <QJsonObject>

#include <rapidjson/reader.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// Objects with up to this many members are searched member by member; a
// larger one gets a hash index, so no text costs quadratic time.
constexpr size_t LinearSearchLimit = 16;

// What a reason shows of a member name met twice: its first characters.
// A name may be as long as the file; the reason goes into a box and into
// one line of the event log.
constexpr int ShownNameCharacters = 32;
// Bytes of UTF-8 that hold that many characters, or more.
constexpr size_t ShownNameBytes = 4 * ShownNameCharacters;
// The deepest nesting Qt's parser reads: one level more and it refuses the
// text as too deeply nested (QJsonParseError::DeepNesting).
constexpr int QtNestingLimit = 1024;

// SAX handler that stops the reader at the first member name an object
// already has. Name is std::string_view where the names are views into the
// in-situ buffer, in which the reader leaves every decoded string in place
// until it is done, and std::string where the reader's copy of a name lasts
// only as long as the call.
template <typename Name>
class DuplicateNameScreen : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DuplicateNameScreen<Name>>
{
public:
    bool StartObject()
    {
        m_objects.push_back(Object {m_names.size(), nullptr});
        return true;
    }

    bool Key(const char *text, rapidjson::SizeType length, bool)
    {
        const Name name(text, length);
        Object &object = m_objects.back();
        const size_t count = m_names.size() - object.firstName;
        if (count < LinearSearchLimit) {
            for (size_t i = object.firstName; i < m_names.size(); ++i) {
                if (m_names[i] == name)
                    return repeated(text, length);
            }
        } else {
            if (!object.index) {
                object.index = std::make_unique<std::unordered_set<Name>>(
                    m_names.begin() + std::ptrdiff_t(object.firstName), m_names.end());
            }
            if (!object.index->insert(name).second)
                return repeated(text, length);
        }
        m_names.push_back(name);
        return true;
    }

    bool EndObject(rapidjson::SizeType)
    {
        m_names.resize(m_objects.back().firstName);
        m_objects.pop_back();
        return true;
    }

    // The name that stopped the reader, its escapes decoded; null while
    // no name was met twice.
    const std::string *repeatedName() const { return m_repeated ? &*m_repeated : nullptr; }

private:
    // Stops the reader at a name met twice, kept to say which (no longer
    // than a reason shows of it).
    bool repeated(const char *text, rapidjson::SizeType length)
    {
        m_repeated.emplace(text, std::min<size_t>(length, ShownNameBytes));
        return false;
    }

    struct Object
    {
        size_t firstName; // its names are m_names[firstName..]
        std::unique_ptr<std::unordered_set<Name>> index;
    };

    std::vector<Name> m_names; // of every object still open
    std::vector<Object> m_objects;         // innermost last
    std::optional<std::string> m_repeated;
};

const QByteArray Utf8Bom("\xEF\xBB\xBF");

QString translated(const char *text)
{
    return QCoreApplication::translate("JsonText", text);
}

// A fault and the byte where it is, given by its offset from the file's
// first byte (a byte order mark included), told as the ordinal an operator
// counts in ("第 1 字节" is the first byte).
QString faultAt(const QString &what, qint64 offset)
{
    return QCoreApplication::translate("JsonText", "%1 (第 %2 字节)").arg(what).arg(offset + 1);
}

// A member name as a reason shows it: its first ShownNameCharacters
// characters, every control character and line break shown as "?", so the
// reason stays one line, and so is every format character (bidirectional
// overrides, embeddings, isolates and marks, joiners, ...), which would
// otherwise turn the rest of the reason around ("第 105 字节" drawn "501").
QString shownName(const std::string &name)
{
    QString shown = QString::fromUtf8(name.data(), int(name.size()));
    const bool cut = shown.size() > ShownNameCharacters;
    if (cut) {
        // Not between the two halves of a surrogate pair.
        const int keep = shown.at(ShownNameCharacters - 1).isHighSurrogate() ? ShownNameCharacters - 1
                                                                               : ShownNameCharacters;
        shown.truncate(keep);
    }
    for (QChar &c : shown) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char('?');
    }
    return cut ? shown + QStringLiteral("…") : shown;
}

// Where the member name that ends at offset of text (after its closing
// quote, where the reader stops at a name) begins: its opening quote, the
// first quote before the closing one that no backslash escapes.
qint64 nameStart(const QByteArray &text, qint64 offset)
{
    for (qint64 i = std::min<qint64>(offset, text.size()) - 2; i >= 0; --i) {
        if (text.at(int(i)) != '"')
            continue;
        qint64 backslashes = 0;
        while (i - backslashes > 0 && text.at(int(i - backslashes - 1)) == '\\')
            ++backslashes;
        if (backslashes % 2 == 0)
            return i;
    }
    return offset;
}

// Why the screen's reader stopped at offset of text (all of the text read
// so far): a name met twice (repeated, not null), the text ending there, a
// second byte order mark, or what the reader found wrong there.
QString readerFault(rapidjson::ParseErrorCode code, qint64 offset, const QByteArray &text, const std::string *repeated)
{
    if (code == rapidjson::kParseErrorTermination && repeated) {
        return faultAt(QCoreApplication::translate("JsonText", "名称 \"%1\" 在同一对象中出现两次").arg(shownName(*repeated)),
                       nameStart(text, offset));
    }
    if (code == rapidjson::kParseErrorDocumentEmpty)
        return translated(QT_TRANSLATE_NOOP("JsonText", "文件为空"));
    // The reader wanted more where the text ends: a file cut short after
    // its last byte.
    if (offset >= text.size())
        return QCoreApplication::translate("JsonText", "文件不完整: 在第 %1 字节之后中断").arg(text.size());
    if (text.mid(int(offset), Utf8Bom.size()) == Utf8Bom)
        return faultAt(translated(QT_TRANSLATE_NOOP("JsonText", "多余的字节顺序标记 (BOM)")), offset);
    // The reader takes a raw control character in a text for a bad escape,
    // and a zero byte for its end.
    if ((code == rapidjson::kParseErrorStringEscapeInvalid || code == rapidjson::kParseErrorStringMissQuotationMark)
        && uchar(text.at(int(offset))) < 0x20)
        return faultAt(translated(QT_TRANSLATE_NOOP("JsonText", "文本中有控制字符")), offset);
    const char *what = QT_TRANSLATE_NOOP("JsonText", "不是 JSON");
    switch (code) {
    case rapidjson::kParseErrorDocumentRootNotSingular:
        what = QT_TRANSLATE_NOOP("JsonText", "JSON 之后还有内容");
        break;
    case rapidjson::kParseErrorValueInvalid:
        what = QT_TRANSLATE_NOOP("JsonText", "无效的值");
        break;
    case rapidjson::kParseErrorObjectMissName:
        what = QT_TRANSLATE_NOOP("JsonText", "缺少成员名称");
        break;
    case rapidjson::kParseErrorObjectMissColon:
        what = QT_TRANSLATE_NOOP("JsonText", "名称后缺少冒号");
        break;
    case rapidjson::kParseErrorObjectMissCommaOrCurlyBracket:
        what = QT_TRANSLATE_NOOP("JsonText", "对象中缺少逗号或 \"}\"");
        break;
    case rapidjson::kParseErrorArrayMissCommaOrSquareBracket:
        what = QT_TRANSLATE_NOOP("JsonText", "数组中缺少逗号或 \"]\"");
        break;
    case rapidjson::kParseErrorStringUnicodeEscapeInvalidHex:
    case rapidjson::kParseErrorStringUnicodeSurrogateInvalid:
    case rapidjson::kParseErrorStringEscapeInvalid:
        what = QT_TRANSLATE_NOOP("JsonText", "文本中的转义无效");
        break;
    case rapidjson::kParseErrorStringInvalidEncoding:
        what = QT_TRANSLATE_NOOP("JsonText", "文本不是有效的 UTF-8");
        break;
    case rapidjson::kParseErrorNumberTooBig:
        what = QT_TRANSLATE_NOOP("JsonText", "数字过大");
        break;
    case rapidjson::kParseErrorNumberMissFraction:
    case rapidjson::kParseErrorNumberMissExponent:
        what = QT_TRANSLATE_NOOP("JsonText", "数字不完整");
        break;
    default:
        break;
    }
    return faultAt(translated(what), offset);
}

// Where the number that ends before offset of text begins.
qint64 numberStart(const QByteArray &text, qint64 offset)
{
    const auto inNumber = [](char c) {
        return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
    };
    qint64 start = std::min<qint64>(offset, text.size());
    while (start > 0 && inNumber(text.at(int(start - 1))))
        --start;
    return start;
}

// The offset of the byte Qt's parser stood past when it stopped.
qint64 before(int offset)
{
    return std::max(offset - 1, 0);
}

// Why Qt's parser refused text, which the screen passed. Qt's offset is
// where its parser stood: past the bracket or value it refused (one past
// the bracket too deep, past a number it cannot read), but at the first
// byte of a character that is no UTF-8. The fault names the byte itself:
// the bracket, the first byte of the number, the byte that is no UTF-8.
QString qtFault(const QJsonParseError &error, const QByteArray &text)
{
    switch (error.error) {
    case QJsonParseError::NoError:
        return QString();
    case QJsonParseError::DeepNesting:
        return faultAt(QCoreApplication::translate("JsonText", "嵌套过深 (最多 %1 层)").arg(QtNestingLimit),
                       before(error.offset));
    case QJsonParseError::IllegalNumber:
        return faultAt(translated(QT_TRANSLATE_NOOP("JsonText", "数字无法读取 (过大或位数过多)")),
                       numberStart(text, error.offset));
    case QJsonParseError::IllegalUTF8String:
        return faultAt(translated(QT_TRANSLATE_NOOP("JsonText", "文本不是有效的 UTF-8")), error.offset);
    case QJsonParseError::IllegalValue:
    case QJsonParseError::MissingObject:
        return faultAt(translated(QT_TRANSLATE_NOOP("JsonText", "文件不是 JSON 对象或数组")), before(error.offset));
    case QJsonParseError::DocumentTooLarge:
        return faultAt(translated(QT_TRANSLATE_NOOP("JsonText", "文件内容过多")), before(error.offset));
    default:
        return faultAt(translated(QT_TRANSLATE_NOOP("JsonText", "不是 JSON")), before(error.offset));
    }
}

// Reads text with the screen; false, with the offset where reading stopped
// and why (*fault), for a repeated member name or text that is not strict
// JSON.
bool passesScreen(const QByteArray &text, int *stoppedAt, QString *fault)
{
    const int skipped = text.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    // The in-situ reader decodes strings into the buffer and stops at its
    // terminating zero; QByteArray keeps one after its data.
    QByteArray buffer = text.mid(skipped);
    buffer.detach();
    rapidjson::InsituStringStream stream(buffer.data());
    DuplicateNameScreen<std::string_view> screen;
    rapidjson::Reader reader;
    constexpr unsigned Flags =
        rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult result = reader.Parse<Flags>(stream, screen);
    if (!result.IsError())
        return true;
    *stoppedAt = skipped + int(result.Offset());
    if (fault)
        *fault = readerFault(result.Code(), *stoppedAt, text, screen.repeatedName());
    return false;
}

// The text of a device as the reader takes it, read a chunk at a time into
// one buffer that ends up holding the whole text for Qt's parser. The
// reader sees the text end at a limit that the budget moves as the text is
// read, so no more than one byte past a bound is ever read. (A stream of
// rapidjson's concept for a reader that is not in situ.)
class BudgetStream
{
public:
    typedef char Ch;

    // Without a device (in null) text is the whole text, read in place.
    BudgetStream(QIODevice *in, QByteArray &text, qint64 maxBytes)
        : m_in(in)
        , m_text(text)
        , m_maxBytes(std::min<qint64>(maxBytes, std::numeric_limits<int>::max() - 1))
        , m_limit(m_maxBytes)
    {
    }

    // Passes over a UTF-8 byte order mark, as Qt's parser does. Once the
    // limit is set: it reads the first bytes.
    void skipByteOrderMark()
    {
        while (m_text.size() < Utf8Bom.size() && fill()) {
        }
        if (m_text.startsWith(Utf8Bom))
            m_pos = Utf8Bom.size();
    }

    Ch Peek() { return available() ? m_text.constData()[m_pos] : '\0'; }
    Ch Take() { return available() ? m_text.constData()[m_pos++] : '\0'; }
    size_t Tell() const { return size_t(m_pos); }
    Ch *PutBegin() { RAPIDJSON_ASSERT(false); return nullptr; }
    void Put(Ch) { RAPIDJSON_ASSERT(false); }
    void Flush() { RAPIDJSON_ASSERT(false); }
    size_t PutEnd(Ch *) { RAPIDJSON_ASSERT(false); return 0; }

    // The text ends for the reader at offset limit (at most maxBytes).
    void setLimit(qint64 limit) { m_limit = std::min(limit, m_maxBytes); }
    // Whether the reader met the limit with more text behind it.
    bool stopped() const { return m_stopped; }
    bool readFailed() const { return m_readFailed; }
    // errno as the read that failed left it.
    int readCode() const { return m_readCode; }

private:
    bool available()
    {
        if (m_pos >= m_limit) {
            m_stopped = m_stopped || m_pos < m_text.size() || fill();
            return false;
        }
        return m_pos < m_text.size() || fill();
    }

    // Appends the next chunk, no further than one byte past the limit (which
    // shows that there is more); false at the end of the text. The buffer
    // grows as it fills, never reserved for the file's size: a block that
    // large is new memory at every read, each page it reaches mapped
    // afresh (a file of 63 MB refused after its first 3.6 MB took 50 ms so,
    // 8 ms as it is).
    bool fill()
    {
        constexpr qint64 Chunk = 256 * 1024;
        const qint64 room = std::min(m_limit, m_maxBytes) + 1 - m_text.size();
        if (!m_in || room <= 0 || m_readFailed)
            return false;
        const int before = m_text.size();
        m_text.resize(int(before + std::min(Chunk, room)));
        errno = 0;
        const qint64 got = m_in->read(m_text.data() + before, m_text.size() - before);
        m_readCode = errno;
        m_text.resize(before + int(std::max<qint64>(got, 0)));
        m_readFailed = got < 0;
        return got > 0;
    }

    QIODevice *m_in;
    QByteArray &m_text;
    const qint64 m_maxBytes;
    qint64 m_limit;
    qint64 m_pos = 0;
    bool m_stopped = false;
    bool m_readFailed = false;
    int m_readCode = 0;
};

// What made the budget screen stop the reader.
enum class Overrun {
    None,
    Tokens,
    PlainBytes,
    PictureBytes,
};

// The duplicate-name screen with a budget: counts the tokens and the bytes
// the reader takes between two of its calls, and after each call moves the
// stream's limit to where the plain bytes left would end, with room for a
// picture's value when a picture's name came last where an entry holds a
// picture (JsonBudget::entries).
class BudgetScreen : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, BudgetScreen>
{
public:
    // emptied (may be null): the lengths of the pictures written as empty
    // strings, in order (isWrittenWithinBudget()), counted in their place.
    BudgetScreen(const JsonBudget &budget, BudgetStream &stream, const std::vector<qint64> *emptied = nullptr)
        : m_budget(budget)
        , m_stream(stream)
        , m_pictureCounts(size_t(budget.pictures.size()), 0)
        , m_emptied(emptied)
    {
        m_last = qint64(stream.Tell());
        allow();
    }

    bool Default() { return value() && spend(); }
    bool RawNumber(const char *text, rapidjson::SizeType length, bool)
    {
        if (m_kindComes && !m_entry.kindKnown) {
            m_entry.kind = std::strtod(std::string(text, length).c_str(), nullptr);
            m_entry.kindKnown = true;
        }
        return value() && spend() && settlePictures();
    }
    bool String(const char *, rapidjson::SizeType length, bool) { return value() && spend(Token::Yes, length); }
    bool StartObject() { return open(true) && spend() && m_names.StartObject(); }
    bool Key(const char *text, rapidjson::SizeType length, bool copy)
    {
        if (!spend() || !m_names.Key(text, length, copy))
            return false;
        m_key.assign(text, length);
        findPicture();
        allow();
        return true;
    }
    bool EndObject(rapidjson::SizeType count)
    {
        const bool entryEnds = int(m_frames.size()) - 1 == m_entryDepth;
        if (!spend(Token::No) || !m_names.EndObject(count))
            return false;
        m_frames.pop_back();
        if (!entryEnds)
            return true;
        // What the entry held as pictures without being of their kind is
        // plain text after all; so is what an entry of no kind held.
        if (!m_entry.kindKnown) {
            m_entry.kind = std::numeric_limits<double>::quiet_NaN();
            m_entry.kindKnown = true;
        }
        const bool settled = settlePictures();
        m_entryDepth = -1;
        m_entry = Entry();
        return settled;
    }
    bool StartArray() { return open(false) && spend(); }
    bool EndArray(rapidjson::SizeType)
    {
        m_frames.pop_back();
        return spend(Token::No);
    }

    Overrun overrun() const { return m_overrun; }
    const std::string *repeatedName() const { return m_names.repeatedName(); }

private:
    enum class Token {
        No,
        Yes,
    };
    static constexpr qint64 NoString = -1;

    // An open object or array, and the name of the member it is the value
    // of (empty for the top and for an array's items).
    struct Frame
    {
        bool object;
        std::string key;
    };

    // A picture of an entry whose kind is not known yet.
    struct Held
    {
        int picture;
        qint64 fileBytes; // what it took of the file
        qint64 length;    // its length once read
    };

    // The entry being read.
    struct Entry
    {
        bool kindKnown = false;
        double kind = 0;
        std::vector<Held> held;
    };

    // A value (not a container) comes: the kind's value, if any, is read.
    bool value()
    {
        m_kindComes = false;
        return true;
    }

    bool open(bool object)
    {
        const std::string key = !m_frames.empty() && m_frames.back().object ? m_key : std::string();
        m_frames.push_back(Frame {object, key});
        m_kindComes = false;
        if (object && m_entryDepth < 0 && isEntry())
            m_entryDepth = int(m_frames.size()) - 1;
        return true;
    }

    // Whether the open objects and arrays lead from the top object along
    // the budget's entries to an object in their array.
    bool isEntry() const
    {
        const int n = m_budget.entries.size();
        if (n == 0 || int(m_frames.size()) != n + 2 || !m_frames.front().object)
            return false;
        for (int i = 0; i < n; ++i) {
            const Frame &frame = m_frames[size_t(i) + 1];
            if (frame.key != std::string_view(m_budget.entries.at(i).data(), size_t(m_budget.entries.at(i).size()))
                || frame.object != (i + 1 < n))
                return false;
        }
        return true;
    }

    static bool named(const std::string &name, QLatin1String expected)
    {
        return std::string_view(name) == std::string_view(expected.data(), size_t(expected.size()));
    }

    // The picture the member named m_key is, where it stands; -1 for none.
    void findPicture()
    {
        m_picture = -1;
        m_kindComes = false;
        if (m_budget.entries.isEmpty()) {
            // No entries: a picture's name makes a picture at any depth.
            for (int i = 0; i < m_budget.pictures.size(); ++i) {
                if (named(m_key, m_budget.pictures.at(i).name))
                    m_picture = i;
            }
            return;
        }
        if (m_entryDepth < 0)
            return;
        const int depth = int(m_frames.size()) - 1 - m_entryDepth;
        if (depth == 0 && named(m_key, m_budget.kindName))
            m_kindComes = true;
        if (depth > 1)
            return;
        for (int i = 0; i < m_budget.pictures.size(); ++i) {
            const JsonBudget::Picture &picture = m_budget.pictures.at(i);
            const bool placed = depth == 0 ? picture.within.size() == 0
                                           : picture.within.size() > 0 && m_frames.back().object
                                                 && named(m_frames.back().key, picture.within);
            if (placed && named(m_key, picture.name))
                m_picture = i;
        }
    }

    // The pictures held while the entry's kind was not known, once it is:
    // kept as pictures when of their kind, else counted as plain bytes.
    bool settlePictures()
    {
        if (!m_entry.kindKnown)
            return true;
        const std::vector<Held> held = std::move(m_entry.held);
        m_entry.held.clear();
        for (const Held &picture : held) {
            if (m_entry.kind == m_budget.pictures.at(picture.picture).kind) {
                if (!keepPicture(picture.length))
                    return false;
                continue;
            }
            --m_pictureCounts[size_t(picture.picture)];
            m_plain += picture.fileBytes;
        }
        if (m_plain > m_budget.maxPlainBytes)
            return stop(Overrun::PlainBytes);
        allow();
        return true;
    }

    // A picture of that length taken for good, within the bytes of all
    // pictures (an empty one written for one of the emptied lengths).
    bool keepPicture(qint64 length)
    {
        if (length == 0 && m_emptied && m_nextEmptied < m_emptied->size())
            length = (*m_emptied)[m_nextEmptied++];
        m_pictureBytes += length;
        return m_pictureBytes <= m_budget.maxPictureBytes || stop(Overrun::PictureBytes);
    }

    // Whether a string of that length is taken as picture i.
    bool takesPicture(int picture, qint64 stringLength) const
    {
        if (picture < 0 || stringLength == NoString)
            return false;
        const JsonBudget::Picture &p = m_budget.pictures.at(picture);
        if (m_entry.kindKnown && m_entry.kind != p.kind)
            return false;
        return stringLength <= p.maxLength && m_pictureCounts[size_t(picture)] < p.maxCount;
    }

    // The bytes taken since the last call; stringLength is the decoded
    // length of the string this call brings, NoString for anything else.
    bool spend(Token token = Token::Yes, qint64 stringLength = NoString)
    {
        const qint64 now = qint64(m_stream.Tell());
        const qint64 spent = now - m_last;
        m_last = now;
        const int picture = std::exchange(m_picture, -1);
        if (token == Token::Yes && ++m_tokens > m_budget.maxTokens)
            return stop(Overrun::Tokens);
        if (takesPicture(picture, stringLength)) {
            ++m_pictureCounts[size_t(picture)];
            if (m_entryDepth >= 0 && !m_entry.kindKnown)
                m_entry.held.push_back(Held {picture, spent, stringLength});
            else if (!keepPicture(stringLength))
                return false;
        } else {
            m_plain += spent;
            if (m_plain > m_budget.maxPlainBytes)
                return stop(Overrun::PlainBytes);
        }
        allow();
        return true;
    }

    void allow()
    {
        qint64 picture = 0;
        if (m_picture >= 0) {
            picture = 2 * std::min(m_budget.pictures.at(m_picture).maxLength,
                                   std::max<qint64>(m_budget.maxPictureBytes - m_pictureBytes, 0));
        }
        m_stream.setLimit(m_last + (m_budget.maxPlainBytes - m_plain) + picture);
    }

    bool stop(Overrun overrun)
    {
        m_overrun = overrun;
        return false;
    }

    const JsonBudget &m_budget;
    BudgetStream &m_stream;
    DuplicateNameScreen<std::string> m_names;
    std::vector<int> m_pictureCounts; // values taken as pictures, per entry of budget.pictures
    qint64 m_pictureBytes = 0;        // the lengths of those kept for good
    const std::vector<qint64> *m_emptied;
    size_t m_nextEmptied = 0;
    qint64 m_last = 0;                // the stream's offset at the last call
    qint64 m_tokens = 0;
    qint64 m_plain = 0;
    int m_picture = -1; // the entry of budget.pictures named by the last key, while its value is read
    std::vector<Frame> m_frames; // the objects and arrays open, the top first
    std::string m_key;           // the name of the member whose value comes
    int m_entryDepth = -1;       // the entry's index in m_frames while one is open
    bool m_kindComes = false;    // the entry's kind is the value that comes
    Entry m_entry;
    Overrun m_overrun = Overrun::None;
};

QString tooLarge(qint64 size, const JsonBudget &budget)
{
    return QCoreApplication::translate("JsonText", "文件过大: %1 字节 (最多 %2 字节)").arg(size).arg(budget.maxBytes);
}

// Reads the text of stream (its size checked already) with the budget
// screen; the bound it passed, empty when none. *result is the reader's;
// when it stopped short of a bound, *fault (may be null) says why.
QString screenWithinBudget(BudgetStream &stream, QByteArray &read, const JsonBudget &budget,
                           rapidjson::ParseResult *result, QString *fault,
                           const std::vector<qint64> *emptied = nullptr)
{
    BudgetScreen screen(budget, stream, emptied);
    stream.skipByteOrderMark();
    rapidjson::Reader reader;
    constexpr unsigned Flags = rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    *result = reader.Parse<Flags>(stream, screen);
    if (read.size() > budget.maxBytes)
        return tooLarge(read.size(), budget);
    if (screen.overrun() == Overrun::Tokens)
        return QCoreApplication::translate("JsonText", "文件中的名称和值过多 (最多 %1 个)").arg(budget.maxTokens);
    if (screen.overrun() == Overrun::PictureBytes)
        return QCoreApplication::translate("JsonText", "文件中的图片过多 (最多共 %1 字节)").arg(budget.maxPictureBytes);
    if (screen.overrun() == Overrun::PlainBytes || stream.stopped())
        return QCoreApplication::translate("JsonText", "文件中图片以外的内容过多 (最多 %1 字节)")
            .arg(budget.maxPlainBytes);
    if (result->IsError() && fault)
        *fault = readerFault(result->Code(), qint64(result->Offset()), read, screen.repeatedName());
    return QString();
}

// The bytes Qt's writer gives text when none of its characters is escaped
// or more than one byte in UTF-8 (Base64, for one): its length; -1 for any
// other text. Every character is looked at, with no branch, as the
// pictures of a message run to tens of megabytes.
qint64 plainLength(const QString &text)
{
    const ushort *c = text.utf16();
    unsigned plain = 1;
    for (int i = 0; i < text.size(); ++i)
        plain &= unsigned(c[i] >= 0x20) & unsigned(c[i] < 0x80) & unsigned(c[i] != '"') & unsigned(c[i] != '\\');
    return plain ? text.size() : -1;
}

// A document without the values that a budget takes as pictures and that
// need no escape: each is written as an empty string, which reading takes
// as a picture just the same, and its length is added up instead. Walked
// as Qt writes a document and reading meets it: an object's members in
// order of their names, depth first; a picture only where an entry of its
// kind holds it (JsonBudget::entries), as reading takes one.
class PictureLess
{
public:
    explicit PictureLess(const JsonBudget &budget)
        : m_budget(budget)
        , m_counts(size_t(budget.pictures.size()), 0)
    {
    }

    // The top object of a document.
    QJsonObject top(const QJsonObject &object) { return this->object(object, Place()); }

    // The bytes of the values written as empty strings.
    qint64 pictureBytes() const { return m_pictureBytes; }

private:
    // Where an object stands: how many of the budget's entries' names lead
    // to it, or (entry) in an entry of kind, or in that entry's member
    // `within`.
    struct Place
    {
        int path = 0;     // names of JsonBudget::entries led along; -1 off the way
        bool entry = false;
        bool kindKnown = false;
        double kind = 0;
        QString within; // empty: the entry itself

        static Place along(int path)
        {
            Place place;
            place.path = path;
            return place;
        }
    };

    QJsonObject object(const QJsonObject &object, const Place &place)
    {
        QJsonObject out;
        for (auto it = object.begin(); it != object.end(); ++it)
            out.insert(it.key(), member(it.key(), it.value(), place));
        return out;
    }

    QJsonValue member(const QString &key, const QJsonValue &value, const Place &place)
    {
        const int n = m_budget.entries.size();
        if (n == 0) {
            // No entries: a picture's name makes a picture at any depth.
            const int picture = pictureOf(key, place);
            return picture >= 0 && value.isString() ? this->picture(picture, value.toString()) : plain(value);
        }
        if (!place.entry && place.path >= 0 && place.path < n && key == m_budget.entries.at(place.path)) {
            if (place.path + 1 < n)
                return value.isObject() ? object(value.toObject(), Place::along(place.path + 1)) : plain(value);
            if (!value.isArray())
                return plain(value);
            QJsonArray out;
            for (const QJsonValue &item : value.toArray())
                out.append(item.isObject() ? entry(item.toObject()) : plain(item));
            return out;
        }
        if (!place.entry)
            return plain(value);
        const int picture = pictureOf(key, place);
        if (picture >= 0 && value.isString())
            return this->picture(picture, value.toString());
        if (place.within.isEmpty() && value.isObject()) {
            Place within = place;
            within.within = key;
            return object(value.toObject(), within);
        }
        return plain(value);
    }

    QJsonObject entry(const QJsonObject &entry)
    {
        Place place;
        place.path = -1;
        place.entry = true;
        const QJsonValue kind = entry.value(m_budget.kindName);
        place.kindKnown = kind.isDouble();
        place.kind = kind.toDouble();
        return object(entry, place);
    }

    // A value with nothing of it taken as a picture (any of it, without
    // entries).
    QJsonValue plain(const QJsonValue &value)
    {
        if (value.isObject())
            return object(value.toObject(), Place::along(-1));
        if (!value.isArray())
            return value;
        QJsonArray out;
        for (const QJsonValue &element : value.toArray())
            out.append(plain(element));
        return out;
    }

    int pictureOf(const QString &name, const Place &place) const
    {
        if (m_budget.entries.isEmpty()) {
            for (int i = 0; i < m_budget.pictures.size(); ++i) {
                if (m_budget.pictures.at(i).name == name)
                    return i;
            }
            return -1;
        }
        if (!place.kindKnown)
            return -1;
        for (int i = 0; i < m_budget.pictures.size(); ++i) {
            const JsonBudget::Picture &picture = m_budget.pictures.at(i);
            if (picture.name == name && picture.within == place.within && picture.kind == place.kind)
                return i;
        }
        return -1;
    }

    // As reading counts a picture: its length once read (UTF-8), within
    // the picture's length and count (the bytes of all pictures are
    // counted by reading, told the lengths of the values written empty).
    QJsonValue picture(int i, const QString &text)
    {
        const JsonBudget::Picture &picture = m_budget.pictures.at(i);
        const qint64 plain = plainLength(text);
        const qint64 length = plain >= 0 ? plain : text.toUtf8().size();
        if (length > picture.maxLength || m_counts[size_t(i)] >= picture.maxCount)
            return text;
        ++m_counts[size_t(i)];
        if (plain < 0)
            return text;
        m_pictureBytes += plain;
        m_emptied.push_back(plain);
        return QString(QLatin1String(""));
    }

    const JsonBudget &m_budget;
    std::vector<int> m_counts; // values taken as pictures, per entry of budget.pictures
    qint64 m_pictureBytes = 0;
    std::vector<qint64> m_emptied;

public:
    // The lengths of the values written as empty strings, in order.
    const std::vector<qint64> &emptied() const { return m_emptied; }
};

} // namespace

QJsonDocument parseJsonText(const QByteArray &text, QJsonParseError *error, QString *fault)
{
    if (fault)
        fault->clear();
    int stoppedAt = 0;
    if (!passesScreen(text, &stoppedAt, fault)) {
        if (error) {
            error->error = QJsonParseError::IllegalValue;
            error->offset = stoppedAt;
        }
        return QJsonDocument();
    }
    QJsonParseError qtError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &qtError);
    if (error)
        *error = qtError;
    if (fault)
        *fault = qtFault(qtError, text);
    return doc;
}

QJsonDocument readJsonText(QIODevice &in, const JsonBudget &budget, QByteArray *text, QJsonParseError *error,
                           QString *reason, QString *fault)
{
    if (text)
        *text = QByteArray();
    if (reason)
        reason->clear();
    if (fault)
        fault->clear();
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return QJsonDocument();
    };
    const qint64 size = in.bytesAvailable();
    if (size > budget.maxBytes)
        return refuse(tooLarge(size, budget));

    QByteArray read;
    BudgetStream stream(&in, read, budget.maxBytes);
    rapidjson::ParseResult result;
    QString screened;
    const QString passed = screenWithinBudget(stream, read, budget, &result, &screened);
    if (stream.readFailed()) {
        if (fault)
            *fault = QCoreApplication::translate("JsonText", "文件读取出错: %1")
                         .arg(FileReason::of(in, stream.readCode()));
        return QJsonDocument();
    }
    if (!passed.isEmpty())
        return refuse(passed);
    if (result.IsError()) {
        if (error) {
            error->error = QJsonParseError::IllegalValue;
            error->offset = int(result.Offset());
        }
        if (fault)
            *fault = screened;
        return QJsonDocument();
    }
    if (text)
        *text = read;
    QJsonParseError qtError;
    const QJsonDocument doc = QJsonDocument::fromJson(read, &qtError);
    if (error)
        *error = qtError;
    if (fault)
        *fault = qtFault(qtError, read);
    return doc;
}

bool isWrittenWithinBudget(const QJsonObject &root, QJsonDocument::JsonFormat format, const JsonBudget &budget,
                           qint64 *size, QString *reason)
{
    PictureLess walk(budget);
    QByteArray rest = QJsonDocument(walk.top(root)).toJson(format);
    const qint64 written = rest.size() + walk.pictureBytes();
    if (size)
        *size = written;
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (written > budget.maxBytes)
        return refuse(tooLarge(written, budget));
    BudgetStream stream(nullptr, rest, budget.maxBytes);
    rapidjson::ParseResult result;
    const QString passed = screenWithinBudget(stream, rest, budget, &result, nullptr, &walk.emptied());
    if (!passed.isEmpty())
        return refuse(passed);
    if (result.IsError())
        return refuse(QCoreApplication::translate("JsonText", "文件不是可读的 JSON (第 %1 字节)").arg(result.Offset() + 1));
    return true;
}

