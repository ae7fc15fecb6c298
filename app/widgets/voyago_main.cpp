#include <QApplication>
#include <QIcon>

#include <string>

#include "app/app_context.h"
#include "app/widgets/main_window.h"
#include "ui/first_paint_quit.h"
#include "ui/program_logo.h"
#include "ui/qt_dialogs.h"
#include "ui/window_placement.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setWindowIcon(QIcon(ui::ProgramLogo(64)));
    ui::FitDialogsWithinScreen(application);

    // The options are read as one text, the arguments joined with blanks (Qt has taken its own
    // out of argv by now).
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) {
            commandLine += ' ';
        }
        commandLine += argv[i];
    }

    ui::QtDialogs dialogs;
    app::AppContext context;
    app::MainWindow window(context, dialogs);
    ui::QuitAfterFirstPaintIfAsked(window);
    app::StartUpOptions options;
    options.modalDialogs = app::ModalDialogsFromEnvironment();
    window.StartUp(commandLine, options);
    return application.exec();
}
