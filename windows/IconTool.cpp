// Writes the program's icon at one size as a PNG, for the icon theme the program is installed with.
//   tarvenna-icon SIZE FILE
#include <QImage>
#include <QString>
#include <cstdio>

#include "windows/Artwork.h"

int main(int argc, char* argv[]) {
    bool isNumber = false;
    const int size = argc == 3 ? QString::fromLocal8Bit(argv[1]).toInt(&isNumber) : 0;
    if (!isNumber || size < 1) {
        std::fprintf(stderr, "usage: tarvenna-icon SIZE FILE\n");
        return 2;
    }
    if (!sineformIconImage(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "tarvenna-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
