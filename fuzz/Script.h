#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One step of a fuzz script: a field typed, or a button pressed.
struct Step {
    enum class Kind {
        SetField,   // side, field (0 start ... 4 max), text
        SetCustom,  // the custom directive field, text
        Seed,       // number: the seed of the following random fills
        Generate,   // side, choice: 0 Sine, 1 RND, 2 True RND
        Copy,       // side: "A" or "B"
        Combine,    // choice: 0 "A+B", 1 "A-B", 2 "B-A", 3 "A+B/2", 4 "MIX"
        Transfer,   // side: "<- A" or "B ->"
        Export,     // choice: the number form; directive: 0 "DC.B", 1 "DCB", 2 "Custom"
    };
    Kind kind = Kind::SetField;
    int side = 0;  // 0 A, 1 B
    int field = 0;
    int choice = 0;
    int directive = 0;
    std::uint32_t number = 0;
    std::string text;
};

// Counts above this are lowered to it while decoding, so that every run stays fast; larger
// accepted counts only repeat the same loops.
inline constexpr int fuzzCountLimit = 4096;

// Longer scripts only repeat what shorter ones reach.
inline constexpr std::size_t maxSteps = 64;

// Decodes the fuzzer's bytes, one step per line, unknown lines skipped:
//   A1=text ... A5=text, B1=text ... B5=text   the five fields of a side
//   T=text                                      the custom directive field
//   #digits                                     the seed of the random fills
//   sA sB rA rB tA tB                           "Sine", "RND", "True RND" of a side
//   cA cB                                       the copies "A" and "B"
//   +  -  ~  /  *                               "A+B", "A-B", "B-A", "A+B/2", "MIX"
//   <  >                                        "<- A", "B ->"
//   x<form 0-3><directive 0-2>                  export with those options
std::vector<Step> decodeScript(const std::uint8_t* data, std::size_t size);
