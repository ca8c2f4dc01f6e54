#ifndef MYTABLEWIDGET_H
#define MYTABLEWIDGET_H

#include <QTableWidget>

// A table that tells its page about every mouse press and release before it
// handles them itself, so the page sees the selection as it was.
class MyTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit MyTableWidget(QWidget *parent = nullptr);
    MyTableWidget(int rows, int columns, QWidget *parent = nullptr);

signals:
    void mousePress();
    void mouseRelease();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Q_DISABLE_COPY(MyTableWidget)
};

#endif // MYTABLEWIDGET_H
