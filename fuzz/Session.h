#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>

#include "engine/ParamSet.h"
#include "engine/RandomSource.h"
#include "engine/SideFields.h"
#include "engine/Table.h"
#include "fuzz/RecordingSurface.h"
#include "fuzz/Script.h"

// A random source with a seed from the script, so every crash replays.
class SeededSource : public RandomSource {
public:
    void setSeed(std::uint32_t seed) { seed_ = seed; }
    void reseed() override { engine_.seed(seed_ + reseeds_++); }
    float draw() override { return static_cast<float>(engine_() >> 8) * 0x1p-24f; }

private:
    std::mt19937 engine_;
    std::uint32_t seed_ = 0;
    std::uint32_t reseeds_ = 0;
};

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
        RecordingSurface picture;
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
    RecordingSurface pictureC_;
    std::string custom_ = "dc.w";
    std::string outText_;
    SeededSource random_;
};
