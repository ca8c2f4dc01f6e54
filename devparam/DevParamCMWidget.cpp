#include "devparam/DevParamCMWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"
#include "model/ComJsonFile.h"
#include "model/DevMisc.h"
#include "model/JsonText.h"
#include "model/RegularFile.h"
#include "model/WorkPaths.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>

namespace {

const QString kLanguageFile = QStringLiteral("Language.json");
const QString kLanguageKey = QStringLiteral("Language");
const QString kDefaultLanguage = QStringLiteral("English");

const int kDebounceMin = 100;
const int kDebounceMax = 9999; // also: debounce off

QString languageFilePath()
{
    return QDir(WorkPaths::current().languageDir).filePath(kLanguageFile);
}

// The language the page starts from: the string member "Language" of the
// language file as it stands, the empty string included; "English" when the
// file cannot be read, is not an object or the member is not a string. Read
// as the start reads it: a regular file only, never waiting on a FIFO put
// in its place, and no larger than any JSON file the program reads.
QString storedLanguage()
{
    QByteArray bytes;
    if (!RegularFile::readWhole(languageFilePath(), MaxJsonFileSize, RegularFile::Links::Follow, &bytes))
        return kDefaultLanguage;
    const QJsonDocument doc = parseJsonText(bytes);
    const QJsonValue value = doc.object().value(kLanguageKey);
    return doc.isObject() && value.isString() ? value.toString() : kDefaultLanguage;
}

// The clock field is 215 pixels wide and holds its two 30-pixel buttons:
// its text gets the largest pixel size, up to the page's, at which a whole
// date and time fits between them.
void fitClockText(QDateTimeEdit *field)
{
    const int room = field->width() - 2 * 30 - 2 - 8; // buttons, border, the text's margins
    const QString widest = QStringLiteral("0000-00-00 00:00:00");
    QFont font = field->font();
    int pixels = QFontInfo(font).pixelSize();
    font.setPixelSize(pixels);
    while (pixels > 8 && QFontMetrics(font).horizontalAdvance(widest) > room)
        font.setPixelSize(--pixels);
    field->setFont(font);
}

// Makes the entry with exactly this text current; none leaves the box as it is.
void selectText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

} // namespace

DevParamCMWidget::DevParamCMWidget(QWidget *parent)
    : MWidget(parent)
{
    PageFrame::buildPage(this);
    setStyleSheet(PageFrame::spinBoxStyleSheet({QStringLiteral("QDateTimeEdit")})
                  + QStringLiteral("QComboBox QScrollBar:vertical {width: 20px;}"));

    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    m_form.setGrid(grid);
    const auto misc = [this]() -> DevMisc * {
        DevParam *hub = this->hub();
        return hub ? hub->misc() : nullptr;
    };
    // The languages are the directory's files, listed by setParam().
    m_sysLang = m_form.addChoice(QStringLiteral("sysLang"), tr("系统语言"), 1, 1);
    m_form.setEntryStyle(1, 32767);
    // A whole number: one past 100..9999 is held at the end it passed when
    // the entry is finished (before the page's confirmation runs).
    const auto addDebounce = [this, misc](const QString &name, const QString &caption, int row,
                                          int (ComMisc::*get)() const, void (DevMisc::*set)(int)) {
        const PageForm::Entry field
            = m_form.addEntry(name, caption, row, 1).bind(misc, get, set).number(kDebounceMin, kDebounceMax);
        field.control()->setPlaceholderText(tr("9999=失效"));
        connect(field.control(), &QLineEdit::editingFinished, this, &DevParamCMWidget::debounce_enterFinished);
        return field;
    };
    m_cleanDbc = addDebounce(QStringLiteral("cleanDbc"), tr("清洗键消抖(ms)"), 2, &ComMisc::dbc_clean,
                             &DevMisc::setDbc_clean);
    m_startDbc = addDebounce(QStringLiteral("startDbc"), tr("启动键消抖(ms)"), 3, &ComMisc::dbc_start,
                             &DevMisc::setDbc_start);
    m_form.addChoice(QStringLiteral("disconnectStop"), tr("断连停机"), 4, 1, {tr("关"), tr("开")})
        .bind(misc, &ComMisc::disconnectStop, &DevMisc::setDisconnectStop);
    // "开" first: each entry carries the flag as item data.
    const auto addSound = [this](const QString &name, const QString &caption, int row) {
        const PageForm::Choice field = m_form.addChoice(name, caption, row, 4);
        field.control()->addItem(tr("开"), 1);
        field.control()->addItem(tr("关"), 0);
        return field;
    };
    addSound(QStringLiteral("startSound"), tr("打印触发声音"), 1)
        .byData()
        .bind(misc, &ComMisc::enPrintStartSound, &DevMisc::setEnPrintStartSound);
    addSound(QStringLiteral("endSound"), tr("打印结束声音"), 2)
        .byData()
        .bind(misc, &ComMisc::enPrintEndSound, &DevMisc::setEnPrintEndSound);

    auto *sysTimeLabel = new QLabel(tr("系统时间"), this);
    sysTimeLabel->setObjectName(QStringLiteral("sysTime_Label"));
    sysTime_DateTimeEdit = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    sysTime_DateTimeEdit->setObjectName(QStringLiteral("sysTime_DateTimeEdit"));
    sysTime_DateTimeEdit->setFixedSize(215, 30);
    sysTime_DateTimeEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    fitClockText(sysTime_DateTimeEdit);
    grid->addWidget(sysTimeLabel, 3, 4);
    grid->addWidget(sysTime_DateTimeEdit, 3, 5, 1, 3);
    // The input-method choice has no place of its own: it stays hidden.
    m_inputLang = m_form.addChoice(QStringLiteral("inputLang"), tr("输入法语言"), 2, 1).hidden();
    grid->setColumnStretch(0, 50);
    grid->setColumnStretch(3, 50);
    grid->setColumnStretch(9, 50);
    grid->setRowStretch(0, 50);
    grid->setRowStretch(7, 100);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button}, 417, 2);

    sysLanguage = storedLanguage();
    inputLanguage = kDefaultLanguage;
    setParam();

    connect(m_sysLang.control(), QOverload<int>::of(&QComboBox::activated), this,
            &DevParamCMWidget::sysLang_ComboBox_Activated);
}

void DevParamCMWidget::setParam()
{
    m_languagePicked = false;
    QComboBox *sysLang = m_sysLang.control();
    QComboBox *inputLang = m_inputLang.control();
    // Without the directory the lists keep what they had.
    const QDir dir(WorkPaths::current().languageDir);
    if (dir.exists()) {
        sysLang->clear();
        inputLang->clear();
        const QStringList files = dir.entryList({QStringLiteral("*.qm")}, QDir::Files | QDir::NoDotAndDotDot,
                                                QDir::Name | QDir::IgnoreCase);
        for (QString name : files) {
            name.remove(QStringLiteral(".qm"), Qt::CaseSensitive);
            sysLang->addItem(name);
            inputLang->addItem(name);
        }
    }
    selectText(sysLang, sysLanguage);
    selectText(inputLang, inputLanguage);

    loadDateTime();
    m_form.load();
}

void DevParamCMWidget::loadDateTime()
{
    DevParam *hub = this->hub();
    if (!hub)
        return;
    sysTime_DateTimeEdit->setDateTime(hub->misc()->printerDateTime());
    // As the field keeps it: the part of a second it drops is no edit.
    loadedDateTime = sysTime_DateTimeEdit->dateTime();
}

bool DevParamCMWidget::isDateTimeChanged() const
{
    return sysTime_DateTimeEdit->dateTime() != loadedDateTime;
}

bool DevParamCMWidget::setParamToMachine()
{
    // A number that a setting cannot hold; the form has said which.
    if (!m_form.check())
        return false;
    const QString picked = m_sysLang.control()->currentText();
    if (m_languagePicked && picked != sysLanguage)
        storeLanguage();
    inputLanguage = m_inputLang.control()->currentText();

    DevParam *hub = this->hub();
    if (!hub)
        return true;
    // The rest is the printer's, the clock included: only the link carries
    // it, so while it is down the fields show the values in force again.
    if (!LinkCheck::confirmSettings(this, tr("系统设置")))
        return false;
    if (isDateTimeChanged())
        hub->misc()->setClock(sysTime_DateTimeEdit->dateTime());
    return m_form.store();
}

void DevParamCMWidget::storeLanguage()
{
    const QString name = m_sysLang.control()->currentText();
    const QString title = tr("更改系统语言");
    QString error;
    if (!ComJsonFile::writeJsonFile(WorkPaths::current().languageDir, languageFilePath(), {{kLanguageKey, name}},
                                    &error)) {
        // The stored name stays; picking the language again tries again.
        QMessageBox::warning(this, title, tr("语言设置保存失败") + QLatin1Char('\n') + error);
        return;
    }
    sysLanguage = name;
    m_languagePicked = false;
    QMessageBox::warning(this, title, tr("重启生效"));
}

void DevParamCMWidget::sysLang_ComboBox_Activated(int index)
{
    Q_UNUSED(index)
    m_inputLang.control()->setCurrentText(m_sysLang.control()->currentText());
    m_languagePicked = true;
}

void DevParamCMWidget::debounce_enterFinished()
{
    auto *field = qobject_cast<VirLineEdit *>(sender());
    if (field != m_cleanDbc.control() && field != m_startDbc.control())
        return;
    // A number the page loaded stays as it is, below 100 too.
    if (!(field == m_cleanDbc.control() ? m_cleanDbcConfirmation : m_startDbcConfirmation).due(field))
        return;
    // A number the setting cannot hold stays as typed, for "确定" to refuse.
    if (!(field == m_cleanDbc.control() ? m_cleanDbc : m_startDbc).refusal().isEmpty())
        return;
    // A number typed is already in range (finished before); a text the
    // field was given otherwise counts as 0.
    if (field->text().toInt() < kDebounceMin)
        field->setText(QString::number(kDebounceMin));
}
