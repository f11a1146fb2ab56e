#pragma once

#include <array>
#include <span>

#include "preview/DrawingSurface.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class PictureBox;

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

// A side's five fields, in the order of SideFields.
struct SideFieldBoxes {
    QLineEdit* startAngle;
    QLineEdit* endAngle;
    QLineEdit* count;
    QLineEdit* minValue;
    QLineEdit* maxValue;
};

// The controls the handlers use, by their names.
struct SineformControls {
    SideFieldBoxes fieldsA;  // Text1 ... Text5
    SideFieldBoxes fieldsB;  // Text6 ... Text10
    QLineEdit* Text11;
    QLabel* Label16;
    QLabel* Label17;
    PictureBox* Picture1;
    PictureBox* Picture2;
    PictureBox* Picture3;
    std::array<QRadioButton*, 4> Option1;
    std::array<QRadioButton*, 3> Option2;
    std::array<QPushButton*, 19> Command;  // Command1 ... Command19 at 0 ... 18
};

// Makes the controls of the layout on the window, with their names, places, captions and
// fonts, sets the tab order down each column, and hands back the controls the handlers use. A
// name the layout lacks, or a control of another kind, stops the program here, at start-up.
SineformControls buildSineformControls(QWidget& window);
