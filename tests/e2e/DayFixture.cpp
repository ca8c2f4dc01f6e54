/*
 * Sets up an end-to-end test around the operator's window and a printer simulator bound to the
 * fixture's printer. It gives tests helpers that read labels by object name, open menu entries,
 * pick combo items and type into entries. The constructor resets the message label's blink state
 * before showing the window unlocked, and restartWindow rebuilds the window the same way. Teardown
 * destroys the window before the simulator.
 */
#include "DayFixture.h"

#include "Patience.h"

#include "app/HomeListWidget.h"
#include "app/HomeMesgWidget.h"
#include "widgets/IconPushButton.h"
#include "widgets/InkMarginWidget.h"
#include "widgets/MsgLabel.h"
#include "widgets/VirLineEdit.h"
#include "editor/EditWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

SimulatorOptions DayFixture::fastPrinter()
{
    SimulatorOptions options;
    options.printsPerSecond = 20;
    return options;
}

DayFixture::DayFixture(const SimulatorOptions &options, const std::function<void(const TestWorkDir &)> &prepare,
                       ReplyTimeout replyTimeout)
    : WindowFixture(prepare, replyTimeout),
      sim(std::make_unique<PrinterSimulator>(&printer, options))
{
    // The blink state is static, so it is reset here to keep a blink left by an earlier fixture
    // out of this one's status text.
    MsgLabel::resetBlinkState();
    showUnlocked();
}

DayFixture::~DayFixture()
{
    // The window first, while the printer still answers its last words.
    window.reset();
    // Runs pending deleteLater deletions now, so nothing of the old window is still alive when the
    // simulator is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    sim.reset();
}

QString DayFixture::pageCode() const
{
    return child<QLabel>(QStringLiteral("interface_Label"))->text();
}

QString DayFixture::status() const
{
    return child<MsgLabel>(QStringLiteral("msgLabel"))->text();
}

IconPushButton *DayFixture::startButton() const
{
    return child<IconPushButton>(QStringLiteral("startPrint_Button"));
}

QJsonObject DayFixture::profile(const QString &record) const
{
    const QByteArray bytes = wd.readFile(QStringLiteral("config/profile/") + record + QStringLiteral(".json"));
    // A missing file, bad JSON or a missing member each yield an empty object.
    return QJsonDocument::fromJson(bytes).object().value(record).toObject();
}

void DayFixture::restartWindow()
{
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window = std::make_unique<RIRWidget>(linkConfig(), printer.files()->port());
    showUnlocked();
}

bool DayFixture::connectAndActivate()
{
    // A failed connect skips the wait entirely; two replies mark the printer's whole state as
    // applied.
    if (!connectPrinter() || !QTest::qWaitFor([this] { return sim->replyCount() >= 2; }, kPatienceMs))
        return false;
    QApplication::setActiveWindow(window.get());
    return QTest::qWaitForWindowActive(window.get(), kPatienceMs);
}

void DayFixture::showUnlocked()
{
    window->show();
    window->findChild<HomeMesgWidget *>()->setLocked(false);
}

void DayFixture::fromMenu(IconPushButton *HomeListWidget::*entry)
{
    QTest::mouseClick(child<IconPushButton>(QStringLiteral("mainMenu_Button")), Qt::LeftButton);
    (window->findChild<HomeListWidget *>()->*entry)->click();
    // On the screen the tap takes the focus from the menu button, which
    // closes the menu; the offscreen platform moves no focus.
    window->mainMenu_Button_FousOut();
}

QStringList DayFixture::gaugeTexts() const
{
    QStringList out;
    // Only visible gauges count, in findChildren order, each read from its first QLabel child.
    for (const InkMarginWidget *gauge : window->findChild<EditWidget *>()->findChildren<InkMarginWidget *>()) {
        if (gauge->isVisible())
            out << gauge->findChild<QLabel *>()->text();
    }
    return out;
}

bool DayFixture::choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so it is
    // emitted here for slots that listen for taps.
    emit box->activated(index);
    return true;
}

void DayFixture::enter(VirLineEdit *edit, const QString &text)
{
    QTest::mouseClick(edit, Qt::LeftButton);
    // Selecting everything first makes the typed keys replace the old text.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    // Clearing the selected state leaves the entry, which confirms the typed text.
    edit->setSelected(false);
}
