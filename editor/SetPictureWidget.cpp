#include "editor/SetPictureWidget.h"

#include "editor/EditMesg.h"
#include "editor/EditorHost.h"
#include "editor/ParentEditModule.h"
#include "message/ComPictureModule.h"
#include "message/MessageLimits.h"
#include "model/WorkPaths.h"
#include "widgets/ElidingComboBox.h"
#include "widgets/IconPushButton.h"
#include "widgets/NumberEntry.h"
#include "widgets/PageFrame.h"
#include "widgets/VirLineEdit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

#include <limits>
#include <memory>

namespace {

const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);
const QSize kControlSize(120, 30);

// Limits of the entries: the turn in degrees, the shown size in dots, the
// scale in percent.
const int kLastDegree = 359;
const int kMinSide = 5;
const int kMaxWidth = 2000;
const int kMaxHeight = 1500;
const int kMinPercent = 20;
const int kMaxPercent = 200;

void setTextColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::All, role, colour);
    widget->setPalette(palette);
}

// An entry of whole numbers; one past lowest..highest is held at the end
// it passed when the entry is finished.
VirLineEdit *newEntry(QWidget *panel, const char *objectName, int lowest, int highest, const QString &text)
{
    auto *edit = new VirLineEdit(panel, 2);
    edit->setObjectName(QLatin1String(objectName));
    edit->setFixedSize(kControlSize);
    NumberEntry::whole(edit, lowest, highest)->titled(SetPictureWidget::tr("信息编辑"));
    edit->setText(text);
    return edit;
}

template <class Box = QComboBox>
Box *newComboBox(QWidget *panel, const char *objectName, const QStringList &items)
{
    auto *box = new Box(panel);
    box->setObjectName(QLatin1String(objectName));
    box->setFixedSize(kControlSize);
    box->addItems(items);
    return box;
}

QLabel *newLabel(QWidget *panel, const QString &text, const char *objectName)
{
    auto *label = new QLabel(text, panel);
    label->setObjectName(QLatin1String(objectName));
    return label;
}

// Pixels kept clear of text at each end of the file button: its picture's
// rounded ends.
const int kButtonTextMargin = 4;

// The last "/" component of a path.
QString lastComponent(const QString &path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

SetPictureWidget::SetPictureWidget(QWidget *parent)
    : SetParentWidget(parent)
    , m_openFileDialog([](QWidget *owner, const QString &caption, const QString &dir, const QString &filter) {
        return QFileDialog::getOpenFileName(owner, caption, dir, filter);
    })
{
    // In place of the base's: no spin boxes here.
    setStyleSheet(QStringLiteral("QComboBox QScrollBar::vertical{width:20;}"));

    status_Label = newLabel(this, tr("当前文件不存在!"), "status_Label");
    setTextColour(status_Label, QPalette::WindowText, kRed);
    status_Label->setStyleSheet(QStringLiteral("color:rgb(255,0,0)"));

    source_Label = newLabel(this, tr("文件来源"), "source_Label");
    source_ComboBox = newComboBox(this, "source_ComboBox", {tr("设备文件"), tr("本机文件")});
    file_Label = newLabel(this, tr("选择文件"), "file_Label");
    // Picture names come from files: a long one is shortened, whole in the tooltip.
    file_ComboBox = newComboBox<ElidingComboBox>(this, "file_ComboBox", {});
    file_ComboBox->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    file_Button = PageFrame::addButton(this, QString(), QStringLiteral("file_Button"), PageFrame::ButtonFace::Long);
    file_Button->hide();
    scale_Label = newLabel(this, tr("缩放比例(%)"), "scale_Label");
    scale_LineEdit = newEntry(this, "scale_LineEdit", kMinPercent, kMaxPercent, QStringLiteral("0"));
    inverse_Label = newLabel(this, tr("图案反色"), "inverse_Label");
    inverse_ComboBox = newComboBox(this, "inverse_ComboBox", {tr("否"), tr("是")});
    height_Label = newLabel(this, tr("图案高度"), "height_Label");
    height_LineEdit = newEntry(this, "height_LineEdit", kMinSide, kMaxHeight, QStringLiteral("0"));
    width_Label = newLabel(this, tr("图案宽度"), "width_Label");
    width_LineEdit = newEntry(this, "width_LineEdit", kMinSide, kMaxWidth, QString());
    direction_Label = newLabel(this, tr("图案方向"), "direction_Label");
    // A turn wraps rather than stops at an end: the entry takes every digit,
    // and its slot turns a number outside 0..359 round (below 0: 359,
    // beyond: 0).
    direction_LineEdit = newEntry(this, "direction_LineEdit", std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max(), QStringLiteral("0"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(status_Label, 0, 4, 1, 2);
    grid->addWidget(source_Label, 1, 1);
    grid->addWidget(source_ComboBox, 1, 2);
    grid->addWidget(file_Label, 1, 4);
    grid->addWidget(file_ComboBox, 1, 5);
    grid->addWidget(file_Button, 1, 5);
    grid->addWidget(scale_Label, 1, 7);
    grid->addWidget(scale_LineEdit, 1, 8);
    grid->addWidget(inverse_Label, 2, 1);
    grid->addWidget(inverse_ComboBox, 2, 2);
    grid->addWidget(height_Label, 2, 4);
    grid->addWidget(height_LineEdit, 2, 5);
    grid->addWidget(width_Label, 2, 7);
    grid->addWidget(width_LineEdit, 2, 8);
    grid->addWidget(direction_Label, 3, 1);
    grid->addWidget(direction_LineEdit, 3, 2);
    grid->addWidget(x_Label, 3, 4);
    grid->addWidget(x_LineEdit, 3, 5);
    grid->addWidget(y_Label, 3, 7);
    grid->addWidget(y_LineEdit, 3, 8);
    grid->setRowStretch(0, 20);
    for (int column : {0, 3, 6, 9})
        grid->setColumnStretch(column, 20);
    grid->setContentsMargins(40, 10, 40, 80);
    grid->setSpacing(15);

    createButtonRow({}, true);

    connect(source_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetPictureWidget::source_ComboBox_Activated);
    connect(file_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetPictureWidget::file_ComboBox_Activated);
    connect(inverse_ComboBox, QOverload<int>::of(&QComboBox::activated), this,
            &SetPictureWidget::inverse_ComboBox_Activated);
    const QList<QPair<VirLineEdit *, void (SetPictureWidget::*)()>> entries {
        {direction_LineEdit, &SetPictureWidget::direction_LineEdit_VirEnter},
        {width_LineEdit, &SetPictureWidget::width_LineEdit_VirEnter},
        {height_LineEdit, &SetPictureWidget::height_LineEdit_VirEnter},
        {scale_LineEdit, &SetPictureWidget::scale_LineEdit_VirEnter},
    };
    for (const auto &entry : entries)
        connectEntry(entry.first, entry.second);
    connect(file_Button, &IconPushButton::clicked, this, &SetPictureWidget::file_Button_Clicked);
}

int SetPictureWidget::panelType() const
{
    return ComParentModule::PictureType;
}

void SetPictureWidget::setOpenFileDialog(OpenFileDialog dialog)
{
    m_openFileDialog = std::move(dialog);
}

void SetPictureWidget::statusFollowsList()
{
    status_Label->setVisible(!file_ComboBox->isHidden());
}

void SetPictureWidget::clearParam()
{
    SetParentWidget::clearParam();
    source_ComboBox->setCurrentIndex(0);
    file_ComboBox->setCurrentIndex(0);
    inverse_ComboBox->setCurrentIndex(0);
    direction_LineEdit->clear();
    width_LineEdit->setText(QStringLiteral("0"));
    height_LineEdit->setText(QStringLiteral("0"));
}

void SetPictureWidget::updateFileList(bool local, const QString &fileName)
{
    file_ComboBox->clear();
    m_listed.clear();
    m_firstListed = 0;
    if (local) {
        showLocalFile(fileName);
        return;
    }
    const QString folder = WorkPaths::current().pictureDir;
    QDir dir(folder);
    if (!dir.exists() && !QDir().mkpath(folder))
        return;
    m_listed = dir.entryList({QStringLiteral("*.BMP"), QStringLiteral("*.bmp"), QStringLiteral("*.PNG"),
                              QStringLiteral("*.png")},
                             QDir::Files | QDir::CaseSensitive, QDir::Name);
    if (m_listed.contains(fileName, Qt::CaseSensitive)) {
        file_ComboBox->addItems(m_listed);
        file_ComboBox->setCurrentIndex(m_listed.indexOf(fileName));
        setTextColour(file_ComboBox, QPalette::ButtonText, kBlack);
        status_Label->hide();
        return;
    }
    file_ComboBox->addItem(fileName);
    file_ComboBox->setItemData(0, kRed, Qt::ForegroundRole);
    file_ComboBox->setCurrentIndex(0);
    setTextColour(file_ComboBox, QPalette::ButtonText, kRed);
    status_Label->setText(fileName.isEmpty() ? tr("请选择一个图片") : tr("当前图片不存在!"));
    statusFollowsList();
    file_ComboBox->addItems(m_listed);
    m_firstListed = 1;
}

void SetPictureWidget::setParam()
{
    if (!editModule()) {
        refuseWithoutSelection();
        return;
    }
    SetParentWidget::setParam();
    ComPictureModule *m = heldModel<ComPictureModule>();
    if (!m)
        return;
    // Only whether the folder exists tells; the item can be chosen either way.
    source_ComboBox->setItemData(1, QDir(QStringLiteral("./usb")).exists() ? kBlack : kRed, Qt::ForegroundRole);
    updateFileList(false, m->fileName());
    if (m->image().isNull()) {
        status_Label->setText(tr("请选择一个图片"));
        statusFollowsList();
    }
    width_LineEdit->setText(QString::number(m->sWidth()));
    height_LineEdit->setText(QString::number(m->sHeight()));
    inverse_ComboBox->setCurrentIndex(m->inverse() ? 1 : 0);
    direction_LineEdit->setText(QString::number(m->direc()));
    // The nearest whole percent: the float scale of a confirmed percentage
    // such as 53 lies just below it, and cutting would show one less (and
    // the next confirmation would store that).
    scale_LineEdit->setText(QString::number(qRound(m->scale() * 100)));
}

void SetPictureWidget::source_ComboBox_Activated(int index)
{
    ComPictureModule *m = heldModelOrRefuse<ComPictureModule>();
    if (!m)
        return;
    const bool local = index != 0;
    file_ComboBox->setVisible(!local);
    file_Button->setVisible(local);
    updateFileList(local, m->fileName());
}

void SetPictureWidget::file_ComboBox_Activated(int)
{
    if (!editModule()) {
        refuseWithoutSelection();
        return;
    }
    const int listed = file_ComboBox->currentIndex() - m_firstListed;
    if (listed < 0 || listed >= m_listed.size())
        return;
    loadImage(WorkPaths::current().pictureDir + QLatin1Char('/') + m_listed.at(listed));
}

void SetPictureWidget::file_Button_Clicked()
{
    const QString path =
        m_openFileDialog(this, tr("选择图片文件"), QDir::currentPath(), QStringLiteral("(*.png *.bmp *.jpg)"));
    if (path.isEmpty())
        return;
    if (loadImage(path))
        showLocalFile(lastComponent(path));
    else if (const ComPictureModule *m = heldModel<ComPictureModule>())
        showLocalFile(m->fileName());
}

void SetPictureWidget::showLocalFile(const QString &name)
{
    // Measured with the font the button paints with once it is styled.
    file_Button->ensurePolished();
    const int room = file_Button->width() - 2 * kButtonTextMargin;
    file_Button->setText(file_Button->fontMetrics().elidedText(name, Qt::ElideMiddle, room));
    file_Button->setToolTip(name);
}

bool SetPictureWidget::loadImage(QString path)
{
    ComPictureModule *m = heldModel<ComPictureModule>();
    if (!m)
        return false;
    // The picture read once on a copy first, to know its size: one the
    // sheet cannot hold at the scale in force is taken at a smaller one.
    const std::unique_ptr<ComParentModule> copy = EditMesg::trialCopy(editModule());
    auto *picked = qobject_cast<ComPictureModule *>(copy.get());
    QString refusal;
    if (!picked || !picked->load(path, &refusal)) {
        refuseLoad(refusal);
        return false;
    }
    const SheetFit fit = fitOnSheet(*picked, m->scale());
    if (!fit.refusal.isEmpty()) {
        warnRefused(tr("无法修改") + QLatin1Char('\n') + fit.refusal);
        setParam();
        return false;
    }
    // Tried on a copy first: a picture the message cannot take changes
    // nothing (the editor's box says why), and the list goes back to its
    // file. The file read there again: it may have changed since.
    bool loaded = true;
    const bool taken = changeHeld<ComPictureModule>([&path, &loaded, &refusal, &fit](ComPictureModule &p) {
        loaded = p.load(path, &refusal) && loaded;
        if (fit.percent > 0)
            p.setScale(float(fit.percent) / 100.0f);
        keepShape(p);
    });
    if (!taken) {
        setParam();
        return false;
    }
    if (!loaded) {
        refuseLoad(refusal);
        return false;
    }
    editModule()->updatePixmap(false);
    setParam();
    if (fit.percent > 0) {
        // The scale entry shows another scale than the operator chose:
        // say why, beside the file, with either file control.
        status_Label->setText(tr("已缩放至 %1%").arg(fit.percent));
        status_Label->show();
    }
    return true;
}

void SetPictureWidget::refuseLoad(const QString &refusal)
{
    // The element keeps its picture; the list goes back to its file.
    if (!refusal.isEmpty()) {
        // A picture the message cannot hold: its size and the limit, in a
        // box as a picture too large for the sheet is refused.
        warnRefused(tr("无法修改") + QLatin1Char('\n') + refusal);
        setParam();
        return;
    }
    setParam();
    status_Label->setText(tr("图像文件过大或格式不正确"));
    status_Label->show();
}

void SetPictureWidget::keepShape(ComPictureModule &picked)
{
    const QSize sides = ComPictureModule::sidesKeepingShape(picked.sourceImage().size(), picked.scale());
    if (sides.isEmpty())
        return;
    picked.setSWidth(sides.width());
    picked.setSHeight(sides.height());
}

SetPictureWidget::SheetFit SetPictureWidget::fitOnSheet(ComPictureModule &picked, float scale)
{
    // Judged as the open message judges a step (EditMesg::fitsAfter()):
    // on the printer's sheet, unless the element stays as large as it was.
    const QSize sheet(EditorHost::sheetWidthDots(), EditorHost::sheetHeightDots());
    const QSize was(editModule()->module()->width(), editModule()->module()->height());
    SheetFit fit;
    keepShape(picked);
    if (MessageLimits::fitsSheet(picked, sheet, was, nullptr))
        return fit;
    // The whole percents of the panel's range below the scale in force,
    // the largest first.
    int tried = qRound(scale * 100.0f);
    for (int percent = kMaxPercent; percent >= kMinPercent; --percent) {
        if (float(percent) / 100.0f >= scale - 0.001f)
            continue;
        tried = percent;
        picked.setScale(float(percent) / 100.0f);
        keepShape(picked);
        if (MessageLimits::fitsSheet(picked, sheet, was, nullptr)) {
            fit.percent = percent;
            return fit;
        }
    }
    // Not even at the smallest scale: its size, the sheet's and that scale.
    const QSize pixels = picked.sourceImage().size();
    const bool tooTall = picked.height() > sheet.height() && picked.height() > was.height();
    fit.refusal = (tooTall ? tr("图案过高: %1 x %2 像素，缩放至最小的 %3% 仍为 %4 x %5 点 (本机型的信息最高 %6 点)")
                           : tr("图案过宽: %1 x %2 像素，缩放至最小的 %3% 仍为 %4 x %5 点 (本机型的信息最宽 %6 点)"))
                      .arg(pixels.width())
                      .arg(pixels.height())
                      .arg(tried)
                      .arg(picked.width())
                      .arg(picked.height())
                      .arg(tooTall ? sheet.height() : sheet.width());
    return fit;
}

void SetPictureWidget::inverse_ComboBox_Activated(int index)
{
    ComPictureModule *m = heldModelOrRefuse<ComPictureModule>();
    if (!m || (index != 0 && index != 1))
        return;
    const bool inverse = index == 1;
    if (inverse == m->inverse())
        return;
    m->setInverse(inverse);
    editModule()->updatePixmap(false);
}

void SetPictureWidget::direction_LineEdit_VirEnter()
{
    ComPictureModule *m = heldModelOrRefuse<ComPictureModule>();
    if (!m)
        return;
    // Every digit typed: a number beyond an int turns as one at its end.
    int degrees = NumberEntry::held(direction_LineEdit, std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max())
                      .value_or(0);
    if (degrees < 0)
        degrees = kLastDegree;
    else if (degrees > kLastDegree)
        degrees = 0;
    direction_LineEdit->setText(QString::number(degrees));
    if (degrees == m->direc())
        return;
    // The picture's own setter: it turns the shown image.
    if (!changeHeld<ComPictureModule>([degrees](ComPictureModule &p) { p.setDirec(degrees); })) {
        direction_LineEdit->setText(QString::number(m->direc()));
        return;
    }
    editModule()->updatePixmap(false);
}

void SetPictureWidget::applySide(Side side)
{
    ComPictureModule *m = heldModelOrRefuse<ComPictureModule>();
    if (!m)
        return;
    VirLineEdit *edit = side == Side::Width ? width_LineEdit : height_LineEdit;
    // Text that is no number counts as 0, so as the smallest side.
    const int value = NumberEntry::held(edit, kMinSide, side == Side::Width ? kMaxWidth : kMaxHeight).value_or(kMinSide);
    const bool taken = changeHeld<ComPictureModule>([side, value](ComPictureModule &p) {
        if (side == Side::Width)
            p.setSWidth(value);
        else
            p.setSHeight(value);
    });
    if (!taken) {
        edit->setText(QString::number(side == Side::Width ? m->sWidth() : m->sHeight()));
        return;
    }
    edit->setText(QString::number(value));
    editModule()->updatePixmap(false);
}

void SetPictureWidget::width_LineEdit_VirEnter()
{
    applySide(Side::Width);
}

void SetPictureWidget::height_LineEdit_VirEnter()
{
    applySide(Side::Height);
}

void SetPictureWidget::scale_LineEdit_VirEnter()
{
    if (scale_LineEdit->text().isEmpty())
        scale_LineEdit->setText(QStringLiteral("0"));
    ComPictureModule *m = heldModelOrRefuse<ComPictureModule>();
    if (!m)
        return;
    // Text that is no number counts as 0, so as the smallest scale.
    const int percent = NumberEntry::held(scale_LineEdit, kMinPercent, kMaxPercent).value_or(kMinPercent);
    if (!changeHeld<ComPictureModule>([percent](ComPictureModule &p) { p.setScale(float(percent) / 100.0f); })) {
        scale_LineEdit->setText(QString::number(qRound(m->scale() * 100)));
        return;
    }
    scale_LineEdit->setText(QString::number(percent));
    editModule()->updatePixmap(false);
    if (m->image().isNull()) {
        width_LineEdit->clear();
        height_LineEdit->clear();
    } else {
        width_LineEdit->setText(QString::number(m->sWidth()));
        height_LineEdit->setText(QString::number(m->sHeight()));
    }
}
