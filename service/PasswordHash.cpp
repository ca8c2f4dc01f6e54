/*
 * Makes and checks PBKDF2-SHA256 password hashes held as four texts joined by '$'. make() draws a
 * random salt, derives the key and writes the fields. isValid() and matches() both go through
 * parse(), which refuses any text outside the bounds set in PasswordHash. matches() then derives a
 * key from the candidate with the parsed salt and count and compares the two in constant time.
 */
#include "service/PasswordHash.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
const QChar kSeparator = QLatin1Char('$');

struct Parts
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool decodeBase64(const QString &text, QByteArray &out)
{
    const QByteArray::FromBase64Result result = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // An empty salt or key field is refused whatever the decoder reports for it.
    if (!result || text.isEmpty())
        return false;
    out = result.decoded;
    return true;
}

bool parse(const QString &text, Parts &parts)
{
    const QStringList fields = text.split(kSeparator);
    if (fields.size() != 4 || fields.at(0) != kScheme)
        return false;

    const QString &count = fields.at(1);
    // With at most eight digits, toInt() cannot overflow, so the range check sees the real count:
    // "99999999" parses but then fails the kMaxIterations bound. The digit loop also refuses
    // signs, which toInt() would accept.
    if (count.isEmpty() || count.size() > 8)
        return false;
    for (const QChar c : count) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    parts.iterations = count.toInt();
    if (parts.iterations < 1 || parts.iterations > PasswordHash::kMaxIterations)
        return false;

    // Sixteen salt bytes take 24 Base64 characters. The key must decode to exactly 32 bytes, the
    // length derive() produces.
    return decodeBase64(fields.at(2), parts.salt) && parts.salt.size() >= PasswordHash::kSaltBytes
        && parts.salt.size() <= PasswordHash::kMaxSaltBytes && decodeBase64(fields.at(3), parts.key)
        && parts.key.size() == PasswordHash::kKeyBytes;
}

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, PasswordHash::kKeyBytes);
}

// Every byte is looked at whatever the first difference, so the time taken
// does not tell how much of a key was right.
bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return difference == 0;
}

} // namespace

QString PasswordHash::make(const QString &password, int iterations)
{
    // A count of 0 or -5 becomes 1, and one above kMaxIterations is lowered to it, so every hash
    // made here passes parse().
    iterations = qBound(1, iterations, kMaxIterations);
    static_assert(kSaltBytes % sizeof(quint32) == 0, "the salt is filled in 32-bit words");
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // The 16 salt bytes are filled as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          kSaltBytes / int(sizeof(quint32)));
    const QByteArray key = derive(password, salt, iterations);
    return kScheme + kSeparator + QString::number(iterations) + kSeparator
        + QString::fromLatin1(salt.toBase64()) + kSeparator + QString::fromLatin1(key.toBase64());
}

bool PasswordHash::isValid(const QString &text)
{
    Parts parts;
    return parse(text, parts);
}

bool PasswordHash::matches(const QString &password, const QString &hash)
{
    Parts parts;
    if (!parse(hash, parts))
        return false;
    return equalConstantTime(derive(password, parts.salt, parts.iterations), parts.key);
}
