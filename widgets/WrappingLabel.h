#ifndef WRAPPINGLABEL_H
#define WRAPPINGLABEL_H

#include <QLabel>

// A label for plain text that may run over several lines: it breaks lines
// at word boundaries and, where a word is longer than a line (a path, a
// file name), inside the word, so nothing runs past its right edge.
// QLabel's own word wrap only breaks between words.
class WrappingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappingLabel(QWidget *parent = nullptr);

    // The size text takes in font when its lines are at most width pixels
    // wide (width at least 1): the widest line and the height of all lines.
    static QSize textSize(const QString &text, const QFont &font, int width);

    // The text on lines of its own, unbroken; a layout narrower than that
    // breaks them (heightForWidth()).
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Q_DISABLE_COPY(WrappingLabel)
};

#endif // WRAPPINGLABEL_H
