#include "output/Render.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/Workbench.h"

namespace {

// The Integer form's numbers are the largest whole numbers not above C's values.
std::vector<double> floors(std::span<const double> values) {
    std::vector<double> floored(values.size());
    std::transform(values.begin(), values.end(), floored.begin(),
                   [](double value) { return std::floor(value); });
    return floored;
}

Result render(std::span<const double> values, const OutputOptions& options, const Format& format,
              std::string& out, OutputStats* stats) {
    if (!options.size) {
        // The text writes the window's forms; every other format holds binary floating point.
        if (stats && format.name != "text")
            *stats = floatingStats(values, options.doublePrecision);
        else if (stats) {
            if (Result r = formStats(values, options.form, *stats); !r.ok)
                return r;
        }
        return format.write({values, nullptr, options}, out);
    }
    std::vector<double> floored;
    std::span<const double> numbers = values;
    if (options.form == NumberForm::Integer) {
        floored = floors(values);
        numbers = floored;
    }
    SizedTable whole;
    if (Result r = makeSized(numbers, *options.size, whole); !r.ok) {
        return Result::failure("--size " + std::string(wholeSizeName(options.size->size)) + ": " +
                               r.message);
    }
    if (Result r = format.write({values, &whole, options}, out); !r.ok)
        return r;
    if (stats)
        *stats = sizedStats(values, whole);
    return Result::success();
}

}  // namespace

std::span<const double> valuesOfC(const DoubleTable& tableC, float count) {
    if (!(count > 0))
        return {};
    if (static_cast<double>(count) >= static_cast<double>(tableC.size()))
        return tableC;
    return {tableC.data(), valueCount(count)};
}

Result checkOutput(const OutputOptions& options, std::span<const Format> formatTable) {
    const Format* format = findFormat(options.format, formatTable);
    if (!format)
        return Result::failure("--format " + options.format + ": use " + formatList(formatTable));
    if (format->size == SizeNeed::Required && !options.size)
        return Result::failure("--format " + options.format + " requires --size");
    if (format->size == SizeNeed::Refused && options.size)
        return Result::failure("--format " + options.format + " excludes --size");
    if (options.size) {
        const unsigned most = wholeSizeBits(options.size->size);
        const unsigned bits = numberBits(*options.size);
        if (bits < 1 || bits > most)
            return Result::failure("--bits " + std::to_string(bits) + ": a " +
                                   wholeSizeName(options.size->size) + " holds 1 to " +
                                   std::to_string(most) + " bits");
    }
    return format->check ? format->check(options) : Result::success();
}

Result renderTable(std::span<const double> valuesOfC, const OutputOptions& options,
                   std::string& out) {
    return renderTable(valuesOfC, options, formats(), out);
}

Result renderTable(std::span<const double> valuesOfC, const OutputOptions& options,
                   std::span<const Format> formatTable, std::string& out, OutputStats* stats) {
    if (Result r = checkOutput(options, formatTable); !r.ok)
        return r;
    try {
        return render(valuesOfC, options, *findFormat(options.format, formatTable), out, stats);
    } catch (const std::bad_alloc&) {
        return Result::failure(notEnoughMemoryFor(valuesOfC.size()));
    }
}
