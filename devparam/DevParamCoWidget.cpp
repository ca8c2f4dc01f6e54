/*
 * Keeps a page-local copy of the common texts and shows it in a numbered table: setList() copies
 * texts in, list() hands the copy back, and the add and delete buttons change the copy, each
 * change refilling the whole table through updateTable(). The constructor puts an unbound entry
 * and its add button above the table, and the return, confirm and delete buttons in the bottom
 * row. Only add and delete are connected here.
 */
#include "devparam/DevParamCoWidget.h"

#include "widgets/IconPushButton.h"
#include "widgets/MessageBox.h"
#include "widgets/MyTableWidget.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"
#include "devparam/NumberedTable.h"
#include "model/TextMarks.h"

#include <QGridLayout>
#include <QLabel>

DevParamCoWidget::DevParamCoWidget(QWidget *parent)
    : MWidget(parent)
{
    QLabel *background = PageFrame::buildPage(this);

    auto *panelLayout = new QGridLayout(background);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(10);
    m_form.setGrid(panelLayout);
    m_form.setEntryStyle(1, 32767);
    m_form.setControlSize(400, 28);
    // The entry spans three columns and shows no label name; only addItem_Button_Clicked() reads
    // it, so the form neither loads nor stores it.
    m_newText = m_form.addEntry(QStringLiteral("newText"), tr("创建新格式"), 1, 1).labelName(QString()).span(1, 3).control();
    addItem_Button = PageFrame::addButton(background, tr("添加"), QStringLiteral("addItem_Button"),
                                          PageFrame::ButtonFace::Short);

    // Nine rows by two columns of numbered cells; NumberedTable::capacity() later gives how many
    // texts the table takes.
    text_Table = NumberedTable::create(9, 2, 380, QStringLiteral("text_Table"), background);
    text_Table->setFixedSize(778, 300);

    panelLayout->addWidget(addItem_Button, 1, 5);
    panelLayout->addWidget(text_Table, 2, 1, 6, 6);
    panelLayout->setRowStretch(0, 20);
    panelLayout->setRowStretch(3, 10);
    panelLayout->setColumnStretch(0, 1);
    panelLayout->setColumnStretch(9, 1);

    return_Button = PageFrame::addButton(this, tr("返回"), QStringLiteral("return_Button"));
    enter_Button = PageFrame::addButton(this, tr("确定"), QStringLiteral("enter_Button"));
    delete_Button = PageFrame::addButton(this, tr("删除"), QStringLiteral("delete_Button"));
    PageFrame::placeButtonRow({return_Button, enter_Button, delete_Button});

    connect(addItem_Button, &QPushButton::clicked, this, &DevParamCoWidget::addItem_Button_Clicked);
    connect(delete_Button, &QPushButton::clicked, this, &DevParamCoWidget::delete_Button_Clicked);
}

const QStringList &DevParamCoWidget::list() const
{
    return m_list;
}

void DevParamCoWidget::setList(const QStringList &texts)
{
    m_list = texts;
    updateTable();
}

void DevParamCoWidget::updateTable()
{
    NumberedTable::fill(text_Table, m_list);
}

void DevParamCoWidget::addItem_Button_Clicked()
{
    const QString text = m_newText->text();
    // A text element holding it would make its message one no holder
    // takes: the typed text stays, to be mended.
    const QString marks = TextMarks::refusal(text, tr("常用文本"));
    if (!marks.isEmpty()) {
        MessageBox::warning(this, tr("创建新格式"), marks, QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        return;
    }
    // An empty text or one already listed (letter case counts) is skipped without a message and
    // falls through to emptying the entry.
    if (!text.isEmpty() && !m_list.contains(text, Qt::CaseSensitive)) {
        const int capacity = NumberedTable::capacity(text_Table);
        // With a capacity of 18 and 18 texts listed, 18 >= 18 refuses a nineteenth.
        if (m_list.size() >= capacity) {
            // The typed text stays, to be added once a text is gone.
            MessageBox::warning(this, tr("创建新格式"), tr("常用文本列表已满（最多 %1 个），请先删除文本").arg(capacity),
                                QDialogButtonBox::Ok, QDialogButtonBox::Ok);
            return;
        }
        m_list.append(text);
        updateTable();
    }
    m_newText->setText(QString());
}

void DevParamCoWidget::delete_Button_Clicked()
{
    const int index = NumberedTable::currentIndex(text_Table);
    // A negative index means no selection; the upper bound also turns away a selected cell that
    // holds no text.
    if (index < 0 || index >= m_list.size())
        return;
    m_list.removeAt(index);
    // Dropping the selection keeps a second press from deleting the text that moves up into the
    // same cell.
    text_Table->setCurrentCell(-1, -1);
    updateTable();
}
