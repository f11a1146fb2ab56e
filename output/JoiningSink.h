#pragma once

#include <string>
#include <string_view>

#include "output/PieceSink.h"

// Joins the pieces into one text, for a caller that takes the output whole.
class JoiningSink : public PieceSink {
public:
    bool start() override { return true; }
    bool take(std::string_view piece) override {
        text += piece;
        return true;
    }
    std::string text;
};
