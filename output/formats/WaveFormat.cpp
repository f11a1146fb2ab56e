#include "output/formats/WaveFormat.h"

#include <cstdint>
#include <string_view>

#include "output/numbers/SizedBytes.h"

namespace {

// The largest frame the clm chunk's four digits name.
constexpr std::size_t maxWavetableFrame = 9999;

// RIFF counts its sizes in 32 bits.
constexpr std::uint64_t riffRoom = 0xFFFFFFFF;

void appendLittleEndian(std::uint32_t value, std::size_t bytes, std::string& out) {
    for (std::size_t k = 0; k < bytes; ++k)
        out += static_cast<char>((value >> (8 * k)) & 0xFF);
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

}  // namespace

Result checkWave(const OutputOptions& options) {
    if (numberBits(*options.size) != wholeSizeBits(options.size->size))
        return Result::failure("--format wav: samples fill their size; --bits does not apply");
    const std::uint32_t rate = options.rate.value_or(defaultRate);
    const std::size_t width = wholeSizeBytes(options.size->size);
    if (rate == 0)
        return Result::failure("--format wav: the rate is at least 1 Hz");
    // The header also holds the bytes a second, in 32 bits.
    if (rate > riffRoom / width)
        return Result::failure("--rate " + std::to_string(rate) + ": " +
                               std::to_string(riffRoom / width) + " Hz at most for " +
                               std::to_string(wholeSizeBits(options.size->size)) + "-bit samples");
    return Result::success();
}

Result writeWavePieces(const FormatInput& input, PieceSink& sink) {
    const OutputOptions& options = input.options;
    if (Result r = checkWave(options); !r.ok)
        return r;
    const SizedNumbers& numbers = *input.numbers;
    const WholeSize size = numbers.options.size;
    const std::size_t width = wholeSizeBytes(size);
    const std::size_t count = numbers.size();
    if (options.wavetable && (count < 1 || count > maxWavetableFrame))
        return Result::failure("--wavetable: a frame holds 1 to " +
                               std::to_string(maxWavetableFrame) + " samples");
    if (count * width + 1024 > riffRoom)
        return Result::failure("--format wav: a wave file holds less than 4 GiB");

    // Wave files store 8-bit samples unsigned and wider ones signed; a table of the other kind
    // keeps its waveform, moved by half the range, which is flipping the top bit.
    const bool waveSigned = size != WholeSize::Byte;
    const bool tableSigned = numbers.signedness == Signedness::Signed;
    const std::uint32_t flip =
        waveSigned == tableSigned ? 0 : std::uint32_t{1} << (wholeSizeBits(size) - 1);

    std::string format;
    appendLittleEndian(1, 2, format);  // PCM
    appendLittleEndian(1, 2, format);  // mono
    const std::uint32_t rate = options.rate.value_or(defaultRate);
    appendLittleEndian(rate, 4, format);
    appendLittleEndian(static_cast<std::uint32_t>(rate * width), 4, format);
    appendLittleEndian(static_cast<std::uint32_t>(width), 2, format);
    appendLittleEndian(wholeSizeBits(size), 2, format);

    std::string chunks = "WAVE";
    appendChunk("fmt ", format, chunks);
    if (options.wavetable)
        appendChunk("clm ", wavetableNote(count), chunks);
    // The samples' chunk last: its header here, the samples in pieces, then its pad byte.
    const std::size_t samplesSize = count * width;
    const std::size_t pad = samplesSize % 2;
    std::string before = "RIFF";
    appendLittleEndian(static_cast<std::uint32_t>(chunks.size() + 8 + samplesSize + pad), 4,
                       before);
    before += chunks;
    before += "data";
    appendLittleEndian(static_cast<std::uint32_t>(samplesSize), 4, before);
    writeSizedBytePieces(numbers, ByteOrder::Little, sink, before, std::string_view("\0", pad),
                         flip);
    return Result::success();
}
