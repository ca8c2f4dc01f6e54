#ifndef MESSAGEBOXANSWERER_H
#define MESSAGEBOXANSWERER_H

#include "widgets/MessageBox.h"

#include <QList>
#include <QQueue>

#include <functional>

// Answers the program's message boxes in an offscreen test. While it lives,
// every box a MessageBox static function shows is the real box in its real
// modal loop; from inside that loop the answerer takes the next queued
// answer and presses the real button, ticks the real check box or sends the
// key. Each box asked is recorded. A box that finds no answer queued is
// rejected (the function returns 0) and fails the test, so no test hangs on
// a box; answers left over when the answerer goes fail it too.
//
//     MessageBoxAnswerer answers;
//     answers.press(QDialogButtonBox::Ok);
//     page.doSomething();            // shows one box, Ok is pressed
//     QCOMPARE(answers.boxes().size(), 1);
class MessageBoxAnswerer : public MessageBox::Observer
{
public:
    MessageBoxAnswerer();
    ~MessageBoxAnswerer() override;

    // Clicks the box's button of that value (a box without it fails the test).
    void press(QDialogButtonBox::StandardButton button);
    // Sends the key (Qt::Key_Return, Qt::Key_Escape, ...) to the widget of
    // the box that has the focus, else to the box.
    void key(Qt::Key key);
    // Ticks the check box of a questionCheck box, then clicks the button.
    void tickAndPress(QDialogButtonBox::StandardButton button);
    // Runs the step inside the modal loop; the step must close the box.
    void run(std::function<void(MessageBox *box)> step);
    // Saves the picture of under with the box drawn over it, as the user
    // sees the two (withBoxOver(), saveScreenshot() as name; a failed save
    // fails the test), then presses the box's button.
    void shootAndPress(QWidget *under, const QString &name, QDialogButtonBox::StandardButton button);

    // Every box shown since the answerer was made, oldest first.
    QList<MessageBox::Request> boxes() const;
    // Answers not used yet.
    int pending() const;

    void aboutToShow(MessageBox *box, const MessageBox::Request &request) override;

    MessageBoxAnswerer(const MessageBoxAnswerer &) = delete;
    MessageBoxAnswerer &operator=(const MessageBoxAnswerer &) = delete;

private:
    QQueue<std::function<void(MessageBox *)>> m_answers;
    QList<MessageBox::Request> m_boxes;
};

#endif // MESSAGEBOXANSWERER_H
