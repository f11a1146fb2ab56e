#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ParamSet.h"
#include "engine/SideFields.h"
#include "engine/Table.h"
#include "fuzz/Script.h"
#include "tests/fakes/ScriptedRandomSource.h"
#include "windows/DrawingSurface.h"

// The main window's state and handlers without the windows: each step runs as its click would,
// then the invariants of the state it leaves are checked.
class Session {
public:
    Session();
    void run(const Step& step);

private:
    struct Side {
        SideFields fields;
        SingleTable table;
        ParamSet params;
        std::int16_t ready = 0;
        Colour zeroLine;
    };

    void generate(Side& side, int generator);
    void copy(const Side& side);
    void combine(int combination);
    void transfer(Side& side);
    void exportText(int form, int directive);

    std::array<Side, 2> sides_;
    DoubleTable tableC_;
    ParamSet paramsC_;
    std::int16_t readyC_ = 0;
    std::string custom_ = "dc.w";
    std::string outText_;
    SeededRandomSource random_{0};
};
