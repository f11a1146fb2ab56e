#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string>

#include "engine/Combine.h"
#include "engine/Generators.h"
#include "engine/ParamSet.h"
#include "engine/RandomSource.h"
#include "engine/Result.h"
#include "engine/Table.h"
#include "windows/DrawingSurface.h"
#include "windows/Services.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PictureBox;

// The main window: it owns the tables, their parameter sets and ready flags, and every control.
class Sineform : public QWidget {
    Q_OBJECT

public:
    Sineform(Services& services, RandomSource& random, QWidget* parent = nullptr);

    // Start-up after the about window: the degree factor, the ready flags, centring.
    void Form_Load();

    void drawC();
    // Builds outText from tableC and the option groups as they stand now.
    Result makefile();
    void Closefile(const std::string& Filename);

    SingleTable tableA;
    SingleTable tableB;
    DoubleTable tableC;
    float degToRad = 0;
    std::string outText;
    std::string saveName;
    ParamSet paramsA;
    ParamSet paramsB;
    ParamSet paramsC;
    std::int16_t readyA = 0;
    std::int16_t readyB = 0;
    std::int16_t readyC = 0;

private:
    // What a handler needs of side A or B.
    struct Side {
        std::array<QLineEdit*, 5> fields;  // start, end, count, min, max
        PictureBox* picture;
        SingleTable& table;
        ParamSet& params;
        std::int16_t& ready;
        Colour zeroLine;
    };
    Side sideA();
    Side sideB();

    // A generator click on a side: clear its box, generate, then draw, cross or error.
    void runGenerator(Side side, Generator generator);

    // The copies into C, the combinations of A and B, and the transfers from C into a side.
    void copySideToC(const Side& side);
    void combineToC(Combination combination);
    void transferToSide(const Side& side);

    void Command1_Click();   // "A+B"
    void Command2_Click();   // "A-B"
    void Command3_Click();   // "B-A"
    void Command4_Click();   // "MIX"
    void Command5_Click();   // "A"
    void Command6_Click();   // "B"
    void Command7_Click();   // "Sine" A
    void Command8_Click();   // "Sine" B
    void Command9_Click();   // "<- A"
    void Command10_Click();  // "B ->"
    void Command11_Click();  // "Save To File"
    void Command12_Click();  // "Save To Clipboard"
    void Command13_Click();  // "About"
    void Command14_Click();  // "About"
    void Command15_Click();  // "A+B/2"
    void Command16_Click();  // "RND" A
    void Command17_Click();  // "RND" B
    void Command18_Click();  // "True RND" A
    void Command19_Click();  // "True RND" B
    void Option2_Click();

    Services& services_;
    RandomSource& random_;

    std::array<QLineEdit*, 11> Text{};  // Text1 ... Text11 at 0 ... 10
    QLabel* Label16 = nullptr;
    QLabel* Label17 = nullptr;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    PictureBox* Picture3 = nullptr;
    std::array<QRadioButton*, 4> Option1{};
    std::array<QRadioButton*, 3> Option2{};
};
