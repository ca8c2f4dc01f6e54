// The reference of the start-up benchmark: a Qt program that shows one
// 800 x 480 window and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(800, 480);
    window.show();
    return app.exec();
}
