/*
 * Measures how far the numbers an output holds lie from the values they came from, and puts the
 * result into one line of text. The three measuring functions differ in where the written number
 * comes from: the whole number of a size, text parsed back, or a narrowing to single. They feed a
 * Tally pair by pair and take its result, to which the sized and floating ones add a byte count.
 */
#include "output/OutputStats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/NumberServices.h"

namespace {

// Gathers the numbers written and their differences from C's values, one value at a time.
class Tally {
public:
    void add(double value, double written) {
        // The first number seeds both ends; starting from the zeros of a fresh OutputStats would
        // report min 0 for a table of 5 and 7.
        if (stats_.values == 0) {
            stats_.min = written;
            stats_.max = written;
        }
        stats_.min = std::min(stats_.min, written);
        stats_.max = std::max(stats_.max, written);
        const double error = std::fabs(value - written);
        stats_.maxError = std::max(stats_.maxError, error);
        squares_ += error * error;
        ++stats_.values;
    }

    OutputStats finish() {
        // Without values the error stays 0 instead of becoming 0/0. Errors of 0.5 and 0 give
        // sqrt(0.25 / 2), about 0.354.
        if (stats_.values > 0)
            stats_.rmsError = std::sqrt(squares_ / static_cast<double>(stats_.values));
        return stats_;
    }

private:
    OutputStats stats_;
    double squares_ = 0;
};

void appendNumber(std::string& line, const char* key, double number) {
    char buffer[32];
    line += key;
    // to_chars without a format gives the shortest text that reads back to the same double, at
    // most 24 characters, so the buffer has room.
    line.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

void appendError(std::string& line, const char* key, double error) {
    char buffer[32];
    line += key;
    line.append(
        buffer,
        std::to_chars(buffer, buffer + sizeof buffer, error, std::chars_format::general, 6).ptr);
}

}  // namespace

OutputStats sizedStats(std::span<const double> values, const SizedNumbers& numbers) {
    Tally tally;
    for (std::size_t i = 0; i < values.size(); ++i)
        tally.add(values[i], static_cast<double>(numbers.number(i)));
    OutputStats stats = tally.finish();
    stats.bytes = values.size() * wholeSizeBytes(numbers.options.size);
    return stats;
}

Result formStats(std::span<const double> values, NumberForm form, OutputStats& outStats) {
    // Refused before any tallying, so outStats keeps its old content on failure.
    if (!fitsForm(values, form))
        return Result::failure(formRefusal(form));
    Tally tally;
    char text[numberTextRoom + numberSeparatorRoom];
    for (const double value : values) {
        const char* const end = writeNumbers(text, text + sizeof text, {&value, 1}, form);
        tally.add(value, numericValue(std::string_view(text, end)));
    }
    outStats = tally.finish();
    return Result::success();
}

OutputStats floatingStats(std::span<const double> values, bool doublePrecision) {
    Tally tally;
    // Narrowing and widening again shows the loss of a single: 0.1 comes back about 1.5e-9 too
    // large, while 0.5 comes back unchanged.
    for (const double value : values)
        tally.add(value, doublePrecision ? value : static_cast<double>(static_cast<float>(value)));
    OutputStats stats = tally.finish();
    stats.bytes = values.size() * (doublePrecision ? sizeof(double) : sizeof(float));
    return stats;
}

std::string statsLine(const OutputStats& stats) {
    std::string line = "values=" + std::to_string(stats.values);
    if (stats.values > 0) {
        appendNumber(line, " min=", stats.min);
        appendNumber(line, " max=", stats.max);
    }
    if (stats.bytes)
        line += " bytes=" + std::to_string(*stats.bytes);
    appendError(line, " max_error=", stats.maxError);
    appendError(line, " rms_error=", stats.rmsError);
    return line;
}
