/*
 * Builds the custom-number-base page and keeps its edits in m_list, a copy of the hub's
 * custom-base list that setParam() takes afresh. The table shows the copy's names through
 * NumberedTable, and a click maps its cell to an index in the copy whose base fills the three
 * value labels. "添加" checks the two new-base entries before appending to the copy, and "删除"
 * removes the selected index; both refill the table. Only "确定" hands the copy to the hub, once
 * LinkCheck agrees, and it and "返回" both ask for Page_DevParam1.
 */
#include "devparam/DevParamCBWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/LinkCheck.h"
#include "widgets/MessageBox.h"
#include "widgets/MyTableWidget.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"
#include "devparam/NumberedTable.h"
#include "message/DevCustomBase.h"
#include "model/DevParam.h"
#include "model/TextMarks.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSet>

namespace {

// One or more printable ASCII characters, 32 to 126: A-z takes in the six
// characters between Z and a, the backslash among them.
const QString kDigitsPattern = QStringLiteral("^[0-9a-zA-z !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~]+$");

} // namespace

DevParamCBWidget::DevParamCBWidget(QWidget *parent)
    : MWidget(parent)
{
    // The panel label parents the value labels, the group and the grid laid on it below.
    QLabel *background = PageFrame::buildPage(this);

    base_Table = NumberedTable::create(5, 3, 250, QStringLiteral("base_Table"), this);
    base_Table->resize(782, 162);
    base_Table->move(9, 0);

    // A caption and its value label, named after the value.
    const auto addValue = [background](const QString &caption, const QString &name, QLabel *&value) {
        auto *label = new QLabel(caption, background);
        value = new QLabel(background);
        value->setObjectName(name);
        return label;
    };
    QLabel *nameCaption = addValue(tr("进制名:"), QStringLiteral("name_Label"), name_Label);
    QLabel *radixCaption = addValue(tr("进位制度:"), QStringLiteral("radix_Label"), radix_Label);
    QLabel *bitsCaption = addValue(tr("数值:"), QStringLiteral("bits_Label"), bits_Label);

    auto *newBase = new QGroupBox(tr("新建进制"), background);
    newBase->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
    auto *newBaseLayout = new QGridLayout(newBase);
    newBaseLayout->setContentsMargins(5, 5, 5, 5);
    m_form.setGrid(newBaseLayout);
    m_form.setEntryStyle(1, 32767);
    m_form.setControlSize(0, 30);
    m_newName = m_form.addEntry(QStringLiteral("newName"), tr("进制名:"), 0, 1).labelName(QString()).control();
    m_newName->setPlaceholderText(tr("请输入进制名"));
    addItem_Button = PageFrame::addButton(newBase, tr("添加"), QStringLiteral("addItem_Button"),
                                          PageFrame::ButtonFace::Short);
    newBaseLayout->addWidget(addItem_Button, 0, 4);
    // Set before the digits entry, so only it is 550 wide; the name entry keeps the width set
    // before it.
    m_form.setControlSize(550, 30);
    m_newBits = m_form.addEntry(QStringLiteral("newBits"), tr("数值:"), 1, 1).labelName(QString()).span(1, 5).control();
    m_newBits->setPlaceholderText(tr("请输入自定义数值"));
    // The pattern limits which characters may be typed but not how often. Repeats are refused by
    // addItem_Button_Clicked().
    m_newBits->setValidator(new QRegularExpressionValidator(QRegularExpression(kDigitsPattern), m_newBits));
    for (int column : {0, 3, 7})
        newBaseLayout->setColumnStretch(column, 10);

    auto *panelLayout = new QGridLayout(background);
    // The top margin of 170 keeps the grid under the table, which sits at y 0 and is 162 high,
    // leaving 8 pixels between them.
    panelLayout->setContentsMargins(10, 170, 10, 10);
    panelLayout->addWidget(nameCaption, 0, 1);
    panelLayout->addWidget(name_Label, 0, 2);
    panelLayout->addWidget(radixCaption, 0, 4);
    panelLayout->addWidget(radix_Label, 0, 5);
    panelLayout->addWidget(bitsCaption, 1, 1);
    panelLayout->addWidget(bits_Label, 1, 2, 1, 5);
    panelLayout->addWidget(newBase, 2, 1, 4, 6);
    panelLayout->setColumnStretch(0, 10);
    panelLayout->setColumnStretch(3, 10);
    panelLayout->setColumnStretch(6, 20);
    panelLayout->setColumnStretch(8, 10);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    delete_Button = PageFrame::addButton(this, tr("删除"), QStringLiteral("delete_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, delete_Button});

    connect(addItem_Button, &QPushButton::clicked, this, &DevParamCBWidget::addItem_Button_Clicked);
    connect(return_Button, &QPushButton::clicked, this, &DevParamCBWidget::return_Button_Clicked);
    connect(enter_Button, &QPushButton::clicked, this, &DevParamCBWidget::enter_Button_Clicked);
    connect(delete_Button, &QPushButton::clicked, this, &DevParamCBWidget::delete_Button_Clicked);
    connect(base_Table, &QTableWidget::cellClicked, this, &DevParamCBWidget::table_CellClicked);
}

void DevParamCBWidget::setParam()
{
    // A fresh copy each time the page is shown, so bases added or removed before "返回" are gone
    // here.
    m_list = hub()->customBase()->list();
    updateTable();
    base_Table->setCurrentCell(-1, -1);
    table_CellClicked(-1, -1);
    clearNewBase();
}

void DevParamCBWidget::updateTable()
{
    QStringList names;
    for (const ComCustomBase &base : qAsConst(m_list))
        names << base.baseName();
    NumberedTable::fill(base_Table, names);
}

void DevParamCBWidget::table_CellClicked(int row, int column)
{
    const int index = NumberedTable::indexAt(base_Table, row, column);
    if (index < 0) {
        name_Label->clear();
        radix_Label->clear();
        bits_Label->clear();
        return;
    }
    // A cell with no base in the copy leaves the values as they stand.
    if (index >= m_list.size())
        return;
    const ComCustomBase &base = m_list.at(index);
    name_Label->setText(base.baseName());
    // The radix is the number of digits: "0123456789ABCDEF" gives "16" followed by the translated
    // "进制".
    radix_Label->setText(QString::number(base.bits().size()) + tr("进制"));
    QString digits;
    for (QChar digit : base.bits())
        digits += digit;
    bits_Label->setText(digits);
}

void DevParamCBWidget::addItem_Button_Clicked()
{
    const QString name = m_newName->text();
    const QString text = m_newBits->text();
    // Checked first: a full table warns even when the name is also empty.
    if (m_list.size() >= NumberedTable::capacity(base_Table)) {
        warn(tr("进制数量已达到最大值!"));
        return;
    }
    if (name.isEmpty()) {
        warn(tr("请输入进制名称!"));
        return;
    }
    // The record refuses a list holding a name or digits that stack more
    // combining marks on a character than a text may, and every message
    // holding such a base: refused here, by the field's name.
    QString marks = TextMarks::refusal(name, tr("进制名"));
    if (marks.isEmpty())
        marks = TextMarks::refusal(text, tr("数值"));
    if (!marks.isEmpty()) {
        warn(marks);
        return;
    }
    // An exact comparison: "Hex" and "hex" are two different names.
    for (const ComCustomBase &base : qAsConst(m_list)) {
        if (base.baseName() == name) {
            warn(tr("进制名称已经存在!"));
            return;
        }
    }
    // Also refuses an empty text: "" has size 0 and "0" has size 1.
    if (text.size() < 2) {
        warn(tr("数值数目必须大于1!"));
        return;
    }
    const QList<QChar> digits(text.cbegin(), text.cend());
    // A set drops repeats, so a smaller set means a repeated digit: "0120" gives 3 against 4.
    if (QSet<QChar>(digits.cbegin(), digits.cend()).size() != digits.size()) {
        warn(tr("数值元素之间不允许重复!"));
        return;
    }
    // Only the copy grows; the hub's list changes at "确定".
    m_list.append(ComCustomBase(name, digits));
    updateTable();
    clearNewBase();
}

void DevParamCBWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_DevParam1);
}

void DevParamCBWidget::enter_Button_Clicked()
{
    // The printer's list: while the link is down the page shows the list in
    // force again and stays.
    if (!LinkCheck::confirmSettings(this, tr("进制格式")))
        return;
    // The whole copy is stored, with every base added or removed since setParam().
    hub()->customBase()->setList(m_list);
    emit interfasceSwitcher(Page_DevParam1);
}

void DevParamCBWidget::delete_Button_Clicked()
{
    const int index = NumberedTable::currentIndex(base_Table);
    if (index < 0 || index >= m_list.size())
        return;
    // removeAt shifts the later bases down one index, so the selection is cleared instead of
    // landing on the next base.
    m_list.removeAt(index);
    base_Table->setCurrentCell(-1, -1);
    table_CellClicked(-1, -1);
    updateTable();
}

void DevParamCBWidget::warn(const QString &text)
{
    // Every warning carries the group's title, with Ok as its only button and the default.
    MessageBox::warning(this, tr("新建进制"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}

void DevParamCBWidget::clearNewBase()
{
    m_newName->setText(QString());
    m_newBits->setText(QString());
}
