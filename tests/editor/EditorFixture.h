#ifndef EDITORFIXTURE_H
#define EDITORFIXTURE_H

#include "HubFixture.h"
#include "PageRequests.h"

#include "barcode_editors/BarCodePanels.h"
#include "editor/BarCodeModule.h"
#include "editor/EditMesg.h"
#include "editor/EditWidget.h"
#include "editor/ParentEditModule.h"
#include "message/ComBarCodePart.h"
#include "message/ComBarCodeTextPart.h"
#include "message/ComTextModule.h"
#include "model/DevParam.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

// A fresh hub (a plain widget as the sheet, shown), the message directory,
// and the editor page on that hub with its barcode and data-file panels and
// with spies on its page requests and its status texts; the saves an
// earlier run kept for the next start taken once the page listens. Elements are
// connected to the page as the main window connects the ones it inserts.
class EditorFixture : public HubFixture
{
public:
    // prepare: as HubFixture's.
    explicit EditorFixture(const std::function<void(const TestWorkDir &)> &prepare = nullptr)
        : HubFixture(prepare)
    {
        BarCodePanels::addTo(&page);
        wd.mkpath(QStringLiteral("config/mesg"));
        sheet.show();
        page.setHub(hub);
        // As the window does once its pages are connected.
        mesg()->takeStoredSaves();
    }

    // A new element of the kind, listed in the open message and connected.
    ParentEditModule *add(int mtype)
    {
        return connected(addElement(mtype));
    }
    // A barcode element with one text part reading text.
    ParentEditModule *addBarcode(const QString &text)
    {
        ParentEditModule *barcode = add(ComParentModule::BarCodeType);
        auto *model = qobject_cast<BarCodeModule *>(barcode->module());
        model->addPart(ComBarCodePart::TextType);
        qobject_cast<ComBarCodeTextPart *>(model->parts().constLast())->setText(text);
        model->generate();
        barcode->updatePixmap(false);
        return barcode;
    }
    // The human-readable text of part i of barcode, listed and connected.
    ParentEditModule *addPartText(ParentEditModule *barcode, int i)
    {
        auto *model = qobject_cast<BarCodeModule *>(barcode->module());
        auto *text = new ParentEditModule(barcode, model->parts().at(i), &sheet);
        mesg()->addModule(text);
        return connected(text);
    }
    ParentEditModule *connected(ParentEditModule *element)
    {
        QObject::connect(element, &ParentEditModule::mouseMove, &page, &EditWidget::mouseMove);
        QObject::connect(element, &ParentEditModule::mouseRelease, &page, &EditWidget::mouseRelease);
        return element;
    }

    // A click on the element, as the user makes it.
    static void click(ParentEditModule *element)
    {
        QTest::mousePress(element, Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(element, Qt::LeftButton, {}, QPoint(3, 3));
    }

    // The page codes asked for since the last call.
    QList<int> takePages() { return pages.take(); }
    // The status texts since the last call.
    QStringList takeTexts()
    {
        QStringList out;
        for (const QList<QVariant> &args : qAsConst(texts))
            out << args.at(0).toString();
        texts.clear();
        return out;
    }

    QString mesgPath(const QString &name) const { return wd.filePath(QStringLiteral("config/mesg/") + name); }
    QByteArray mesgFile(const QString &name) const { return wd.readFile(QStringLiteral("config/mesg/") + name); }
    // The "Mesg" object of a message file.
    QJsonObject mesgObject(const QString &name) const
    {
        return QJsonDocument::fromJson(mesgFile(name)).object().value(QStringLiteral("Mesg")).toObject();
    }
    // A message file with text elements of these texts.
    void writeMesg(const QString &name, const QStringList &textsInFile) const
    {
        QJsonArray modules;
        int x = 0;
        for (const QString &text : textsInFile) {
            modules.append(QJsonObject {{"mtype", 0}, {"text", text}, {"x", x}, {"y", 0}});
            x += 100;
        }
        const QJsonObject mesg {{"fileName", name}, {"modules", modules}};
        QVERIFY(wd.writeFile(QStringLiteral("config/mesg/") + name,
                             QJsonDocument(QJsonObject {{"Mesg", mesg}}).toJson()));
    }
    // The texts of the open message's text elements, in order.
    QStringList openTexts() const
    {
        QStringList out;
        for (ParentEditModule *element : mesg()->modules()) {
            if (auto *text = qobject_cast<ComTextModule *>(element->module()))
                out << text->text();
        }
        return out;
    }
    // Makes every write of a message file fail: a plain file where the
    // directory should be (permissions do not stop root).
    void breakMesgDir() const
    {
        QDir(wd.filePath(QStringLiteral("config/mesg"))).removeRecursively();
        QVERIFY(wd.writeFile(QStringLiteral("config/mesg"), "not a folder"));
    }

    EditWidget page;
    PageRequests pages {&page, &EditWidget::interfasceSwitcher};
    QSignalSpy texts {&page, &EditWidget::showSMS};
};

#endif // EDITORFIXTURE_H
