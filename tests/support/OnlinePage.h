#ifndef ONLINEPAGE_H
#define ONLINEPAGE_H

#include "PageFixture.h"
#include "QuietLink.h"

#include <functional>

// A settings page as PageFixture builds it, with the printer link up: a page
// of the printer's settings stores them only while the link can carry them.
// The link comes up before the test edits anything (connecting clears what
// the hub has pending), and nothing of the hub goes out by itself meanwhile:
// sent() still reads the next request. A link that does not come up fails
// the test at once (a store would then be refused); online() says whether
// it came up.
template <typename Page>
class OnlinePage : public PageFixture<Page>
{
public:
    explicit OnlinePage(const std::function<void(const TestWorkDir &)> &prepare = nullptr)
        : PageFixture<Page>(prepare)
        , link(this->f.hub)
    {
        m_online = link.connect();
        if (!m_online)
            QTest::qFail("the printer link did not come up", __FILE__, __LINE__);
    }

    bool online() const { return m_online; }

    QuietLink link;

private:
    bool m_online = false;
};

#endif // ONLINEPAGE_H
