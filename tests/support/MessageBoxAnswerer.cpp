/*
 * Answers the program's message boxes during a test: answers are queued in order beforehand, and
 * each box, as it is about to show, takes the next one and runs it inside its own modal loop.
 * While an answerer lives it is the boxes' observer; a box with no answer, an answer that leaves
 * its box open, or answers still unused at the end fail the running test.
 */
#include "MessageBoxAnswerer.h"

#include "Screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Fails the running test and closes the box without a button (result 0).
void refuse(MessageBox *box, const QString &why)
{
    // The failure names the box by its text, so the log shows which box went wrong.
    QTest::qFail(qPrintable(QStringLiteral("message box \"%1\": %2")
                                .arg(box->findChild<QLabel *>(QStringLiteral("whiteLabel"))->text(), why)),
                 __FILE__, __LINE__);
    // reject() ends the box's modal loop with result 0, so the test goes on.
    box->reject();
}

void clickButton(MessageBox *box, QDialogButtonBox::StandardButton which)
{
    auto *buttons = box->findChild<QDialogButtonBox *>();
    QPushButton *button = buttons ? buttons->button(which) : nullptr;
    if (!button) {
        // The button is printed in hex, as QDialogButtonBox's standard buttons are flag values.
        refuse(box, QStringLiteral("has no button 0x%1 to press").arg(int(which), 0, 16));
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer()
{
    MessageBox::setObserver(this);
}

MessageBoxAnswerer::~MessageBoxAnswerer()
{
    MessageBox::setObserver(nullptr);
    // Unused answers are reported only if the test has not already failed, so one failure brings
    // no second.
    if (!m_answers.isEmpty() && !QTest::currentTestFailed()) {
        QTest::qFail(qPrintable(QStringLiteral("%1 message box answer(s) never used").arg(m_answers.size())),
                     __FILE__, __LINE__);
    }
}

void MessageBoxAnswerer::press(QDialogButtonBox::StandardButton button)
{
    m_answers.enqueue([button](MessageBox *box) { clickButton(box, button); });
}

void MessageBoxAnswerer::key(Qt::Key key)
{
    m_answers.enqueue([key](MessageBox *box) {
        // The key goes to the focused child, or else to the box itself.
        QWidget *target = box->focusWidget() ? box->focusWidget() : box;
        QTest::keyClick(target, key);
    });
}

void MessageBoxAnswerer::tickAndPress(QDialogButtonBox::StandardButton button)
{
    m_answers.enqueue([button](MessageBox *box) {
        auto *check = box->findChild<QCheckBox *>();
        if (!check) {
            refuse(box, QStringLiteral("has no check box to tick"));
            return;
        }
        // Clicked only when unticked, so an answer never unticks the box.
        if (!check->isChecked())
            check->click();
        clickButton(box, button);
    });
}

void MessageBoxAnswerer::run(std::function<void(MessageBox *)> step)
{
    m_answers.enqueue(std::move(step));
}

void MessageBoxAnswerer::shootAndPress(QWidget *under, const QString &name, QDialogButtonBox::StandardButton button)
{
    m_answers.enqueue([under, name, button](MessageBox *box) {
        // The picture is taken before the press, while the box still shows.
        const QImage image = withBoxOver(under, box);
        clickButton(box, button);
        QVERIFY2(saveScreenshot(image, name), qPrintable(name));
    });
}

QList<MessageBox::Request> MessageBoxAnswerer::boxes() const
{
    return m_boxes;
}

int MessageBoxAnswerer::pending() const
{
    return m_answers.size();
}

void MessageBoxAnswerer::aboutToShow(MessageBox *box, const MessageBox::Request &request)
{
    m_boxes.append(request);
    std::function<void(MessageBox *)> answer;
    if (m_answers.isEmpty())
        answer = [](MessageBox *b) { refuse(b, QStringLiteral("no answer queued")); };
    else
        answer = m_answers.dequeue();
    // Queued, so it runs inside the box's own modal loop.
    QTimer::singleShot(0, box, [box, answer] {
        answer(box);
        // A step that left the box open would hang the test.
        if (box->isVisible())
            refuse(box, QStringLiteral("the answer left the box open"));
    });
}
