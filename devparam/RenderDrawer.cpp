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
    m_thread.start();
}

RenderDrawer::~RenderDrawer()
{
    m_thread.quit();
    m_thread.wait();
    // The requests still queued go with the context's posted events, here
    // on the window's thread, elements and all.
    m_drawingContext.reset();
}

RenderDrawer::Outcome RenderDrawer::draw(quint8 id, const QByteArray &jsonText, QObject *receiver, Done done,
                                         QByteArray *reply)
{
    auto pending = std::make_shared<Pending>();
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
    QMetaObject::invokeMethod(
        m_drawingContext.get(),
        [this, pending]() mutable {
            m_renderer.draw(pending->job);
            // Handed back whole: this thread keeps no reference, so the
            // element is destroyed on the window's thread.
            QMetaObject::invokeMethod(
                this, [this, back = std::move(pending)] { deliver(*back); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return Outcome::Handed;
}

void RenderDrawer::deliver(Pending &pending)
{
    --m_handed;
    if (pending.receiver && pending.done)
        pending.done(pending.job.reply);
}
