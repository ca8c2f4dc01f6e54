#include "model/JsonText.h"

#include <rapidjson/reader.h>

#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

// Objects with up to this many members are searched member by member; a
// larger one gets a hash index, so no text costs quadratic time.
constexpr size_t LinearSearchLimit = 16;

// SAX handler that stops the reader at the first member name an object
// already has. The names are views into the in-situ buffer, where the reader
// leaves every decoded string in place until it is done.
class DuplicateNameScreen : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DuplicateNameScreen>
{
public:
    bool StartObject()
    {
        m_objects.push_back(Object {m_names.size(), nullptr});
        return true;
    }

    bool Key(const char *text, rapidjson::SizeType length, bool)
    {
        const std::string_view name(text, length);
        Object &object = m_objects.back();
        const size_t count = m_names.size() - object.firstName;
        if (count < LinearSearchLimit) {
            for (size_t i = object.firstName; i < m_names.size(); ++i) {
                if (m_names[i] == name)
                    return false;
            }
        } else {
            if (!object.index) {
                object.index = std::make_unique<std::unordered_set<std::string_view>>(
                    m_names.begin() + std::ptrdiff_t(object.firstName), m_names.end());
            }
            if (!object.index->insert(name).second)
                return false;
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

private:
    struct Object
    {
        size_t firstName; // its names are m_names[firstName..]
        std::unique_ptr<std::unordered_set<std::string_view>> index;
    };

    std::vector<std::string_view> m_names; // of every object still open
    std::vector<Object> m_objects;         // innermost last
};

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Reads text with the screen; false, with the offset where reading stopped,
// for a repeated member name or text that is not strict JSON.
bool passesScreen(const QByteArray &text, int *stoppedAt)
{
    const int skipped = text.startsWith(Utf8Bom) ? Utf8Bom.size() : 0;
    // The in-situ reader decodes strings into the buffer and stops at its
    // terminating zero; QByteArray keeps one after its data.
    QByteArray buffer = text.mid(skipped);
    buffer.detach();
    rapidjson::InsituStringStream stream(buffer.data());
    DuplicateNameScreen screen;
    rapidjson::Reader reader;
    constexpr unsigned Flags =
        rapidjson::kParseInsituFlag | rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
    const rapidjson::ParseResult result = reader.Parse<Flags>(stream, screen);
    if (!result.IsError())
        return true;
    *stoppedAt = skipped + int(result.Offset());
    return false;
}

} // namespace

QJsonDocument parseJsonText(const QByteArray &text, QJsonParseError *error)
{
    int stoppedAt = 0;
    if (!passesScreen(text, &stoppedAt)) {
        if (error) {
            error->error = QJsonParseError::IllegalValue;
            error->offset = stoppedAt;
        }
        return QJsonDocument();
    }
    return QJsonDocument::fromJson(text, error);
}
