#ifndef REPEATEDJSON_H
#define REPEATEDJSON_H

#include <QJsonValue>

// The last JSON value a reader decoded, with what it decoded to. A printer
// repeats its whole state in every reply: a value equal to the one decoded
// last, over a field that still holds what it decoded to, changes nothing,
// and is known to change nothing without decoding it again. JSON values of
// arrays and objects compare element by element without building a
// QString, which decoding them does for every text in them.
template <typename T>
class RepeatedJson
{
public:
    // Whether v is the value remembered and held what it decoded to.
    bool repeats(const QJsonValue &v, const T &held) const
    {
        return m_known && m_decoded == held && m_source == v;
    }

    void remember(const QJsonValue &v, const T &decoded)
    {
        m_source = v;
        m_decoded = decoded;
        m_known = true;
    }

private:
    QJsonValue m_source;
    T m_decoded {};
    bool m_known = false;
};

#endif // REPEATEDJSON_H
