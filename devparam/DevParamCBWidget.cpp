#include "devparam/DevParamCBWidget.h"

#include "app/IconPushButton.h"
#include "app/MessageBox.h"
#include "app/MyTableWidget.h"
#include "app/PageFrame.h"
#include "app/VirLineEdit.h"
#include "devparam/NumberedTable.h"
#include "message/DevCustomBase.h"
#include "model/DevParam.h"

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
    background_Label = PageFrame::buildPage(this);

    base_Table = NumberedTable::create(5, 3, 250, QStringLiteral("base_Table"), this);
    base_Table->resize(782, 162);
    base_Table->move(9, 0);

    nameCaption_Label = new QLabel(tr("进制名:"), background_Label);
    name_Label = new QLabel(background_Label);
    name_Label->setObjectName(QStringLiteral("name_Label"));
    radixCaption_Label = new QLabel(tr("进位制度:"), background_Label);
    radix_Label = new QLabel(background_Label);
    radix_Label->setObjectName(QStringLiteral("radix_Label"));
    bitsCaption_Label = new QLabel(tr("数值:"), background_Label);
    bits_Label = new QLabel(background_Label);
    bits_Label->setObjectName(QStringLiteral("bits_Label"));

    newBase_GroupBox = new QGroupBox(tr("新建进制"), background_Label);
    newBase_GroupBox->setStyleSheet(PageFrame::groupBoxStyleSheet(10));
    newNameCaption_Label = new QLabel(tr("进制名:"), newBase_GroupBox);
    newName_LineEdit = new VirLineEdit(newBase_GroupBox, 1);
    newName_LineEdit->setObjectName(QStringLiteral("newName_LineEdit"));
    newName_LineEdit->setPlaceholderText(tr("请输入进制名"));
    newName_LineEdit->setFixedHeight(30);
    addItem_Button = PageFrame::addButton(newBase_GroupBox, tr("添加"), QStringLiteral("addItem_Button"),
                                          PageFrame::ButtonFace::Short);
    newBitsCaption_Label = new QLabel(tr("数值:"), newBase_GroupBox);
    newBits_LineEdit = new VirLineEdit(newBase_GroupBox, 1);
    newBits_LineEdit->setObjectName(QStringLiteral("newBits_LineEdit"));
    newBits_LineEdit->setPlaceholderText(tr("请输入自定义数值"));
    newBits_LineEdit->setFixedSize(550, 30);
    newBits_LineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(kDigitsPattern), newBits_LineEdit));

    newBase_Layout = new QGridLayout(newBase_GroupBox);
    newBase_Layout->setContentsMargins(5, 5, 5, 5);
    newBase_Layout->addWidget(newNameCaption_Label, 0, 1);
    newBase_Layout->addWidget(newName_LineEdit, 0, 2);
    newBase_Layout->addWidget(addItem_Button, 0, 4);
    newBase_Layout->addWidget(newBitsCaption_Label, 1, 1);
    newBase_Layout->addWidget(newBits_LineEdit, 1, 2, 1, 5);
    for (int column : {0, 3, 7})
        newBase_Layout->setColumnStretch(column, 10);

    panel_Layout = new QGridLayout(background_Label);
    panel_Layout->setContentsMargins(10, 170, 10, 10);
    panel_Layout->addWidget(nameCaption_Label, 0, 1);
    panel_Layout->addWidget(name_Label, 0, 2);
    panel_Layout->addWidget(radixCaption_Label, 0, 4);
    panel_Layout->addWidget(radix_Label, 0, 5);
    panel_Layout->addWidget(bitsCaption_Label, 1, 1);
    panel_Layout->addWidget(bits_Label, 1, 2, 1, 5);
    panel_Layout->addWidget(newBase_GroupBox, 2, 1, 4, 6);
    panel_Layout->setColumnStretch(0, 10);
    panel_Layout->setColumnStretch(3, 10);
    panel_Layout->setColumnStretch(6, 20);
    panel_Layout->setColumnStretch(8, 10);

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
    m_list = hub()->customBase()->list();
    updateTable();
    base_Table->setCurrentCell(-1, -1);
    table_CellClicked(-1, -1);
    newName_LineEdit->clear();
    newBits_LineEdit->clear();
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
    if (index >= m_list.size())
        return;
    const ComCustomBase &base = m_list.at(index);
    name_Label->setText(base.baseName());
    radix_Label->setText(QString::number(base.bits().size()) + tr("进制"));
    QString digits;
    for (QChar digit : base.bits())
        digits += digit;
    bits_Label->setText(digits);
}

void DevParamCBWidget::addItem_Button_Clicked()
{
    const QString name = newName_LineEdit->text();
    const QString text = newBits_LineEdit->text();
    if (m_list.size() >= NumberedTable::capacity(base_Table)) {
        warn(tr("进制数量已达到最大值!"));
        return;
    }
    if (name.isEmpty()) {
        warn(tr("请输入进制名称!"));
        return;
    }
    for (const ComCustomBase &base : qAsConst(m_list)) {
        if (base.baseName() == name) {
            warn(tr("进制名称已经存在!"));
            return;
        }
    }
    if (text.size() < 2) {
        warn(tr("数值数目必须大于1!"));
        return;
    }
    const QList<QChar> digits(text.cbegin(), text.cend());
    if (QSet<QChar>(digits.cbegin(), digits.cend()).size() != digits.size()) {
        warn(tr("数值元素之间不允许重复!"));
        return;
    }
    m_list.append(ComCustomBase(name, digits));
    updateTable();
    newName_LineEdit->clear();
    newBits_LineEdit->clear();
}

void DevParamCBWidget::return_Button_Clicked()
{
    emit interfasceSwitcher(Page_DevParam1);
}

void DevParamCBWidget::enter_Button_Clicked()
{
    hub()->customBase()->setList(m_list);
    emit interfasceSwitcher(Page_DevParam1);
}

void DevParamCBWidget::delete_Button_Clicked()
{
    const int index = NumberedTable::currentIndex(base_Table);
    if (index < 0 || index >= m_list.size())
        return;
    m_list.removeAt(index);
    base_Table->setCurrentCell(-1, -1);
    table_CellClicked(-1, -1);
    updateTable();
}

void DevParamCBWidget::warn(const QString &text)
{
    MessageBox::warning(this, tr("新建进制"), text, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
}
