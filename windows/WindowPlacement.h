#pragma once

class QWidget;

// Twips, the layout's unit, are a fifteenth of a logical pixel.
constexpr int twips(int value) {
    return value / 15;
}

// Places a window so that its outer size, frame and title bar included, stands in the middle
// of its screen; offsetDown moves it lower by that many pixels. A window manager that adds the
// frame only when it shows the window gets it placed again by that frame, once, when it is shown.
void centreOnScreen(QWidget& window, int offsetDown = 0);
