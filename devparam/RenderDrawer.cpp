#include "devparam/RenderDrawer.h"

#include "message/ComParentModule.h"

#include <QPointer>

struct RenderDrawer::Pending
{
    ElementRenderer::Job job;
    QPointer<QObject> receiver;
    Done done;
};

RenderDrawer::RenderDrawer(const QString &sideFilePath, QObject *parent)
    : QObject(parent)
    , m_renderer(sideFilePath)
    , m_drawingContext(std::make_unique<QObject>())
{
    m_thread.setObjectName(QStringLiteral("render drawing"));
    m_drawingContext->moveToThread(&m_thread);
    // Each signal is one request: each queued call takes one from its queue.
    connect(this, &RenderDrawer::queuedToDraw, m_drawingContext.get(), [this] { drawNext(); },
            Qt::QueuedConnection);
    connect(this, &RenderDrawer::queuedDrawn, this, &RenderDrawer::deliverNext, Qt::QueuedConnection);
    m_thread.start();
}

RenderDrawer::~RenderDrawer()
{
    m_thread.quit();
    m_thread.wait();
    // The calls still queued go with the context and with this object; the
    // requests they were for, here on the window's thread, elements and all.
    m_drawingContext.reset();
    std::lock_guard<std::mutex> lock(m_queues);
    m_toDraw.clear();
    m_drawn.clear();
}

RenderDrawer::Outcome RenderDrawer::draw(quint8 id, const QByteArray &jsonText, QObject *receiver, Done done,
                                         QByteArray *reply)
{
    auto pending = std::make_unique<Pending>();
    if (!ElementRenderer::prepare(id, jsonText, pending->job))
        return Outcome::NoReply;
    // The drawing thread is idle, and has handed back all it drew (the
    // deliveries run on this thread): the renderer is this thread's now.
    if (m_handed == 0 && ElementRenderer::isCheap(pending->job)) {
        m_renderer.draw(pending->job);
        *reply = pending->job.reply;
        return Outcome::Drawn;
    }
    pending->receiver = receiver;
    pending->done = std::move(done);
    ++m_handed;
    put(m_toDraw, std::move(pending));
    emit queuedToDraw(QPrivateSignal());
    return Outcome::Handed;
}

void RenderDrawer::put(Queue &queue, std::unique_ptr<Pending> pending)
{
    std::lock_guard<std::mutex> lock(m_queues);
    queue.push_back(std::move(pending));
}

std::unique_ptr<RenderDrawer::Pending> RenderDrawer::takeOldest(Queue &queue)
{
    std::lock_guard<std::mutex> lock(m_queues);
    if (queue.empty())
        return nullptr;
    std::unique_ptr<Pending> pending = std::move(queue.front());
    queue.pop_front();
    return pending;
}

void RenderDrawer::drawNext()
{
    std::unique_ptr<Pending> pending = takeOldest(m_toDraw);
    if (!pending)
        return;
    m_renderer.draw(pending->job);
    // Handed back whole: this thread keeps no reference, so the element is
    // destroyed on the window's thread.
    put(m_drawn, std::move(pending));
    emit queuedDrawn(QPrivateSignal());
}

void RenderDrawer::deliverNext()
{
    std::unique_ptr<Pending> pending = takeOldest(m_drawn);
    if (!pending)
        return;
    --m_handed;
    if (pending->receiver && pending->done)
        pending->done(pending->job.reply);
}
