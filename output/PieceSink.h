#pragma once

#include <string_view>

// Where output goes piece by piece, in order, while the rest is still being made. start comes
// once, after everything that could refuse the output has passed and before the first piece, so
// a refused output reaches nothing. A false from either stops the output; the sink keeps why.
class PieceSink {
public:
    virtual ~PieceSink() = default;
    virtual bool start() = 0;
    virtual bool take(std::string_view piece) = 0;
};
