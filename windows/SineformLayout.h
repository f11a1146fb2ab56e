#pragma once

#include <span>

#include "windows/DrawingSurface.h"

class QWidget;

enum class ControlKind {
    PictureBox,
    Letter,  // a big coloured letter over a column
    Label,
    BorderedLabel,
    TextBox,
    DisabledTextBox,
    Button,
    BoldButton,
    Frame,
    Option,
    SelectedOption,
    Line,  // from left, top to left + width, top + height
};

// One control of the main window; positions and sizes in twips, inside its frame if it has one.
struct ControlEntry {
    const char* name;
    ControlKind kind;
    const char* caption;
    int left;
    int top;
    int width;
    int height;
    const char* frame = nullptr;
    Colour colour{};
};

// The main window's inside, in twips.
inline constexpr int sineformWidth = 9255;
inline constexpr int sineformHeight = 6375;

// Every control of the main window, in the order they are made.
std::span<const ControlEntry> sineformLayout();

// Makes the controls of the layout on the window, with their names, places, captions and
// fonts, and sets the tab order down each column.
void buildSineformControls(QWidget& window);
