// The baseline of the start-up measurement: a bare main window with an MDI area, of the
// program's size, shown and quit after its first paint as VOYAGO_QUIT_WHEN_SHOWN=1 makes the
// program quit.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "ui/first_paint_quit.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(800, 600);
    ui::QuitAfterFirstPaintIfAsked(window);
    window.show();
    return application.exec();
}
