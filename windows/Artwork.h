#pragma once

#include <QIcon>
#include <QImage>

// The program's own pictures, painted at run time.

// The about window's background: 447 x 250 pixels in 256 colours.
QImage aboutPicture();

// Each window's icon, 32 x 32 and 16 x 16 in 16 colours.
QIcon sineformIcon();
QIcon logoformIcon();
QIcon errorformIcon();

// The main window's icon, which is the program's, painted the same way at any size.
QImage sineformIconImage(int size);
