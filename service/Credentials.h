#ifndef CREDENTIALS_H
#define CREDENTIALS_H

#include <QString>

#include <array>

// The program's built-in secrets: the administrator's password, the service
// password and the service access code. They are kept as password hashes
// (PasswordHash) in "Credentials.json" in the profile directory,
//     {"Credentials": {"accessCode": h, "admin": h, "service": h}}
// so that an installation can change them (tools/set-credential) and
// neither the program nor the file holds them in clear. The defaults are
// the hashes of the factory secrets, computed once and kept here as text.
// The service page compares the lower-case form of what is typed with the
// "service" entry, so that entry holds the hash of a lower-case text.
class Credentials
{
public:
    enum class Entry { Admin, Service, AccessCode };

    // The entry's key in the file: "admin", "service", "accessCode".
    static QString key(Entry entry);
    // The entry a key names; false for any other text.
    static bool entryForKey(const QString &key, Entry &entry);
    static QString defaultHash(Entry entry);
    // "Credentials.json" in ComJsonFile::profileDir().
    static QString filePath();
    // Where load() keeps a damaged file: "Credentials.json.bad" beside it
    // (RefusedFile).
    static QString damagedFilePath();

    // Every entry at its default.
    Credentials();

    // Reads the file. A file that is missing is written with the defaults.
    // One that cannot be read or is not a JSON object with an object
    // "Credentials" is damaged: it is moved to damagedFilePath() (replacing
    // an older one), an event says so, and the defaults are written; when it
    // cannot be moved it is left as it is, and the event says that instead.
    // Either way the defaults hold (a failed write is logged). An entry that
    // is missing or not a valid hash text holds its default.
    static Credentials load();

    QString hash(Entry entry) const;
    // Replaces the entry in memory; false (nothing changed) unless hash is a
    // valid hash text.
    bool setHash(Entry entry, const QString &hash);
    // Writes the three entries to the file (indented; the directory created
    // when missing; whole or not at all, so a full disk leaves the old file
    // as it was). False, with the reason in *error (may be null), when it
    // could not be written.
    bool save(QString *error = nullptr) const;

private:
    static constexpr int kEntries = 3;
    std::array<QString, kEntries> m_hashes; // by Entry
};

#endif // CREDENTIALS_H
