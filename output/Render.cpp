#include "output/Render.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "engine/Workbench.h"
#include "output/JoiningSink.h"
#include "output/formats/WaveFormat.h"
#include "output/numbers/ByteParts.h"

namespace {

// The Integer form's numbers are the largest whole numbers not above C's values.
std::vector<double> floors(std::span<const double> values) {
    std::vector<double> floored(values.size());
    std::transform(values.begin(), values.end(), floored.begin(),
                   [](double value) { return std::floor(value); });
    return floored;
}

// The values a saturated float wave writes: those beyond -1 ... 1 at the end they passed.
std::vector<double> saturatedSamples(std::span<const double> values) {
    std::vector<double> samples(values.size());
    std::transform(values.begin(), values.end(), samples.begin(),
                   [](double value) { return std::clamp(value, -1.0, 1.0); });
    return samples;
}

// The text formats write the window's forms, or with --form double the doubles' shortest text;
// every other format holds binary floating point, doubles where no form is given.
Result unsizedStats(std::span<const double> values, const OutputOptions& options,
                    const Format& format, OutputStats& stats, std::span<const double> exact) {
    if (format.formText) {
        if (!options.doublePrecision)
            return formStats(values, options.form.value_or(NumberForm::Rounded), stats, exact);
        stats = floatingStats(values, true, exact);
        // Doubles written as text are no bytes of data.
        stats.bytes.reset();
        return Result::success();
    }
    const bool doubles = options.doublePrecision || !options.form;
    if (options.overflow == Overflow::Saturate) {
        stats = floatingStats(saturatedSamples(values), doubles,
                              exact.size() == values.size() ? exact : values);
        return Result::success();
    }
    stats = floatingStats(values, doubles, exact);
    return Result::success();
}

// Puts the option's name in front of the message from checkSized. It reads options.size without a
// test, so it may be called only where a size is set.
Result sizeRefusal(const OutputOptions& options, const Result& refused) {
    return Result::failure("--size " + std::string(wholeSizeName(options.size->size)) + ": " +
                           refused.message);
}

// Each part of the whole numbers as a table of unsigned bytes of its own, named by the label and
// the part (table_lo where there is no label), the header line only before the first.
template <typename Write>
Result writeByteParts(const SizedNumbers& numbers, const OutputOptions& options,
                      const Write& write) {
    const std::string label = options.label.empty() ? "table" : options.label;
    for (std::size_t p = 0; p < options.split.size(); ++p) {
        const BytePart& part = options.split[p];
        std::vector<double> bytes(numbers.size());
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = (numbers.bits(i) >> (8 * part.byte)) & 0xFF;
        OutputOptions partOptions = options;
        partOptions.split.clear();
        partOptions.label = label + "_" + part.name;
        partOptions.size = SizeOptions{};
        partOptions.size->size = WholeSize::Byte;
        partOptions.size->signedness = Signedness::Unsigned;
        if (p > 0)
            partOptions.header.clear();
        SizedNumbers partNumbers;
        if (Result r = checkSized(bytes, *partOptions.size, partNumbers); !r.ok)
            return r;
        if (Result r = write(FormatInput{bytes, partOptions, &partNumbers}); !r.ok)
            return r;
    }
    return Result::success();
}

// Starts the sink for the first of several outputs written one after another.
class OnceStartedSink : public PieceSink {
public:
    explicit OnceStartedSink(PieceSink& sink) : sink_(sink) {}
    bool start() override {
        if (started_)
            return true;
        started_ = true;
        return sink_.start();
    }
    bool take(std::string_view piece) override { return sink_.take(piece); }

private:
    PieceSink& sink_;
    bool started_ = false;
};

// Calls write with the input the format takes: C's values, and with a size their whole numbers,
// the Integer form's floors in place of the values, once every one of them is known to fit.
template <typename Write>
Result withInput(std::span<const double> values, const OutputOptions& options, const Format& format,
                 OutputStats* stats, std::span<const double> exact, const Write& write) {
    if (options.frameSize && values.size() % *options.frameSize != 0) {
        return Result::failure("--frame-size " + std::to_string(*options.frameSize) + ": C's " +
                               std::to_string(values.size()) +
                               " values are no whole number of frames of that size");
    }
    if (!options.size) {
        if (stats) {
            if (Result r = unsizedStats(values, options, format, *stats, exact); !r.ok)
                return r;
        }
        return write(FormatInput{values, options, nullptr});
    }
    std::vector<double> floored;
    std::span<const double> wholeValues = values;
    if (options.form == NumberForm::Integer) {
        floored = floors(values);
        wholeValues = floored;
    }
    SizedNumbers numbers;
    if (Result r = checkSized(wholeValues, *options.size, numbers); !r.ok)
        return sizeRefusal(options, r);
    if (stats) {
        *stats = sizedStats(values, numbers, exact);
        // A wave file packs 24-bit samples in three bytes.
        if (format.name == waveFormat.name)
            stats->bytes = values.size() * waveSampleBytes(options);
    }
    if (!options.split.empty())
        return writeByteParts(numbers, options, write);
    return write(FormatInput{values, options, &numbers});
}

// The format's whole output: its own where it makes one, else its pieces joined.
Result writeWhole(const Format& format, const FormatInput& input, std::string& out) {
    if (format.write)
        return format.write(input, out);
    // Joined in a string of its own and moved to out after success, so a format that fails midway
    // leaves out unchanged.
    JoiningSink joined;
    if (Result r = format.writePieces(input, joined); !r.ok)
        return r;
    out = std::move(joined.text);
    return Result::success();
}

// The format's pieces, or its whole output as one piece where it makes no pieces.
Result writeInPieces(const Format& format, const FormatInput& input, PieceSink& sink) {
    if (format.writePieces)
        return format.writePieces(input, sink);
    std::string whole;
    if (Result r = format.write(input, whole); !r.ok)
        return r;
    // The whole output is the single piece, so there is nothing left to stop when take returns
    // false, and the result is ignored. A sink that declines to start is no failure of the
    // rendering either.
    if (sink.start())
        sink.take(whole);
    return Result::success();
}

// The first option given that the format has no use for.
Result refuseUntaken(const Format& format, const OptionSet& given) {
    for (const OutputOption option : allOutputOptions) {
        if (given.has(option) && !format.takes.has(option))
            return Result::failure("--format " + std::string(format.name) + " takes no " +
                                   std::string(optionFlag(option)));
    }
    return Result::success();
}

// The Integer form's floor is how its values become whole, so a rounding given beside it would
// go unused.
Result refuseRoundingOfFloors(const OutputOptions& options) {
    if (options.form != NumberForm::Integer || !options.size || !options.size->rounding)
        return Result::success();
    return Result::failure("--round " + std::string(roundingName(*options.size->rounding)) +
                           ": --form integer writes the floor of each value; give one of them");
}

}  // namespace

std::span<const double> valuesOfC(const DoubleTable& tableC, double count) {
    if (!(count > 0))
        return {};
    if (count >= static_cast<double>(tableC.size()))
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
    if (Result r = refuseUntaken(*format, givenOptions(options)); !r.ok)
        return r;
    if (!options.split.empty()) {
        if (!options.size)
            return Result::failure("--split needs --size word or long");
        if (Result r = checkByteParts(options.split, options.size->size); !r.ok)
            return r;
    }
    if (Result r = refuseRoundingOfFloors(options); !r.ok)
        return r;
    return format->check ? format->check(options) : Result::success();
}

Result renderTable(std::span<const double> valuesOfC, const OutputOptions& options,
                   std::string& out) {
    return renderTable(valuesOfC, options, formats(), out);
}

Result renderTable(std::span<const double> valuesOfC, const OutputOptions& options,
                   std::span<const Format> formatTable, std::string& out, OutputStats* stats,
                   std::span<const double> exactValues) {
    if (Result r = checkOutput(options, formatTable); !r.ok)
        return r;
    const Format& format = *findFormat(options.format, formatTable);
    try {
        if (!options.split.empty()) {
            JoiningSink joined;
            OnceStartedSink once(joined);
            if (Result r = withInput(
                    valuesOfC, options, format, stats, exactValues,
                    [&](const FormatInput& input) { return writeInPieces(format, input, once); });
                !r.ok)
                return r;
            out = std::move(joined.text);
            return Result::success();
        }
        return withInput(valuesOfC, options, format, stats, exactValues,
                         [&](const FormatInput& input) { return writeWhole(format, input, out); });
    } catch (const std::bad_alloc&) {
        return Result::failure(notEnoughMemoryFor(valuesOfC.size()));
    }
}

Result renderPieces(std::span<const double> valuesOfC, const OutputOptions& options,
                    std::span<const Format> formatTable, PieceSink& sink, OutputStats* stats,
                    std::span<const double> exactValues) {
    if (Result r = checkOutput(options, formatTable); !r.ok)
        return r;
    const Format& format = *findFormat(options.format, formatTable);
    try {
        OnceStartedSink once(sink);
        return withInput(
            valuesOfC, options, format, stats, exactValues,
            [&](const FormatInput& input) { return writeInPieces(format, input, once); });
    } catch (const std::bad_alloc&) {
        return Result::failure(notEnoughMemoryFor(valuesOfC.size()));
    }
}
