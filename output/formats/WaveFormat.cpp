#include "output/formats/WaveFormat.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/NumberServices.h"
#include "engine/Parallel.h"
#include "output/ItemPieces.h"
#include "output/numbers/SizedBytes.h"

namespace {

// The largest frame the clm chunk's four digits name.
constexpr std::size_t maxWavetableFrame = 9999;

// RIFF counts its sizes in 32 bits.
constexpr std::uint64_t riffRoom = 0xFFFFFFFF;

constexpr std::uint32_t pcmTag = 1;
constexpr std::uint32_t floatTag = 3;  // WAVE_FORMAT_IEEE_FLOAT
constexpr unsigned packedBits = 24;

bool isPacked(const SizeOptions& size) {
    return size.size == WholeSize::Long && numberBits(size) == packedBits;
}

bool isFloatWave(const OutputOptions& options) {
    return !options.size && options.form == NumberForm::FloatingPoint && !options.doublePrecision;
}

unsigned sampleBits(const OutputOptions& options) {
    return static_cast<unsigned>(8 * waveSampleBytes(options));
}

void appendLittleEndian(std::uint32_t value, std::size_t bytes, std::string& out) {
    for (std::size_t k = 0; k < bytes; ++k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
}

char* writeLittleEndian(std::uint32_t value, std::size_t bytes, char* at) {
    for (std::size_t k = 0; k < bytes; ++k)
        *at++ = static_cast<char>((value >> (8 * k)) & 0xFF);
    return at;
}

// A chunk: its id, its size, its data and a pad byte after an odd size.
void appendChunk(std::string_view id, std::string_view data, std::string& out) {
    out += id;
    appendLittleEndian(static_cast<std::uint32_t>(data.size()), 4, out);
    out += data;
    if (data.size() % 2 != 0)
        out += '\0';
}

// What Serum writes and other wavetable synths read: "<!>", the frame size in four digits, its
// flags (no interpolation between frames, not a factory table) and a note.
std::string wavetableNote(std::size_t frame) {
    std::string digits = std::to_string(frame);
    return "<!>" + std::string(4 - digits.size(), '0') + digits + " 00000000 wavetable (tarvenna)";
}

// A float wave's samples lie within -1 ... 1; beyond, a finite value saturates where asked to.
Result checkFloatSamples(std::span<const double> values, bool saturate) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double value = values[i];
        if (value >= -1 && value <= 1)
            continue;
        const bool finite = std::isfinite(value);
        if (saturate && finite)
            continue;
        return Result::failure("value " + plainNumberText(value) + " at index " +
                               std::to_string(i) + " is not within -1 ... 1 of a float sample" +
                               (finite ? "; --overflow saturate clamps it" : ""));
    }
    return Result::success();
}

// The fmt chunk's data: PCM's 16 bytes, and for floats the size of an extension of none.
std::string formatData(const OutputOptions& options) {
    const bool floats = isFloatWave(options);
    const std::uint32_t rate = options.rate.value_or(defaultRate);
    const auto width = static_cast<std::uint32_t>(waveSampleBytes(options));
    std::string format;
    appendLittleEndian(floats ? floatTag : pcmTag, 2, format);
    appendLittleEndian(1, 2, format);  // mono
    appendLittleEndian(rate, 4, format);
    appendLittleEndian(rate * width, 4, format);
    appendLittleEndian(width, 2, format);
    appendLittleEndian(sampleBits(options), 2, format);
    if (floats)
        appendLittleEndian(0, 2, format);
    return format;
}

// The RIFF header and every chunk up to the samples' own header: what comes before the samples.
std::string headerBefore(const OutputOptions& options, std::size_t count, std::size_t samplesSize,
                         std::size_t pad) {
    std::string chunks = "WAVE";
    appendChunk("fmt ", formatData(options), chunks);
    // A format other than PCM says how many samples it holds.
    if (isFloatWave(options)) {
        std::string samples;
        appendLittleEndian(static_cast<std::uint32_t>(count), 4, samples);
        appendChunk("fact", samples, chunks);
    }
    if (options.wavetable)
        appendChunk("clm ", wavetableNote(options.frameSize.value_or(count)), chunks);
    std::string before = "RIFF";
    appendLittleEndian(static_cast<std::uint32_t>(chunks.size() + 8 + samplesSize + pad), 4,
                       before);
    before += chunks;
    before += "data";
    appendLittleEndian(static_cast<std::uint32_t>(samplesSize), 4, before);
    return before;
}

void writeFloatSamples(std::span<const double> values, bool saturate, std::string_view before,
                       PieceSink& sink) {
    writeItemPieces(
        values.size(), minimumPerThread, before, {},
        [&](std::size_t first, std::size_t last, std::string& bytes) {
            appendInRoom(bytes, (last - first) * sizeof(float), [&](char* at) {
                for (std::size_t i = first; i < last; ++i) {
                    const double value = saturate ? std::clamp(values[i], -1.0, 1.0) : values[i];
                    at = writeLittleEndian(std::bit_cast<std::uint32_t>(static_cast<float>(value)),
                                           sizeof(float), at);
                }
                return at;
            });
        },
        sink);
}

// 24 bits of a long in three bytes: its two's complement's low bytes, with `flip` flipped.
void writePackedSamples(const SizedNumbers& numbers, std::uint32_t flip, std::string_view before,
                        std::string_view after, PieceSink& sink) {
    constexpr std::size_t width = packedBits / 8;
    writeItemPieces(
        numbers.size(), minimumPerThread, before, after,
        [&](std::size_t first, std::size_t last, std::string& bytes) {
            appendInRoom(bytes, (last - first) * width, [&](char* at) {
                for (std::size_t i = first; i < last; ++i)
                    at = writeLittleEndian(numbers.bits(i) ^ flip, width, at);
                return at;
            });
        },
        sink);
}

}  // namespace

std::size_t waveSampleBytes(const OutputOptions& options) {
    if (!options.size)
        return sizeof(float);
    if (isPacked(*options.size))
        return packedBits / 8;
    return wholeSizeBytes(options.size->size);
}

Result checkWave(const OutputOptions& options) {
    if (!options.size && !isFloatWave(options))
        return Result::failure(
            "--format wav: give --size for whole-number samples or --form float for float "
            "samples");
    if (!options.size && options.overflow == Overflow::Wrap)
        return Result::failure(
            "--overflow wrap: a float sample has no low bits to keep: use error or saturate");
    if (options.size) {
        const unsigned bits = numberBits(*options.size);
        if (bits != wholeSizeBits(options.size->size) && !isPacked(*options.size))
            return Result::failure(
                "--format wav: samples fill their size or 24 bits of a long; --bits " +
                std::to_string(bits) + " does not apply");
    }
    const std::uint32_t rate = options.rate.value_or(defaultRate);
    const std::size_t width = waveSampleBytes(options);
    if (rate == 0)
        return Result::failure("--format wav: the rate is at least 1 Hz");
    // The header also holds the bytes a second, in 32 bits.
    if (rate > riffRoom / width)
        return Result::failure("--rate " + std::to_string(rate) + ": " +
                               std::to_string(riffRoom / width) + " Hz at most for " +
                               std::to_string(sampleBits(options)) + "-bit samples");
    return Result::success();
}

Result writeWavePieces(const FormatInput& input, PieceSink& sink) {
    const OutputOptions& options = input.options;
    if (Result r = checkWave(options); !r.ok)
        return r;
    const std::size_t width = waveSampleBytes(options);
    const std::size_t count = input.values.size();
    // The whole wave is one frame unless C is split into frames.
    const std::size_t frame = options.frameSize.value_or(count);
    if (options.wavetable && (frame < 1 || frame > maxWavetableFrame))
        return Result::failure("--wavetable: a frame holds 1 to " +
                               std::to_string(maxWavetableFrame) + " samples");
    if (count * width + 1024 > riffRoom)
        return Result::failure("--format wav: a wave file holds less than 4 GiB");
    const bool saturate = options.overflow == Overflow::Saturate;
    if (!input.numbers) {
        if (Result r = checkFloatSamples(input.values, saturate); !r.ok)
            return r;
    }

    // The samples' chunk last: its header before the samples, its pad byte after them.
    const std::size_t samplesSize = count * width;
    const std::size_t pad = samplesSize % 2;
    const std::string before = headerBefore(options, count, samplesSize, pad);
    const std::string_view after("\0", pad);
    if (!input.numbers) {
        writeFloatSamples(input.values, saturate, before, sink);
        return Result::success();
    }
    // Wave files store 8-bit samples unsigned and wider ones signed; a table of the other kind
    // keeps its waveform, moved by half the range, which is flipping the top bit.
    const SizedNumbers& numbers = *input.numbers;
    const bool waveSigned = numbers.options.size != WholeSize::Byte;
    const bool tableSigned = numbers.signedness == Signedness::Signed;
    const std::uint32_t flip =
        waveSigned == tableSigned ? 0 : std::uint32_t{1} << (sampleBits(options) - 1);
    if (isPacked(numbers.options))
        writePackedSamples(numbers, flip, before, after, sink);
    else
        writeSizedBytePieces(numbers, ByteOrder::Little, sink, before, after, flip);
    return Result::success();
}
