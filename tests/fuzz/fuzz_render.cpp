// A request to the render service: the input is the JSON text of one
// element, framed as a client sends it, cut into requests by the service's
// request buffer and answered by the element renderer (the element built
// from the text and drawn), as the service does for a peer on the network.
#include "FuzzEnvironment.h"

#include "devparam/ElementRenderer.h"
#include "devparam/RenderRequestBuffer.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzEnvironment::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = FuzzEnvironment::bytes(data, size).left(RenderRequestBuffer::MaxTextSize);
    QByteArray request("\x1B\x00\x01", 3);
    request += char((text.size() >> 8) & 0xFF);
    request += char(text.size() & 0xFF);
    request += text;
    RenderRequestBuffer buffer;
    ElementRenderer renderer(QStringLiteral("render.bmp"));
    for (const RenderRequestBuffer::Request &r : buffer.append(request)) {
        QByteArray reply;
        renderer.reply(r.id, r.json, reply);
    }
    return 0;
}
