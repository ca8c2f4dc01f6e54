#ifndef LINKDOWNDAY_H
#define LINKDOWNDAY_H

#include "DayFixture.h"
#include "MessageBoxAnswerer.h"

#include "message/ComDateTimeCode.h"
#include "message/DevCustomBase.h"
#include "model/DevEncoder.h"
#include "model/DevInkBox.h"
#include "model/DevMisc.h"
#include "model/DevParam.h"
#include "model/DevPrintMap.h"
#include "model/DevPrintMode.h"
#include "model/DevProtocolManagement.h"
#include "model/DevProtocolParent.h"
#include "model/DevSerialPort.h"
#include "model/DevState.h"
#include "model/DevTag.h"
#include "widgets/VirLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <QTest>

#include <algorithm>

// The operator's window against the simulated printer for the settings
// pages while the printer link is down: connected first, so that the
// records hold the printer's state, then the link dropped; later connected
// again.
struct LinkDownDay : DayFixture
{
    using DayFixture::DayFixture;

    // Connected, the printer's whole state applied, then the link dropped.
    bool connectThenDrop()
    {
        if (!connectPrinter() || !QTest::qWaitFor([this] { return sim->replyCount() >= 2; }, kPatienceMs))
            return false;
        sim->dropLink();
        return QTest::qWaitFor([] { return !CommUI::isConnected(); }, kPatienceMs);
    }
    // Connected again, and the printer's whole state and two further
    // replies applied.
    bool reconnect()
    {
        const int replies = sim->replyCount();
        return connectPrinter() && QTest::qWaitFor([&] { return sim->replyCount() >= replies + 3; }, kPatienceMs);
    }

    // A record of the program's hub by its name in a request, as it holds
    // it now; null for a name the hub has no record of.
    static ComJsonFile *record(const QString &name)
    {
        DevParam *hub = DevParam::instance();
        const QList<QPair<QString, ComJsonFile *>> records {
            {QStringLiteral("Misc"), hub->misc()},
            {QStringLiteral("PrintMode"), hub->printMode()},
            {QStringLiteral("Encoder"), hub->encoder()},
            {QStringLiteral("PrintMap"), hub->printMap()},
            {QStringLiteral("DateTimeCode"), hub->dateTimeCode()},
            {QStringLiteral("CustomBaseList"), hub->customBase()},
            {QStringLiteral("DevState"), hub->devState()},
            {QStringLiteral("ProtocolM"), hub->protocolManagement()},
            {QStringLiteral("ProtocolP"), hub->protocolManagement()->protocolParent()},
            {QStringLiteral("SerialPort"), hub->serialPort()},
        };
        for (const auto &entry : records) {
            if (entry.first == name)
                return entry.second;
        }
        for (int i = 0; i < hub->inkBoxes().size(); ++i) {
            if (name == QStringLiteral("InkBox_%1").arg(i))
                return hub->inkBoxes().at(i);
        }
        for (int i = 0; i < hub->tags().size(); ++i) {
            if (name == QStringLiteral("Tag_%1").arg(i))
                return hub->tags().at(i);
        }
        return nullptr;
    }
    // What a field shows: a box's entry, a check box's state, an entry's text.
    static QString fieldText(QWidget *field)
    {
        if (auto *box = qobject_cast<QComboBox *>(field))
            return box->currentText();
        if (auto *check = qobject_cast<QCheckBox *>(field))
            return check->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        return qobject_cast<VirLineEdit *>(field)->text();
    }
    // The operator's edit: a box's entry of that text picked, a check box
    // ticked or cleared, the text typed into an entry and the entry left.
    static bool editField(QWidget *field, const QString &value)
    {
        if (auto *box = qobject_cast<QComboBox *>(field))
            return choose(box, value);
        if (auto *check = qobject_cast<QCheckBox *>(field)) {
            check->click();
            return true;
        }
        enter(qobject_cast<VirLineEdit *>(field), value);
        return true;
    }

    // Clicks the button with "Ok" ready for one box: what differs from one
    // warning titled title that says "未连接设备"; empty when nothing does.
    static QString refusalMismatch(MessageBoxAnswerer &answers, QAbstractButton *button, const QString &title)
    {
        const int before = answers.boxes().size();
        answers.press(QDialogButtonBox::Ok);
        button->click();
        if (answers.boxes().size() != before + 1)
            return QStringLiteral("%1 boxes").arg(answers.boxes().size() - before);
        const MessageBox::Request box = answers.boxes().constLast();
        if (box.kind != MessageBox::Kind::Warning || box.title != title || box.text != QStringLiteral("未连接设备"))
            return QStringLiteral("the box \"%1\": \"%2\"").arg(box.title, box.text);
        return QString();
    }

    // The member of that record as the program holds it now.
    static QJsonValue hubValue(const QString &name, const QString &key)
    {
        ComJsonFile *r = record(name);
        return r ? r->toJson(true).value(key) : QJsonValue(QJsonValue::Undefined);
    }
};

// Every request the simulated printer received since this was made.
class SimRequests
{
public:
    explicit SimRequests(PrinterSimulator *sim)
    {
        QObject::connect(sim, &PrinterSimulator::requestReceived, &m_context,
                         [this](const QJsonObject &request) { m_all << request; });
    }
    // Whether one of them carried the member of the record at all.
    bool carried(const QString &name, const QString &key) const
    {
        return std::any_of(m_all.cbegin(), m_all.cend(), [&](const QJsonObject &request) {
            return request.value(name).toObject().contains(key);
        });
    }

private:
    QObject m_context;
    QList<QJsonObject> m_all;
};

#endif // LINKDOWNDAY_H
