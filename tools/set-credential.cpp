// Replaces one built-in secret of the program (the administrator's password,
// the service password or the service access code) in Credentials.json by
// the hash of a new one. The new secret is read from standard input, one
// line, never from the command line, where other users of the machine could
// see it. At a terminal it is asked for twice and not echoed.
//
//     printf '%s\n' "$NEW" | set-credential admin
//     set-credential --profile-dir ../line2/config/profile service
#include "model/ComJsonFile.h"
#include "service/Credentials.h"
#include "service/PasswordHash.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#ifdef Q_OS_UNIX
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Switches the terminal's echo off while it lives, when standard input is one.
class HiddenInput
{
public:
    HiddenInput()
    {
#ifdef Q_OS_UNIX
        m_terminal = isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (m_terminal) {
            termios quiet = m_saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
#endif
    }
    ~HiddenInput()
    {
#ifdef Q_OS_UNIX
        if (m_terminal)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
#endif
    }
    bool isTerminal() const { return m_terminal; }

    HiddenInput(const HiddenInput &) = delete;
    HiddenInput &operator=(const HiddenInput &) = delete;

private:
    bool m_terminal = false;
#ifdef Q_OS_UNIX
    termios m_saved {};
#endif
};

// One line of standard input as UTF-8, without its line end; false at the
// end of the input.
bool readLine(QFile &in, QString &line)
{
    QByteArray bytes = in.readLine();
    if (bytes.isEmpty())
        return false;
    if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    line = QString::fromUtf8(bytes);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("set-credential"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Replaces one entry of Credentials.json by the hash of a new secret read from standard "
        "input (one line). Entries: admin (the administrator's password), service (the service "
        "password, stored in lower case: the service page takes it in any letter case), "
        "accessCode (the service access code)."));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("profile-dir"),
                      QStringLiteral("The profile directory (default: config/profile under the "
                                     "working directory)."),
                      QStringLiteral("dir")});
    parser.addPositionalArgument(QStringLiteral("entry"), QStringLiteral("admin, service or accessCode"));
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = parser.positionalArguments();
    Credentials::Entry entry = Credentials::Entry::Admin;
    if (arguments.size() != 1 || !Credentials::entryForKey(arguments.at(0), entry)) {
        err << "set-credential: name one entry: admin, service or accessCode\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("profile-dir")))
        ComJsonFile::setProfileDir(parser.value(QStringLiteral("profile-dir")));

    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        err << "set-credential: cannot read standard input\n";
        return 1;
    }
    QString secret;
    {
        HiddenInput hidden;
        if (hidden.isTerminal()) {
            err << "New secret for " << Credentials::key(entry) << ": " << Qt::flush;
        }
        const bool read = readLine(in, secret);
        if (hidden.isTerminal()) {
            QString again;
            err << "\nOnce more: " << Qt::flush;
            const bool readAgain = readLine(in, again);
            err << '\n';
            if (read && (!readAgain || again != secret)) {
                err << "set-credential: the two entries differ; nothing changed\n";
                return 1;
            }
        }
        if (!read || secret.isEmpty()) {
            err << "set-credential: no secret on standard input; nothing changed\n";
            return 1;
        }
    }
    if (entry == Credentials::Entry::Service) {
        secret = secret.toLower();
        out << "The service password is stored in lower case; the service page accepts it in any "
               "letter case.\n";
    }

    Credentials credentials = Credentials::load();
    credentials.setHash(entry, PasswordHash::make(secret));
    QString error;
    if (!credentials.save(&error)) {
        err << "set-credential: " << error << '\n';
        return 1;
    }
    out << "Entry \"" << Credentials::key(entry) << "\" of " << Credentials::filePath()
        << " replaced.\n";
    return 0;
}
