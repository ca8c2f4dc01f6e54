#ifndef DAYFIXTURE_H
#define DAYFIXTURE_H

#include "WindowFixture.h"

#include "PrinterSimulator.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HomeListWidget;
class IconPushButton;
class QComboBox;
class VirLineEdit;

// The operator's window as the program builds it, in a fresh working
// directory with the link's short timings, shown and unlocked, against a
// simulated printer in the same process on free loopback ports.
struct DayFixture : WindowFixture
{
    explicit DayFixture(const SimulatorOptions &options = fastPrinter(),
                        const std::function<void(const TestWorkDir &)> &prepare = nullptr,
                        ReplyTimeout replyTimeout = ReplyTimeout::HangGuard);
    // A healthy one-head printer that prints 20 labels a second.
    static SimulatorOptions fastPrinter();
    ~DayFixture();

    const PrinterModel &held() const { return sim->model(); }
    QString pageCode() const;
    QString status() const;
    IconPushButton *startButton() const;
    // A record of the simulated printer as a file of the program's profile
    // directory holds it: the member named after the record.
    QJsonObject profile(const QString &record) const;
    // Closes the window and builds it again in the same working directory,
    // as a restart of the program does; not connected.
    void restartWindow();
    // Shows the window and unlocks it.
    void showUnlocked();
    // Connects to the printer, waits until its whole state has been applied
    // (two replies) and makes the window the active one, for keys and focus;
    // false when one of these did not come.
    bool connectAndActivate();
    // Opens the home menu and taps the entry (e.g. &HomeListWidget::msgEdit_Button).
    void fromMenu(IconPushButton *HomeListWidget::*entry);
    // The texts of the editor page's ink gauges on show, left to right.
    QStringList gaugeTexts() const;

    // Picks the item of that text as a tap on it does; false when there is none.
    static bool choose(QComboBox *box, const QString &text);
    // Taps the entry, types the text over what it holds and leaves it, which
    // confirms it.
    static void enter(VirLineEdit *edit, const QString &text);

    std::unique_ptr<PrinterSimulator> sim;
};

#endif // DAYFIXTURE_H
