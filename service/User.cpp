/*
 * Keeps the single account store: instance() creates it on first use, each operation tests its
 * inputs in a fixed order before changing anything, and accounts keep only salted hashes from
 * PasswordHash::make, checked with PasswordHash::matches. The administrator's hash is read from
 * Credentials once, in the constructor, and is never in m_users. Removing accounts also resets the
 * current and remembered account when they named a removed one.
 */
#include "service/User.h"

#include "service/Credentials.h"
#include "service/PasswordHash.h"

namespace {

const QString kAdmin = QStringLiteral("admin");

} // namespace

User *User::s_instance = nullptr;

// The parent counts only on the creating call; a call made after the store was deleted creates a
// new one, because the destructor clears s_instance.
User *User::instance(QObject *parent)
{
    if (!s_instance)
        s_instance = new User(parent);
    return s_instance;
}

bool User::hasInstance()
{
    return s_instance != nullptr;
}

User::User(QObject *parent)
    : QObject(parent)
    , m_currentUser(kAdmin)
    , m_adminHash(Credentials::load().hash(Credentials::Entry::Admin))
    , m_hashIterations(PasswordHash::kDefaultIterations)
{
}

User::~User()
{
    if (s_instance == this)
        s_instance = nullptr;
}

bool User::unlockNeedLogin() const
{
    return m_unlockNeedLogin;
}

void User::setUnlockNeedLogin(bool on)
{
    m_unlockNeedLogin = on;
}

bool User::rememberUser() const
{
    return m_rememberUser;
}

void User::setRememberUser(bool on)
{
    m_rememberUser = on;
}

bool User::rememberPassword() const
{
    return m_rememberPassword;
}

void User::setRememberPassword(bool on)
{
    m_rememberPassword = on;
}

const QString &User::rememberedUser() const
{
    return m_rememberedUser;
}

void User::setRememberedUser(const QString &name)
{
    m_rememberedUser = name;
}

const QString &User::currentUser() const
{
    return m_currentUser;
}

const QMap<QString, QString> &User::users() const
{
    return m_users;
}

int User::addUser(const QString &name, const QString &password, const QString &confirm)
{
    if (name.isEmpty())
        return NameEmpty;
    if (name.size() < kMinLength)
        return NameTooShort;
    if (!isAlphanumeric(name))
        return NameNotAlphanumeric;
    if (name == kAdmin)
        return NameIsAdmin;
    if (m_users.contains(name))
        return NameExists;
    if (password.isEmpty())
        return PasswordEmpty;
    if (password.size() < kMinLength)
        return PasswordTooShort;
    if (password != confirm)
        return ConfirmDiffers;
    // Each account is hashed at the iteration count in force when it is added, so
    // setHashIterations changes only accounts added later.
    m_users.insert(name, PasswordHash::make(password, m_hashIterations));
    return Ok;
}

int User::deleteUser(const QString &name, const QString &password)
{
    if (name.isEmpty())
        return NameEmpty;
    if (name == kAdmin)
        return NameIsAdmin;
    const auto account = m_users.constFind(name);
    if (account == m_users.constEnd())
        return NoSuchName;
    if (password.isEmpty())
        return PasswordEmpty;
    if (!PasswordHash::matches(password, account.value()))
        return PasswordWrong;

    m_users.remove(name);
    // The current user falls back to "admin" rather than keep naming a removed account.
    if (m_currentUser == name)
        m_currentUser = kAdmin;
    if (m_rememberedUser == name)
        m_rememberedUser.clear();
    return Ok;
}

int User::deleteAll(const QString &name, const QString &password)
{
    if (name != kAdmin)
        return NameNotAdmin;
    if (!PasswordHash::matches(password, m_adminHash))
        return PasswordWrong;

    m_users.clear();
    m_currentUser = kAdmin;
    // A remembered "admin" stays, since that account cannot be removed; any other remembered name
    // belonged to a removed account.
    if (m_rememberedUser != kAdmin)
        m_rememberedUser.clear();
    return Ok;
}

int User::login(const QString &name, const QString &password)
{
    if (name.isEmpty())
        return NameEmpty;
    // "admin" has no entry in m_users, so its lookup misses and m_adminHash is checked instead;
    // account.value() is read only for a name that was found.
    const bool admin = name == kAdmin;
    const auto account = m_users.constFind(name);
    if (!admin && account == m_users.constEnd())
        return NoSuchName;
    if (password.isEmpty())
        return PasswordEmpty;
    if (!PasswordHash::matches(password, admin ? m_adminHash : account.value()))
        return PasswordWrong;

    m_currentUser = name;
    return Ok;
}

int User::loginAdmin()
{
    m_currentUser = kAdmin;
    return Ok;
}

QString User::rememberedPassword() const
{
    return QString();
}

bool User::isAlphanumeric(const QString &text)
{
    // Compares single UTF-16 code units, so any non-ASCII letter or digit fails the test.
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool letter = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
        const bool digit = u >= '0' && u <= '9';
        if (!letter && !digit)
            return false;
    }
    return true;
}

void User::setHashIterations(int iterations)
{
    m_hashIterations = iterations;
}
