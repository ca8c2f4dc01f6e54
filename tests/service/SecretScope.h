#ifndef SECRETSCOPE_H
#define SECRETSCOPE_H

#include "LogWatch.h"
#include "TestWorkDir.h"

#include <QStringList>

#include <memory>

// What each service test function runs in: a fresh working directory, so
// every function starts without Credentials.json, and a watch on the log
// for the factory secrets, hash texts and the test's own passwords.
//
//     void init() { m_scope = std::make_unique<SecretScope>(QStringList {"zebra"}); QVERIFY(m_scope->isValid()); }
//     void cleanup() { const QString leaks = SecretScope::close(m_scope); QVERIFY2(leaks.isEmpty(), qPrintable(leaks)); }
class SecretScope
{
public:
    explicit SecretScope(const QStringList &testSecrets)
        : m_secrets(QStringList {"tulip", "kestrel", "947", "pbkdf2"} + testSecrets)
    {
    }

    bool isValid() const { return m_dir.isValid(); }
    const TestWorkDir &dir() const { return m_dir; }
    const LogWatch &log() const { return m_log; }

    // Ends the scope; the log lines seen that showed a secret, one a line
    // (empty when none did).
    static QString close(std::unique_ptr<SecretScope> &scope)
    {
        const QString leaks = scope ? scope->m_log.linesWith(scope->m_secrets).join('\n') : QString();
        scope.reset();
        return leaks;
    }

    SecretScope(const SecretScope &) = delete;
    SecretScope &operator=(const SecretScope &) = delete;

private:
    TestWorkDir m_dir;
    LogWatch m_log;
    QStringList m_secrets;
};

#endif // SECRETSCOPE_H
