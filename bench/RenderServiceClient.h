#ifndef RENDERSERVICECLIENT_H
#define RENDERSERVICECLIENT_H

// The render service of the server-mode page switched on as the operator
// switches it on, and clients of it on threads of their own, for the
// benchmarks that measure it alone (bench_render) and beside the printer's
// replies (bench_reply).

#include "BenchSupport.h"
#include "devparam/DevParamWPWidget.h"
#include "widgets/VirLineEdit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QSize>
#include <QTcpServer>
#include <QWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <thread>

// A request of the service's framing: 1B 00 id, the length in two bytes,
// the element's JSON text.
inline QByteArray renderRequest(quint8 id, const QJsonObject &element)
{
    const QByteArray json = QJsonDocument(element).toJson(QJsonDocument::Compact);
    QByteArray out("\x1B\x00", 2);
    out.append(static_cast<char>(id));
    out.append(static_cast<char>(json.size() >> 8));
    out.append(static_cast<char>(json.size() & 0xFF));
    return out + json;
}

// A client of the render service, as a program of its own is: one
// connection to 127.0.0.1:port, served by a thread of its own that sends
// each request and reads its whole reply, while the thread that made it
// turns its event loop (the service's). It asks once and wakes that thread
// (ask()), or asks over and over until told to stop (askOverAndOver()).
class RenderServiceClient
{
public:
    explicit RenderServiceClient(quint16 port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to {};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Taken by the system's backlog; the server takes it in the event loop.
        m_ready = m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
        if (m_ready)
            m_thread = std::thread([this] { serve(); });
    }

    ~RenderServiceClient()
    {
        if (m_thread.joinable()) {
            m_stop = true;
            m_go.release();
            m_thread.join();
        }
        if (m_fd >= 0)
            ::close(m_fd);
    }

    bool ready() const { return m_ready; }

    // Sends the request and returns once its whole reply is in; false when
    // the reply does not start as one or the connection ends.
    bool ask(const QByteArray &bytes)
    {
        const int answered = m_answered.load();
        m_request = bytes;
        m_go.release();
        while (m_answered.load() == answered)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return m_ok;
    }

    // Sends the request again as soon as each reply is in, until
    // stopAsking(); the thread that asked is not woken.
    void askOverAndOver(const QByteArray &bytes)
    {
        m_request = bytes;
        m_repeat = true;
        m_go.release();
    }
    // The request being asked is still answered.
    void stopAsking() { m_repeat = false; }
    // Replies received in all.
    int answered() const { return m_answered.load(); }

    // The bitmap's size in the last reply.
    QSize lastSize() const { return m_lastSize; }

private:
    void serve()
    {
        for (;;) {
            m_go.acquire();
            do {
                if (m_stop)
                    return;
                m_ok = send(m_request) && receiveReply();
                m_answered.fetch_add(1);
            } while (m_repeat && m_ok);
            // Wakes the event loop of the thread that asked.
            QMetaObject::invokeMethod(&m_wake, [] {}, Qt::QueuedConnection);
        }
    }

    bool send(const QByteArray &bytes)
    {
        for (qint64 done = 0; done < bytes.size();) {
            const ssize_t n = ::send(m_fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    bool receive(char *into, qint64 size)
    {
        for (qint64 done = 0; done < size;) {
            const ssize_t n = ::recv(m_fd, into + done, size_t(size - done), 0);
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    bool receiveReply()
    {
        uchar head[7];
        if (!receive(reinterpret_cast<char *>(head), 7) || head[0] != 0x1B || head[1] != 0x03)
            return false;
        const int w = (head[3] << 8) | head[4];
        const int h = (head[5] << 8) | head[6];
        m_rows.resize(int(qint64(h) * ((w + 7) / 8)));
        if (!receive(m_rows.data(), m_rows.size()))
            return false;
        m_lastSize = QSize(w, h);
        return true;
    }

    int m_fd = -1;
    bool m_ready = false;
    std::thread m_thread;
    QSemaphore m_go;
    QObject m_wake; // of the thread that made the client
    QByteArray m_request;
    QByteArray m_rows;
    QSize m_lastSize;
    std::atomic<bool> m_ok {false};
    std::atomic<bool> m_stop {false};
    std::atomic<bool> m_repeat {false};
    std::atomic<int> m_answered {0};
};

// A port nothing listens on now.
inline quint16 freeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

// The server-mode page switched on at a free port of 127.0.0.1, as the
// operator switches it on, and its first client.
class RenderServicePage
{
public:
    RenderServicePage()
        : m_page(new DevParamWPWidget(&m_parent))
    {
        const quint16 port = freeLoopbackPort();
        auto *entry = m_page->findChild<VirLineEdit *>(QStringLiteral("port_LineEdit"));
        auto *mode = m_page->findChild<QComboBox *>(QStringLiteral("mode_ComboBox"));
        if (!port || !entry || !mode)
            return;
        m_page->setListenAddress(QHostAddress::LocalHost);
        entry->setText(QString::number(port));
        mode->setCurrentIndex(1);
        BoxCloser closer;
        m_page->setParamToMachine();
        m_port = port;
        client = std::make_unique<RenderServiceClient>(port);
    }

    // 0 when the service is not on.
    quint16 port() const { return m_port; }

    std::unique_ptr<RenderServiceClient> client;

private:
    QWidget m_parent;
    DevParamWPWidget *m_page; // a child of m_parent
    quint16 m_port = 0;
};

#endif // RENDERSERVICECLIENT_H
