#ifndef LOGWATCH_H
#define LOGWATCH_H

#include <QMessageLogContext>
#include <QStringList>

// Sees every debug, info, warning and critical line while it lives (each
// still goes on to the handler before it, so QTest::ignoreMessage keeps
// working), so that a test can check that none of them shows a secret.
class LogWatch
{
public:
    LogWatch()
        : m_previous(qInstallMessageHandler(&LogWatch::handle))
    {
        s_current = this;
    }
    ~LogWatch()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }

    // The lines seen that hold any of the texts (case-insensitive).
    QStringList linesWith(const QStringList &texts) const
    {
        QStringList found;
        for (const QString &line : m_lines) {
            for (const QString &text : texts) {
                if (line.contains(text, Qt::CaseInsensitive)) {
                    found.append(line);
                    break;
                }
            }
        }
        return found;
    }
    QStringList lines() const { return m_lines; }

    LogWatch(const LogWatch &) = delete;
    LogWatch &operator=(const LogWatch &) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (s_current) {
            s_current->m_lines.append(QString::fromLatin1(context.category ? context.category : "")
                                      + QLatin1Char(' ') + message);
            if (s_current->m_previous)
                s_current->m_previous(type, context, message);
        }
    }

    static inline LogWatch *s_current = nullptr;
    QtMessageHandler m_previous;
    QStringList m_lines;
};

#endif // LOGWATCH_H
