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

bool RenderDrawer::draw(quint8 id, const QByteArray &jsonText, QObject *receiver, Done done)
{
    auto pending = std::make_shared<Pending>();
    if (!ElementRenderer::prepare(id, jsonText, pending->job))
        return false;
    pending->receiver = receiver;
    pending->done = std::move(done);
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
    return true;
}

void RenderDrawer::deliver(Pending &pending)
{
    if (pending.receiver && pending.done)
        pending.done(pending.job.reply);
}
