#include "devparam/DevParamCMWidget.h"

#include "app/IconPushButton.h"
#include "app/PageFrame.h"
#include "app/VirLineEdit.h"
#include "model/ComJsonFile.h"
#include "model/DevMisc.h"
#include "model/JsonText.h"
#include "model/WorkPaths.h"
#include "model/DevParam.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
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
// file cannot be read, is not an object or the member is not a string.
QString storedLanguage()
{
    QFile file(languageFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return kDefaultLanguage;
    const QJsonDocument doc = parseJsonText(file.readAll());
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
    panel_Label = PageFrame::buildPage(this);
    setStyleSheet(PageFrame::spinBoxStyleSheet({QStringLiteral("QDateTimeEdit")})
                  + QStringLiteral("QComboBox QScrollBar:vertical {width: 20px;}"));

    const auto label = [this](const QString &text, const char *name) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto box = [this](const char *name) {
        auto *b = new QComboBox(this);
        b->setObjectName(QLatin1String(name));
        b->setFixedSize(120, 30);
        return b;
    };
    const auto debounceField = [this](const char *name) {
        auto *field = new VirLineEdit(this, 1);
        field->setObjectName(QLatin1String(name));
        field->setFixedSize(120, 30);
        field->setMaxLength(4);
        field->setPlaceholderText(tr("9999=失效"));
        return field;
    };

    auto *sysLangLabel = label(tr("系统语言"), "sysLang_Label");
    sysLang_ComboBox = box("sysLang_ComboBox");
    auto *cleanDbcLabel = label(tr("清洗键消抖(ms)"), "cleanDbc_Label");
    cleanDbc_LineEdit = debounceField("cleanDbc_LineEdit");
    auto *startDbcLabel = label(tr("启动键消抖(ms)"), "startDbc_Label");
    startDbc_LineEdit = debounceField("startDbc_LineEdit");
    auto *disconnectStopLabel = label(tr("断连停机"), "disconnectStop_Label");
    disconnectStop_ComboBox = box("disconnectStop_ComboBox");
    disconnectStop_ComboBox->addItems({tr("关"), tr("开")});
    auto *startSoundLabel = label(tr("打印触发声音"), "startSound_Label");
    startSound_ComboBox = box("startSound_ComboBox");
    auto *endSoundLabel = label(tr("打印结束声音"), "endSound_Label");
    endSound_ComboBox = box("endSound_ComboBox");
    for (QComboBox *sound : {startSound_ComboBox, endSound_ComboBox}) {
        sound->addItem(tr("开"), true);
        sound->addItem(tr("关"), false);
    }
    auto *sysTimeLabel = label(tr("系统时间"), "sysTime_Label");
    sysTime_DateTimeEdit = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    sysTime_DateTimeEdit->setObjectName(QStringLiteral("sysTime_DateTimeEdit"));
    sysTime_DateTimeEdit->setFixedSize(215, 30);
    sysTime_DateTimeEdit->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    fitClockText(sysTime_DateTimeEdit);
    auto *inputLangLabel = label(tr("输入法语言"), "inputLang_Label");
    inputLang_ComboBox = box("inputLang_ComboBox");

    auto *grid = new QGridLayout(this);
    grid->setSpacing(15);
    grid->addWidget(sysLangLabel, 1, 1);
    grid->addWidget(sysLang_ComboBox, 1, 2);
    grid->addWidget(cleanDbcLabel, 2, 1);
    grid->addWidget(cleanDbc_LineEdit, 2, 2);
    grid->addWidget(startDbcLabel, 3, 1);
    grid->addWidget(startDbc_LineEdit, 3, 2);
    grid->addWidget(disconnectStopLabel, 4, 1);
    grid->addWidget(disconnectStop_ComboBox, 4, 2);
    grid->addWidget(startSoundLabel, 1, 4);
    grid->addWidget(startSound_ComboBox, 1, 5);
    grid->addWidget(endSoundLabel, 2, 4);
    grid->addWidget(endSound_ComboBox, 2, 5);
    grid->addWidget(sysTimeLabel, 3, 4);
    grid->addWidget(sysTime_DateTimeEdit, 3, 5, 1, 3);
    // The input-method choice has no place of its own: it stays hidden.
    grid->addWidget(inputLangLabel, 2, 1);
    grid->addWidget(inputLang_ComboBox, 2, 2);
    inputLangLabel->hide();
    inputLang_ComboBox->hide();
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

    connect(sysLang_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &DevParamCMWidget::sysLang_ComboBox_Activated);
    connect(cleanDbc_LineEdit, &QLineEdit::editingFinished, this, &DevParamCMWidget::debounce_enterFinished);
    connect(startDbc_LineEdit, &QLineEdit::editingFinished, this, &DevParamCMWidget::debounce_enterFinished);
}

void DevParamCMWidget::setParam()
{
    m_languagePicked = false;
    // Without the directory the lists keep what they had.
    const QDir dir(WorkPaths::current().languageDir);
    if (dir.exists()) {
        sysLang_ComboBox->clear();
        inputLang_ComboBox->clear();
        const QStringList files = dir.entryList({QStringLiteral("*.qm")}, QDir::Files | QDir::NoDotAndDotDot,
                                                QDir::Name | QDir::IgnoreCase);
        for (QString name : files) {
            name.remove(QStringLiteral(".qm"), Qt::CaseSensitive);
            sysLang_ComboBox->addItem(name);
            inputLang_ComboBox->addItem(name);
        }
    }
    selectText(sysLang_ComboBox, sysLanguage);
    selectText(inputLang_ComboBox, inputLanguage);

    DevParam *hub = this->hub();
    if (!hub)
        return;
    const DevMisc *misc = hub->misc();
    loadDateTime();
    startSound_ComboBox->setCurrentIndex(startSound_ComboBox->findData(misc->enPrintStartSound()));
    endSound_ComboBox->setCurrentIndex(endSound_ComboBox->findData(misc->enPrintEndSound()));
    cleanDbc_LineEdit->setText(QString::number(misc->dbc_clean()));
    startDbc_LineEdit->setText(QString::number(misc->dbc_start()));
    disconnectStop_ComboBox->setCurrentIndex(misc->disconnectStop() ? 1 : 0);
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

void DevParamCMWidget::setParamToMachine()
{
    if (m_languagePicked && sysLang_ComboBox->currentText() != sysLanguage)
        storeLanguage();
    if (inputLang_ComboBox->currentText() != inputLanguage)
        inputLanguage = inputLang_ComboBox->currentText();

    DevParam *hub = this->hub();
    if (!hub)
        return;
    DevMisc *misc = hub->misc();
    if (isDateTimeChanged())
        misc->setClock(sysTime_DateTimeEdit->dateTime());
    misc->setEnPrintStartSound(startSound_ComboBox->currentData().toBool());
    misc->setEnPrintEndSound(endSound_ComboBox->currentData().toBool());
    misc->setDbc_clean(cleanDbc_LineEdit->text().toInt());
    misc->setDbc_start(startDbc_LineEdit->text().toInt());
    misc->setDisconnectStop(disconnectStop_ComboBox->currentIndex() != 0);
}

void DevParamCMWidget::storeLanguage()
{
    const QString name = sysLang_ComboBox->currentText();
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
    inputLang_ComboBox->setCurrentText(sysLang_ComboBox->currentText());
    m_languagePicked = true;
}

void DevParamCMWidget::debounce_enterFinished()
{
    auto *field = qobject_cast<VirLineEdit *>(sender());
    if (field != cleanDbc_LineEdit && field != startDbc_LineEdit)
        return;
    // Text that is no number counts as 0.
    const int value = field->text().toInt();
    if (value < kDebounceMin)
        field->setText(QString::number(kDebounceMin));
    else if (value > kDebounceMax)
        field->setText(QString::number(kDebounceMax));
}
