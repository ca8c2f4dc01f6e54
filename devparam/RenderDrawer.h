#ifndef RENDERDRAWER_H
#define RENDERDRAWER_H

#include "devparam/ElementRenderer.h"

#include <QObject>
#include <QThread>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

// Draws the render service's requests on a thread of its own, so that a
// costly element does not hold the window: a text of forty letters at 600
// dots takes hundreds of milliseconds to draw and dither, a barcode at the
// largest dot size a hundred to encode and draw (more for the first with a
// new font, whose glyph set is drawn then), seconds on a busy machine, and
// a client may ask for one after another. The request is read on the
// window's thread (ElementRenderer::prepare), where everything it shows is
// taken from the program's state; the drawing thread draws it, makes the
// reply and writes the side file (ElementRenderer::draw), one request after
// another in the order given; the reply comes back on the window's thread,
// which also destroys the element.
//
// An element that costs less to draw than to hand over and back
// (ElementRenderer::isCheap: a small text) is drawn on the window's thread
// at once, while the drawing thread has nothing to draw: so requests stay
// in order, and the side file is written by one thread at a time.
//
// The requests go over and back in two queues under a lock of our own; a
// signal without arguments, connected once, only wakes the other thread for
// each. Qt's event queues would carry them as well, but under a lock in Qt's
// own code that ThreadSanitizer (the threads' tests run under it) cannot
// see: every request handed over would look like a race.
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

    enum class Outcome {
        NoReply, // the request gets no reply (ElementRenderer::reply)
        Drawn,   // drawn at once: the reply is out
        Handed,  // handed to the drawing thread: done comes later
    };
    // Reads the request and has it drawn. A cheap element is drawn at once
    // (Drawn, its reply in *reply, done never called); any other is handed
    // to the drawing thread (Handed), and done(reply) is called on this
    // thread once it is drawn, unless receiver is gone by then.
    Outcome draw(quint8 id, const QByteArray &jsonText, QObject *receiver, Done done, QByteArray *reply);

signals:
    // One request more in m_toDraw, for the drawing thread; one more in
    // m_drawn, for this thread.
    void queuedToDraw(QPrivateSignal);
    void queuedDrawn(QPrivateSignal);

private:
    struct Pending;
    using Queue = std::deque<std::unique_ptr<Pending>>;
    // Under m_queues, from either thread.
    void put(Queue &queue, std::unique_ptr<Pending> pending);
    std::unique_ptr<Pending> takeOldest(Queue &queue); // null when empty
    // On the drawing thread: draws the oldest request of m_toDraw.
    void drawNext();
    // On this thread: hands the oldest reply of m_drawn to its receiver.
    void deliverNext();

    // Used by the drawing thread, and by this one while nothing is handed
    // over.
    ElementRenderer m_renderer;
    // Requests handed over and not yet delivered back.
    int m_handed = 0;
    std::mutex m_queues;
    Queue m_toDraw; // under m_queues
    Queue m_drawn;  // under m_queues
    QThread m_thread;
    // Lives in m_thread: queuedToDraw() reaches the drawing thread through it.
    std::unique_ptr<QObject> m_drawingContext;

    Q_DISABLE_COPY(RenderDrawer)
};

#endif // RENDERDRAWER_H
