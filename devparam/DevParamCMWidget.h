#ifndef DEVPARAMCMWIDGET_H
#define DEVPARAMCMWIDGET_H

#include "widgets/MWidget.h"
#include "widgets/PageForm.h"

#include <QDateTime>
#include <QString>

class IconPushButton;
class QDateTimeEdit;

// The system settings page: the printer's clock, its print start and end
// sounds, the debounce times of its clean and start keys and whether it stops
// printing when the link to this program is lost (fields of "Misc"), and the
// language of this program's interface, kept in "Language.json" of the
// language directory and taken at the next start. The language is stored
// whether or not the printer link is up; the printer's fields only while it
// is.
//
// The languages offered are the translation files (".qm") of that directory.
// The language file is written only for a language the user picked since the
// page was last loaded, and the user hears of the change only once it is
// written.
class DevParamCMWidget : public MWidget
{
    Q_OBJECT
public:
    explicit DevParamCMWidget(QWidget *parent = nullptr);

    // Refills the language lists and loads every control, the clock with the
    // printer's time of this moment.
    void setParam() override;
    // Stores the page: the picked language first (its file, then a box), then
    // the clock when the field was edited, then the other "Misc" fields.
    // False, storing nothing, when a debounce field holds a number its
    // setting cannot take (a box has named it). The language is this
    // program's own; the rest is the printer's, which is refused while the
    // printer link is down (LinkCheck): false after the language, and every
    // field shows the values in force again.
    bool setParamToMachine();
    // The printer's time into the clock field, remembered as loadedDateTime.
    void loadDateTime();
    // Whether the clock field differs from what loadDateTime() put there.
    bool isDateTimeChanged() const;

    IconPushButton *return_Button = nullptr;
    IconPushButton *enter_Button = nullptr;

signals:
    // Declared for the hub to pass on; the page does not emit it.
    void sysDateTimeChange();

public slots:
    // The user picked a language: it is stored with the next setParamToMachine().
    void sysLang_ComboBox_Activated(int index);
    // Brings the debounce field that finished editing into 100..9999; a
    // number typed only.
    void debounce_enterFinished();

private:
    // Step 1 of storing: writes the picked language, then tells the user.
    void storeLanguage();

    // The "Misc" fields and the two language lists (the input-method one
    // hidden for good); the clock is no row: it is stored only when edited.
    PageForm m_form {this};
    PageForm::Choice m_sysLang;
    PageForm::Choice m_inputLang;
    PageForm::Entry m_cleanDbc;
    PageForm::Entry m_startDbc;
    // What debounce_enterFinished() has applied of each field's typing.
    NumberEntry::Confirmation m_cleanDbcConfirmation;
    NumberEntry::Confirmation m_startDbcConfirmation;
    QDateTimeEdit *sysTime_DateTimeEdit = nullptr;

    QString sysLanguage;   // the language as last read from or written to the file
    QString inputLanguage; // the input-method language; only this page uses it
    QDateTime loadedDateTime; // as the clock field holds it after loading
    bool m_languagePicked = false; // a language was picked since setParam()

    Q_DISABLE_COPY(DevParamCMWidget)
};

#endif // DEVPARAMCMWIDGET_H
