#pragma once

#include <cstdint>
#include <optional>
#include <span>

// The uniform random source of the random generators, injected so tests can fix its sequence.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Starts a new sequence; called once per generator click.
    virtual void reseed() = 0;
    // The 32-bit seed the last reseed started its sequence from, so that a command line's
    // --seed N before the step draws the same; nothing where it started from none.
    virtual std::optional<std::uint32_t> seed() const { return std::nullopt; }
    // A draw r with 0 <= r < 1, exactly representable as a single.
    virtual float draw() = 0;
    // The next draws into out, exactly as that many calls of draw() would give them.
    virtual void drawMany(std::span<float> out) {
        for (float& r : out)
            r = draw();
    }
};
