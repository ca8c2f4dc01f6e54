#include "files/FilesOperatorWidget.h"

#include "app/StandInPage.h"

FilesOperatorWidget::FilesOperatorWidget(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(800, 422);
    setFocusPolicy(Qt::ClickFocus);
    QPalette pal = palette();
    pal.setColor(QPalette::All, QPalette::Window, QColor(204, 204, 204));
    setPalette(pal);
    setAutoFillBackground(true);
}

void FilesOperatorWidget::updateFontsTable()
{
}

void FilesOperatorWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    StandInPage::paintStandIn(this, 0);
}
