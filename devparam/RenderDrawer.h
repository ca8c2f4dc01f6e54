#ifndef RENDERDRAWER_H
#define RENDERDRAWER_H

#include "devparam/ElementRenderer.h"

#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

// Draws the render service's requests on a thread of its own, so that a
// costly element does not hold the window: a text of forty letters at 600
// dots takes hundreds of milliseconds to draw and dither, seconds on a busy
// machine, and a client may ask for one after another. The request is read and its element made
// on the window's thread (ElementRenderer::prepare), where everything it
// shows is taken from the program's state; the drawing thread draws it,
// makes the reply and writes the side file (ElementRenderer::draw), one
// request after another in the order given; the reply comes back on the
// window's thread, which also destroys the element.
//
// Made, used and destroyed on the window's thread.
class RenderDrawer : public QObject
{
    Q_OBJECT
public:
    using Done = std::function<void(const QByteArray &reply)>;

    // The side file as for ElementRenderer. The drawing thread starts here.
    explicit RenderDrawer(const QString &sideFilePath, QObject *parent = nullptr);
    // Waits for the request being drawn, if any; those not yet drawn are
    // dropped, their done never called.
    ~RenderDrawer() override;

    // Reads the request and has it drawn; done(reply) is called on this
    // thread once it is, unless receiver is gone by then. False, and done
    // never called, when the request gets no reply (ElementRenderer::reply).
    bool draw(quint8 id, const QByteArray &jsonText, QObject *receiver, Done done);

private:
    struct Pending;
    // On this thread: hands the reply to its receiver.
    void deliver(Pending &pending);

    ElementRenderer m_renderer; // used on the drawing thread only
    QThread m_thread;
    // Lives in m_thread: the requests are queued to it.
    std::unique_ptr<QObject> m_drawingContext;

    Q_DISABLE_COPY(RenderDrawer)
};

#endif // RENDERDRAWER_H
