#ifndef FUNCTIONFIXTURE_H
#define FUNCTIONFIXTURE_H

#include <QByteArray>
#include <QTest>

#include <memory>
#include <utility>

// One fixture for every data row of the running test function, for a
// fixture too costly to build per row (the main window): built on the
// function's first row, kept for its next rows, and gone before another
// function runs, so that a function building its own fixture never meets
// this one (there is one record hub at a time). A row that fails drops it,
// so the next row starts from a fresh one.
//
// The test class calls startRow() from init(), finishRow() from cleanup()
// and drop() from cleanupTestCase(); a row that relies on a state of its
// own sets that state itself.
template <typename Fixture>
class FunctionFixture
{
public:
    // The running function's fixture, built with args when it has none.
    template <typename... Args>
    Fixture &get(Args &&...args)
    {
        if (!m_fixture) {
            m_fixture = std::make_unique<Fixture>(std::forward<Args>(args)...);
            m_function = QTest::currentTestFunction();
        }
        return *m_fixture;
    }

    // Drops a fixture another function built.
    void startRow()
    {
        if (m_fixture && m_function != QTest::currentTestFunction())
            drop();
    }
    // Drops the fixture after a failed row.
    void finishRow()
    {
        if (QTest::currentTestFailed())
            drop();
    }
    void drop()
    {
        m_fixture.reset();
        m_function.clear();
    }

private:
    std::unique_ptr<Fixture> m_fixture;
    QByteArray m_function;
};

#endif // FUNCTIONFIXTURE_H
