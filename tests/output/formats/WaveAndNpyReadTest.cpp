// Wave files read back by sox and Python's wave module, NumPy files by numpy's np.load, against
// the table's own numbers: each size and signedness, 24-bit and float samples, singles and
// doubles, the rate, the wavetable chunk, and tables long enough for their samples to be written
// in several pieces, the last one short.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "Producer.h"

namespace {

using namespace consumers;

struct WaveCase {
    const char* name;
    WholeSize size;
    Signedness signedness;
    std::uint32_t rate;
    bool wavetable;
    std::size_t count;
    std::optional<unsigned> bits = {};  // the samples' width where it is not the size's
};

unsigned sampleBits(const WaveCase& c) {
    return c.bits.value_or(wholeSizeBits(c.size));
}

const WaveCase waveCases[] = {
    {"byte_unsigned", WholeSize::Byte, Signedness::Unsigned, 44100, false, 37},
    {"byte_signed", WholeSize::Byte, Signedness::Signed, 8000, false, 37},
    {"word_signed", WholeSize::Word, Signedness::Signed, 44100, true, 37},
    {"word_unsigned", WholeSize::Word, Signedness::Unsigned, 48000, false, 37},
    {"long_signed", WholeSize::Long, Signedness::Signed, 96000, false, 37},
    {"long_unsigned", WholeSize::Long, Signedness::Unsigned, 44100, true, 37},
    // Samples over several pieces, the last one short; the odd count of bytes ends in a pad byte.
    {"word_signed_pieces", WholeSize::Word, Signedness::Signed, 44100, false, 140003},
    {"byte_unsigned_pieces", WholeSize::Byte, Signedness::Unsigned, 22050, false, 140003},
    // 24 bits of a long in three bytes, as --size long --bits 24 writes the numbers.
    {"long_24_signed", WholeSize::Long, Signedness::Signed, 44100, false, 37, 24},
    {"long_24_unsigned", WholeSize::Long, Signedness::Unsigned, 48000, true, 37, 24},
    {"long_24_signed_pieces", WholeSize::Long, Signedness::Signed, 96000, false, 140003, 24},
};

// Wave files hold 8-bit samples unsigned and wider ones signed: a table of the other kind is
// moved by half the range, so the waveform is the same. Each sample is the low bytes of its
// number.
std::string expectedSamples(const std::string& reference, const WaveCase& c) {
    const bool waveSigned = c.size != WholeSize::Byte;
    const std::int64_t half = std::int64_t{1} << (sampleBits(c) - 1);
    const std::int64_t shift = waveSigned == (c.signedness == Signedness::Signed) ? 0
                               : waveSigned                                       ? -half
                                                                                  : half;
    std::string bytes;
    for (const std::int64_t number : numbersOf(reference, c.size, c.signedness)) {
        const auto sample = static_cast<std::uint64_t>(number + shift);
        for (std::size_t k = 0; k < sampleBits(c) / 8; ++k)
            bytes += static_cast<char>((sample >> (8 * k)) & 0xFF);
    }
    return bytes;
}

// The doubles of a reference.
std::vector<double> doublesOf(const std::string& bytes) {
    std::vector<double> values(bytes.size() / sizeof(double));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(double));
    return values;
}

// Each value as a single, little endian, where it lies within -1 ... 1 or is clamped there.
std::string singleBytes(const std::vector<double>& values, bool clamp) {
    std::string bytes;
    for (const double value : values) {
        const auto bits = std::bit_cast<std::uint32_t>(
            static_cast<float>(clamp ? std::clamp(value, -1.0, 1.0) : value));
        for (std::size_t k = 0; k < 4; ++k)
            bytes += static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
    return bytes;
}

// Lower case without separators, to match what Python's hex() prints.
std::string hexOf(const std::string& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char ch : bytes) {
        // The cast matters where char is signed: a byte of 80 or more would otherwise give a
        // negative index.
        hex += digits[static_cast<unsigned char>(ch) >> 4];
        hex += digits[static_cast<unsigned char>(ch) & 0xF];
    }
    return hex;
}

// "name key value" lines, by name and key.
std::map<std::string, std::map<std::string, std::string>> reportOf(const std::string& output) {
    std::map<std::string, std::map<std::string, std::string>> report;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string name;
        std::string key;
        fields >> name >> key;
        std::string value;
        // Takes the rest of the line, not one word, because values such as the wavetable text
        // contain blanks. If a name and key come twice, the later value stays.
        std::getline(fields >> std::ws, value);
        report[name][key] = value;
    }
    return report;
}

// The wave module does not hand over the clm chunk, so the script walks the chunks itself. It
// starts at 12, past the RIFF header, and steps over 8 bytes of id and size, the content, and a
// pad byte if the size is odd: a chunk of 37 bytes advances it by 46.
constexpr const char* waveScript = R"(import sys, wave
for name in sys.argv[1:]:
    with wave.open(name + '.wav', 'rb') as w:
        print(name, 'channels', w.getnchannels())
        print(name, 'width', w.getsampwidth())
        print(name, 'rate', w.getframerate())
        print(name, 'frames', w.readframes(w.getnframes()).hex())
    data = open(name + '.wav', 'rb').read()
    at = 12
    while at + 8 <= len(data):
        size = int.from_bytes(data[at + 4:at + 8], 'little')
        if data[at:at + 4] == b'clm ':
            print(name, 'clm', data[at + 8:at + 8 + size].decode('ascii'))
        at += 8 + size + size % 2
)";

TEST(WaveRead, SoxAndPythonWaveReadTheSamples) {
    if (!installed("/usr/bin/sox") || !installed("/usr/bin/python3"))
        GTEST_SKIP() << "sox or python3 is not installed; scripts/install-deps installs them";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    std::map<std::string, std::string> expected;
    std::string names;
    for (const WaveCase& c : waveCases) {
        OutputOptions options;
        options.format = "wav";
        options.size = SizeOptions{c.size, c.signedness, Overflow::Saturate, c.bits};
        options.rate = c.rate;
        options.wavetable = c.wavetable;
        Produced produced;
        const Result made =
            produce({sineBeyondEnds(c.count, sampleBits(c), c.signedness), ""}, options, produced);
        ASSERT_TRUE(made.ok) << made.message;
        writeFile(folder / (std::string(c.name) + ".wav"), produced.output);
        expected[c.name] = expectedSamples(produced.reference, c);
        names += std::string(" ") + c.name;
    }

    writeFile(folder / "read.py", waveScript);
    const ToolRun python = run(folder, "/usr/bin/python3 read.py" + names);
    ASSERT_EQ(python.status, 0) << shown(python.output);
    auto report = reportOf(python.output);
    for (const WaveCase& c : waveCases) {
        SCOPED_TRACE(c.name);
        auto& read = report[c.name];
        EXPECT_EQ(read["channels"], "1");
        EXPECT_EQ(read["width"], std::to_string(sampleBits(c) / 8));
        EXPECT_EQ(read["rate"], std::to_string(c.rate));
        EXPECT_TRUE(sameText(read["frames"], hexOf(expected[c.name])));
        if (c.wavetable)
            EXPECT_EQ(read["clm"],
                      "<!>00" + std::to_string(c.count) + " 00000000 wavetable (tarvenna)");
        else
            EXPECT_EQ(read.count("clm"), 0u);

        const std::string file = std::string(c.name) + ".wav";
        const ToolRun info =
            run(folder, "for o in -r -c -b -e -s; do /usr/bin/sox --i $o " + file + "; done");
        ASSERT_EQ(info.status, 0) << info.output;
        const char* encoding =
            c.size == WholeSize::Byte ? "Unsigned Integer PCM" : "Signed Integer PCM";
        EXPECT_EQ(info.output, std::to_string(c.rate) + "\n1\n" + std::to_string(sampleBits(c)) +
                                   "\n" + encoding + "\n" + std::to_string(c.count) + "\n");
        const ToolRun raw = run(folder, "/usr/bin/sox " + file + " -t raw samples.raw");
        ASSERT_EQ(raw.status, 0) << raw.output;
        EXPECT_EQ(raw.output, "");
        EXPECT_TRUE(sameText(readFile(folder / "samples.raw"), expected[c.name]));
    }
}

// Python's wave reads PCM (format 1) alone and refuses float samples (format 3), so this reads
// the chunks itself: the fmt chunk must be the 18 bytes of a format other than PCM.
constexpr const char* floatWaveScript = R"(import struct, sys
for name in sys.argv[1:]:
    data = open(name + '.wav', 'rb').read()
    print(name, 'riff', data[0:4].decode('ascii'), data[8:12].decode('ascii'))
    print(name, 'riff_size', int.from_bytes(data[4:8], 'little') + 8 - len(data))
    ids = []
    at = 12
    while at + 8 <= len(data):
        size = int.from_bytes(data[at + 4:at + 8], 'little')
        chunk = data[at + 8:at + 8 + size]
        ids.append(data[at:at + 4].decode('ascii').strip())
        if ids[-1] == 'fmt':
            print(name, 'fmt', *struct.unpack('<HHIIHHH', chunk))
        elif ids[-1] == 'fact':
            print(name, 'fact', *struct.unpack('<I', chunk))
        elif ids[-1] == 'clm':
            print(name, 'clm', chunk.decode('ascii'))
        elif ids[-1] == 'data':
            print(name, 'samples', chunk.hex())
        at += 8 + size + size % 2
    print(name, 'chunks', ','.join(ids))
)";

struct FloatWaveCase {
    const char* name;
    TableRecipe recipe;
    std::uint32_t rate;
    bool wavetable;
    bool saturate;
};

// sox carries a float sample in 24 bits of fraction (its --i says 25-bit precision), so what it
// reads back is each sample to within half of 2^-24; the bits themselves are the script's.
testing::AssertionResult readBySox(const std::string& raw, const std::string& expected) {
    if (raw.size() != expected.size())
        return testing::AssertionFailure() << raw.size() << " bytes read, " << expected.size();
    for (std::size_t at = 0; at < raw.size(); at += 4) {
        float read = 0;
        float written = 0;
        std::memcpy(&read, raw.data() + at, 4);
        std::memcpy(&written, expected.data() + at, 4);
        if (!(std::fabs(read - written) <= 0x1p-25f))
            return testing::AssertionFailure()
                   << "sample " << at / 4 << ": " << read << " read, " << written << " written";
    }
    return testing::AssertionSuccess();
}

TEST(WaveRead, FloatSamplesAreCsValuesAsSingles) {
    if (!installed("/usr/bin/sox") || !installed("/usr/bin/python3"))
        GTEST_SKIP() << "sox or python3 is not installed; scripts/install-deps installs them";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const FloatWaveCase cases[] = {
        {"float", {"0,359,37,-1,1", ""}, 44100, false, false},
        // The mean of two sines, which is no single, rounded to one in each sample.
        {"float_mean", {"0,359,37,-1,1", "5,200,37,-0.3,0.7"}, 48000, true, false},
        // Beyond -1 ... 1 for a third of the period, written as -1 and 1.
        {"float_saturated", {"0,359,37,-1.5,1.5", ""}, 8000, false, true},
        {"float_pieces", {"0,359,140003,-1,1", ""}, 22050, false, false},
    };
    std::map<std::string, std::string> expected;
    std::map<std::string, std::size_t> counts;
    std::string names;
    for (const FloatWaveCase& c : cases) {
        OutputOptions options;
        options.format = "wav";
        options.form = NumberForm::FloatingPoint;
        options.rate = c.rate;
        options.wavetable = c.wavetable;
        if (c.saturate)
            options.overflow = Overflow::Saturate;
        Produced produced;
        const Result made = produce(c.recipe, options, produced);
        ASSERT_TRUE(made.ok) << made.message;
        writeFile(folder / (std::string(c.name) + ".wav"), produced.output);
        const std::vector<double> values = doublesOf(produced.reference);
        expected[c.name] = singleBytes(values, c.saturate);
        counts[c.name] = values.size();
        names += std::string(" ") + c.name;
    }

    writeFile(folder / "read.py", floatWaveScript);
    const ToolRun python = run(folder, "/usr/bin/python3 read.py" + names);
    ASSERT_EQ(python.status, 0) << shown(python.output);
    auto report = reportOf(python.output);
    for (const FloatWaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& read = report[c.name];
        const std::string count = std::to_string(counts[c.name]);
        EXPECT_EQ(read["riff"], "RIFF WAVE");
        EXPECT_EQ(read["riff_size"], "0");
        // IEEE float, mono, the rate, four bytes a sample, 32 bits, no extension.
        EXPECT_EQ(read["fmt"],
                  "3 1 " + std::to_string(c.rate) + " " + std::to_string(4 * c.rate) + " 4 32 0");
        EXPECT_EQ(read["fact"], count);
        EXPECT_EQ(read["chunks"], c.wavetable ? "fmt,fact,clm,data" : "fmt,fact,data");
        EXPECT_TRUE(sameText(read["samples"], hexOf(expected[c.name])));

        const std::string file = std::string(c.name) + ".wav";
        const ToolRun info =
            run(folder, "for o in -r -c -b -e -s; do /usr/bin/sox --i $o " + file + "; done");
        ASSERT_EQ(info.status, 0) << info.output;
        EXPECT_EQ(info.output,
                  std::to_string(c.rate) + "\n1\n32\nFloating Point PCM\n" + count + "\n");
        // -V1: sox warns of the clipping of a sample of 1, which it holds as 1 - 2^-31.
        const ToolRun raw = run(folder, "/usr/bin/sox -V1 " + file + " -t f32 samples.raw");
        ASSERT_EQ(raw.status, 0) << raw.output;
        EXPECT_EQ(raw.output, "");
        EXPECT_TRUE(readBySox(readFile(folder / "samples.raw"), expected[c.name]));
    }
}

// A name, or name:doubles where the file's singles are to be numpy's float32 of those doubles.
constexpr const char* npyScript = R"(import sys, numpy as np
for given in sys.argv[1:]:
    name, _, doubles = given.partition(':')
    a = np.load(name + '.npy')
    print(name, 'dtype', a.dtype.str)
    print(name, 'shape', a.shape)
    print(name, 'bytes', a.astype(a.dtype.newbyteorder('<')).tobytes().hex())
    if doubles:
        singles = np.load(doubles + '.npy').astype(np.float32)
        print(name, 'singles_of_doubles', np.array_equal(a.view(np.uint32), singles.view(np.uint32)))
)";

// Without a size: the form asked for, or none.
enum class Floats { Double, Single, Unasked };

struct NpyCase {
    const char* name;
    std::optional<SizeOptions> size;
    const char* dtype;
    std::size_t count;
    Floats floats = Floats::Double;
    const char* sameAs = nullptr;  // the case of the same table that --form double wrote
};

TEST(NpyRead, NumpyLoadsTheTablesNumbers) {
    if (!installed("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed; scripts/install-deps installs it";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const NpyCase cases[] = {
        {"u1", SizeOptions{WholeSize::Byte, Signedness::Unsigned, Overflow::Saturate, {}}, "|u1",
         999},
        {"i1", SizeOptions{WholeSize::Byte, Signedness::Signed, Overflow::Saturate, {}}, "|i1",
         999},
        {"u2", SizeOptions{WholeSize::Word, Signedness::Unsigned, Overflow::Saturate, {}}, "<u2",
         999},
        {"i2", SizeOptions{WholeSize::Word, Signedness::Signed, Overflow::Saturate, {}}, "<i2",
         999},
        {"u4", SizeOptions{WholeSize::Long, Signedness::Unsigned, Overflow::Saturate, {}}, "<u4",
         999},
        {"i4", SizeOptions{WholeSize::Long, Signedness::Signed, Overflow::Saturate, {}}, "<i4",
         999},
        {"i2_12bits", SizeOptions{WholeSize::Word, Signedness::Signed, Overflow::Saturate, 12},
         "<i2", 999},
        {"f8", std::nullopt, "<f8", 999},
        // Numbers over several pieces, the last one short.
        {"i2_pieces", SizeOptions{WholeSize::Word, Signedness::Signed, Overflow::Saturate, {}},
         "<i2", 140003},
        {"f8_pieces", std::nullopt, "<f8", 140003},
        {"f4", std::nullopt, "<f4", 999, Floats::Single, "f8"},
        {"f4_pieces", std::nullopt, "<f4", 140003, Floats::Single, "f8_pieces"},
        // Doubles are the default: the very file of --form double.
        {"f8_unasked", std::nullopt, "<f8", 999, Floats::Unasked, "f8"},
    };
    std::map<std::string, std::string> expected;
    std::map<std::string, std::string> files;
    std::string names;
    for (const NpyCase& c : cases) {
        OutputOptions options;
        options.format = "npy";
        options.size = c.size;
        if (!c.size && c.floats != Floats::Unasked) {
            options.form = NumberForm::FloatingPoint;
            options.doublePrecision = c.floats == Floats::Double;
        }
        const std::string count = std::to_string(c.count);
        TableRecipe recipe{"0,359," + count + ",-1.7,3.1", "5,200," + count + ",0.25,1e9"};
        if (c.size)
            recipe = {sineBeyondEnds(c.count, numberBits(*c.size), *c.size->signedness), ""};
        Produced produced;
        const Result made = produce(recipe, options, produced);
        ASSERT_TRUE(made.ok) << made.message;
        writeFile(folder / (std::string(c.name) + ".npy"), produced.output);
        files[c.name] = produced.output;
        expected[c.name] = c.floats == Floats::Single
                               ? singleBytes(doublesOf(produced.reference), false)
                               : produced.reference;
        names += std::string(" ") + c.name;
        if (c.floats == Floats::Single)
            names += std::string(":") + c.sameAs;
    }
    writeFile(folder / "read.py", npyScript);
    const ToolRun python = run(folder, "/usr/bin/python3 read.py" + names);
    ASSERT_EQ(python.status, 0) << shown(python.output);
    auto report = reportOf(python.output);
    for (const NpyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report[c.name]["dtype"], c.dtype);
        EXPECT_EQ(report[c.name]["shape"], "(" + std::to_string(c.count) + ",)");
        EXPECT_TRUE(sameText(report[c.name]["bytes"], hexOf(expected[c.name])));
        if (c.floats == Floats::Single) {
            EXPECT_EQ(report[c.name]["singles_of_doubles"], "True");
        }
        if (c.floats == Floats::Unasked) {
            EXPECT_TRUE(files[c.name] == files[c.sameAs]);
        }
    }
}

}  // namespace
