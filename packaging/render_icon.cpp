// Writes the program's logo as a PNG of the given size, for the icon theme folders: the
// installed icon is the picture the program draws itself. Usage: voyago_icon SIZE FILE.
#include <QGuiApplication>
#include <QPixmap>

#include <cstdio>
#include <string>

#include "ui/program_logo.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: voyago_icon SIZE FILE.png\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    int size = std::stoi(argv[1]);
    if (!ui::ProgramLogo(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "voyago_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
