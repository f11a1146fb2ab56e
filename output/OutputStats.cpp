#include "output/OutputStats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/NumberServices.h"

namespace {

// Gathers the numbers written and their differences from the exact values, one value at a time,
// absolutely and in units of the last place of the number written.
class Tally {
public:
    void add(double exact, double written, double lastPlace) {
        if (stats_.values == 0) {
            stats_.min = written;
            stats_.max = written;
        }
        stats_.min = std::min(stats_.min, written);
        stats_.max = std::max(stats_.max, written);
        const double error = std::fabs(exact - written);
        stats_.maxError = std::max(stats_.maxError, error);
        squares_ += error * error;
        const double ulps = error / lastPlace;
        stats_.maxUlp = std::max(stats_.maxUlp, ulps);
        ulpSquares_ += ulps * ulps;
        ++stats_.values;
    }

    OutputStats finish() {
        if (stats_.values > 0) {
            const auto n = static_cast<double>(stats_.values);
            stats_.rmsError = std::sqrt(squares_ / n);
            stats_.rmsUlp = std::sqrt(ulpSquares_ / n);
        }
        return stats_;
    }

private:
    OutputStats stats_;
    double squares_ = 0;
    double ulpSquares_ = 0;
};

// The exact values, or the values themselves where none are given.
std::span<const double> exactOr(std::span<const double> exact, std::span<const double> values) {
    return exact.size() == values.size() ? exact : values;
}

// The unit of the last of `digits` significant decimal digits of a number, never below `least`.
double decimalLastPlace(double number, int digits, double least) {
    if (number == 0)
        return least;
    const double exponent = std::floor(std::log10(std::fabs(number))) - (digits - 1);
    return std::max(least, std::pow(10.0, exponent));
}

double formLastPlace(NumberForm form, double written) {
    switch (form) {
        case NumberForm::Rounded:
            return 1;
        case NumberForm::Integer:
            return decimalLastPlace(written, 15, 1);
        case NumberForm::FloatingPoint:
            return decimalLastPlace(written, 7, std::numeric_limits<double>::denorm_min());
        case NumberForm::ShortFloat:
            return 0.0001;
    }
    return 1;
}

// The spacing of the binary floating-point numbers of the type at the number's magnitude.
template <typename Floating>
double binaryLastPlace(double number) {
    const auto magnitude = static_cast<Floating>(std::fabs(number));
    return static_cast<double>(
        std::nextafter(magnitude, std::numeric_limits<Floating>::infinity()) - magnitude);
}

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

OutputStats sizedStats(std::span<const double> values, const SizedNumbers& numbers,
                       std::span<const double> exact) {
    const std::span<const double> exactValues = exactOr(exact, values);
    Tally tally;
    for (std::size_t i = 0; i < values.size(); ++i)
        tally.add(exactValues[i], static_cast<double>(numbers.number(i)), 1);
    OutputStats stats = tally.finish();
    stats.bytes = values.size() * wholeSizeBytes(numbers.options.size);
    return stats;
}

Result formStats(std::span<const double> values, NumberForm form, OutputStats& outStats,
                 std::span<const double> exact) {
    if (!fitsForm(values, form))
        return Result::failure(formRefusal(form));
    const std::span<const double> exactValues = exactOr(exact, values);
    Tally tally;
    char text[numberTextRoom + numberSeparatorRoom];
    for (std::size_t i = 0; i < values.size(); ++i) {
        const char* const end = writeNumbers(text, text + sizeof text, values.subspan(i, 1), form);
        const double written = numericValue(std::string_view(text, end));
        tally.add(exactValues[i], written, formLastPlace(form, written));
    }
    outStats = tally.finish();
    return Result::success();
}

OutputStats floatingStats(std::span<const double> values, bool doublePrecision,
                          std::span<const double> exact) {
    const std::span<const double> exactValues = exactOr(exact, values);
    Tally tally;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double written =
            doublePrecision ? values[i] : static_cast<double>(static_cast<float>(values[i]));
        tally.add(
            exactValues[i], written,
            doublePrecision ? binaryLastPlace<double>(written) : binaryLastPlace<float>(written));
    }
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
    appendError(line, " max_ulp=", stats.maxUlp);
    appendError(line, " rms_ulp=", stats.rmsUlp);
    if (!stats.precision.empty())
        line += " precision=" + stats.precision;
    return line;
}
