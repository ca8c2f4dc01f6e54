#ifndef USER_H
#define USER_H

#include <QMap>
#include <QObject>
#include <QString>

// The account store: the operator accounts that may unlock the screen, the
// built-in administrator "admin", the account logged in now, the remembered
// account and three switches. One store per process, reached through
// instance(); it lives in memory only, so every start begins with no
// accounts, "admin" logged in, every switch off and nothing remembered.
//
// Names and passwords are compared exactly (case matters; "Admin" is an
// ordinary account); lengths count characters. Passwords are never kept:
// each account holds the hash of its password (PasswordHash, a fresh salt
// per account), the administrator's comes from Credentials.json (read when
// the store is created).
//
// Each operation makes its tests in a fixed order, returns the code of the
// first that fails and changes nothing unless all of them pass.
class User : public QObject
{
    Q_OBJECT
public:
    // The operations' result codes; 8 is not used.
    enum Result : int {
        Ok = 0,
        NameIsAdmin = 1,      // "admin" can be neither added nor deleted
        NameNotAdmin = 2,     // only the administrator clears all accounts
        NameExists = 3,
        NoSuchName = 4,
        NameNotAlphanumeric = 5,
        NameTooShort = 6,
        NameEmpty = 7,
        PasswordTooShort = 9,
        PasswordEmpty = 10,
        PasswordWrong = 11,
        ConfirmDiffers = 12,
    };

    static constexpr int kMinLength = 3; // of names and passwords, in characters

    // The one store, created by the first call with that parent; later calls
    // ignore the argument.
    static User *instance(QObject *parent = nullptr);
    // Whether the store exists, without creating it.
    static bool hasInstance();
    ~User() override;

    bool unlockNeedLogin() const; // "屏幕解锁是否需要用户登录"
    void setUnlockNeedLogin(bool on);
    bool rememberUser() const;    // "记住账号"
    void setRememberUser(bool on);
    bool rememberPassword() const; // "记住密码"
    void setRememberPassword(bool on);
    const QString &rememberedUser() const;
    void setRememberedUser(const QString &name);
    const QString &currentUser() const;
    // Account name to the hash text of its password, in QMap order (by
    // UTF-16 code unit: capitals before small letters). "admin" is never in it.
    const QMap<QString, QString> &users() const;

    // Tests: name empty 7, shorter than 3 characters 6, not alphanumeric 5,
    // "admin" 1, taken 3, password empty 10, shorter than 3 characters 9,
    // confirm differs 12. Then stores the account; nothing else changes.
    int addUser(const QString &name, const QString &password, const QString &confirm);
    // Tests: name empty 7, "admin" 1, no such account 4, password empty 10,
    // wrong 11. Then removes the account; when it was logged in, "admin" is;
    // when it was remembered, nothing is (the switches stay).
    int deleteUser(const QString &name, const QString &password);
    // Tests: name not "admin" 2, not the administrator's password 11. Then
    // removes every account, logs "admin" in and forgets a remembered
    // account other than "admin".
    int deleteAll(const QString &name, const QString &password);
    // Tests: name empty 7, neither an account nor "admin" 4, password empty
    // 10, wrong 11. Then name is the current user; the switches and the
    // remembered account are the login page's to set.
    int login(const QString &name, const QString &password);
    // Logs "admin" in without a password (unlocking needs no login); 0.
    int loginAdmin();
    // Always empty: no password is kept in a form that could fill a field.
    QString rememberedPassword() const;
    // Whether every character is an ASCII letter or digit (true for "").
    static bool isAlphanumeric(const QString &text);

    // The iteration count of the hashes of accounts added from now on
    // (PasswordHash::kDefaultIterations unless set); tests lower it.
    void setHashIterations(int iterations);

private:
    explicit User(QObject *parent);

    static User *s_instance;

    QString m_currentUser;
    bool m_unlockNeedLogin = false;
    bool m_rememberUser = false;
    bool m_rememberPassword = false;
    QString m_rememberedUser;
    QMap<QString, QString> m_users;
    QString m_adminHash; // the "admin" entry of Credentials.json
    int m_hashIterations;

    Q_DISABLE_COPY(User)
};

#endif // USER_H
