#ifndef PASSWORDHASH_H
#define PASSWORDHASH_H

#include <QString>

// Password hashes kept as one text,
//     "pbkdf2-sha256$" iterations "$" Base64(salt) "$" Base64(key)
// the key derived by PBKDF2-HMAC-SHA256 from the password's UTF-8 bytes. The
// iteration count travels with the hash, so the count of new hashes can rise
// while older hashes still check.
class PasswordHash
{
public:
    static constexpr int kDefaultIterations = 100000;
    static constexpr int kSaltBytes = 16;
    static constexpr int kKeyBytes = 32;
    // Bounds of a hash read from a file. Each check runs on the window's
    // thread, so the count may rise to ten times what the program and the
    // tool write and no further: a hash beyond it is malformed.
    static constexpr int kMaxIterations = 10 * kDefaultIterations;
    static constexpr int kMaxSaltBytes = 1024;

    // The hash of password with a fresh salt from the system's random source;
    // iterations below 1 count as 1.
    static QString make(const QString &password, int iterations = kDefaultIterations);
    // Whether text is a hash that matches() can check: the prefix, a count
    // from 1 to kMaxIterations in decimal digits, a salt of kSaltBytes to
    // kMaxSaltBytes and a key of kKeyBytes, both in strict Base64.
    static bool isValid(const QString &text);
    // Whether password derives the hash's key with its salt and count; the
    // keys are compared in constant time. False for an invalid hash.
    static bool matches(const QString &password, const QString &hash);
};

#endif // PASSWORDHASH_H
