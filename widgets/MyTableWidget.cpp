/*
 * Emits a signal for each mouse press and release, then hands the event to QTableWidget's own
 * handling.
 */
#include "widgets/MyTableWidget.h"

MyTableWidget::MyTableWidget(QWidget *parent)
    : QTableWidget(parent)
{
}

MyTableWidget::MyTableWidget(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent)
{
}

void MyTableWidget::mousePressEvent(QMouseEvent *event)
{
    emit mousePress();
    // Without this call the press would no longer select cells or start editing.
    QTableWidget::mousePressEvent(event);
}

void MyTableWidget::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseRelease();
    QTableWidget::mouseReleaseEvent(event);
}
