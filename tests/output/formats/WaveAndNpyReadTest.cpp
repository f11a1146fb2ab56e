// Wave files read back by sox and Python's wave module, NumPy files by numpy's np.load, against
// the table's own numbers: each size and signedness, the rate, the wavetable chunk, and tables
// long enough for their samples to be written in several pieces, the last one short.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "Producer.h"

namespace {

using namespace consumers;

// One wave file to write and read back. The test makes all the files first, then has Python report
// on them in a single run, and last asks sox about each in turn. Samples are compared with the
// table's own numbers after expectedSamples() has moved them to the signedness that wave files
// use.
struct WaveCase {
    const char* name;
    WholeSize size;
    Signedness signedness;
    std::uint32_t rate;
    bool wavetable;
    std::size_t count;
};

// Sizes meet both signednesses, so samples stored as they are and samples that have to be moved
// are both covered. An odd count at one byte each also makes the data's length odd.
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
};

// Wave files hold 8-bit samples unsigned and wider ones signed: a table of the other kind is
// moved by half the range, so the waveform is the same.
std::string expectedSamples(const std::string& reference, WholeSize size, Signedness signedness) {
    const bool waveSigned = size != WholeSize::Byte;
    // 128 for a byte, 32768 for a word.
    const std::int64_t half = std::int64_t{1} << (wholeSizeBits(size) - 1);
    // Nothing moves if the table already has the file's signedness. Otherwise an unsigned word
    // goes down, 0 to -32768 and 65535 to 32767, and a signed byte goes up, -128 to 0 and 127 to
    // 255.
    const std::int64_t shift = waveSigned == (signedness == Signedness::Signed) ? 0
                               : waveSigned                                     ? -half
                                                                                : half;
    std::string bytes;
    for (const std::int64_t number : numbersOf(reference, size, signedness)) {
        // The conversion wraps negative numbers to two's complement, so the low bytes are right
        // for either sign: -32768 as a word gives 00 80.
        const auto sample = static_cast<std::uint64_t>(number + shift);
        for (std::size_t k = 0; k < wholeSizeBytes(size); ++k)
            bytes += static_cast<char>((sample >> (8 * k)) & 0xFF);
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
        options.size = SizeOptions{c.size, c.signedness, Overflow::Saturate, {}};
        options.rate = c.rate;
        options.wavetable = c.wavetable;
        Produced produced;
        const Result made = produce(
            {sineBeyondEnds(c.count, wholeSizeBits(c.size), c.signedness), ""}, options, produced);
        ASSERT_TRUE(made.ok) << made.message;
        writeFile(folder / (std::string(c.name) + ".wav"), produced.output);
        // Kept by name, because the files are read only after all of them have been written.
        expected[c.name] = expectedSamples(produced.reference, c.size, c.signedness);
        // The leading blank lets the list follow the script's name directly on the command line.
        names += std::string(" ") + c.name;
    }

    writeFile(folder / "read.py", waveScript);
    const ToolRun python = run(folder, "/usr/bin/python3 read.py" + names);
    ASSERT_EQ(python.status, 0) << shown(python.output);
    // Not const, since looking up with [] adds an empty entry when a key is missing; a file the
    // script did not report then fails the comparisons and does not throw.
    auto report = reportOf(python.output);
    for (const WaveCase& c : waveCases) {
        SCOPED_TRACE(c.name);
        auto& read = report[c.name];
        EXPECT_EQ(read["channels"], "1");
        EXPECT_EQ(read["width"], std::to_string(wholeSizeBytes(c.size)));
        EXPECT_EQ(read["rate"], std::to_string(c.rate));
        EXPECT_TRUE(sameText(read["frames"], hexOf(expected[c.name])));
        // Both wavetable cases have 37 samples, so the text expected begins with <!>0037. For the
        // others count() is used, as it can tell a missing chunk from an empty one.
        if (c.wavetable)
            EXPECT_EQ(read["clm"],
                      "<!>00" + std::to_string(c.count) + " 00000000 wavetable (tarvenna)");
        else
            EXPECT_EQ(read.count("clm"), 0u);

        const std::string file = std::string(c.name) + ".wav";
        // sox prints one property per call, so the order of the options fixes the order of the
        // lines expected below: rate, channels, bits, encoding, samples.
        const ToolRun info =
            run(folder, "for o in -r -c -b -e -s; do /usr/bin/sox --i $o " + file + "; done");
        ASSERT_EQ(info.status, 0) << info.output;
        const char* encoding =
            c.size == WholeSize::Byte ? "Unsigned Integer PCM" : "Signed Integer PCM";
        EXPECT_EQ(info.output, std::to_string(c.rate) + "\n1\n" +
                                   std::to_string(wholeSizeBits(c.size)) + "\n" + encoding + "\n" +
                                   std::to_string(c.count) + "\n");
        // No output encoding is given, so the raw samples keep the file's size and signedness and
        // can be compared byte for byte.
        const ToolRun raw = run(folder, "/usr/bin/sox " + file + " -t raw samples.raw");
        ASSERT_EQ(raw.status, 0) << raw.output;
        // sox may warn and still succeed, so any message at all fails the case.
        EXPECT_EQ(raw.output, "");
        EXPECT_TRUE(sameText(readFile(folder / "samples.raw"), expected[c.name]));
    }
}

// The array is brought to little endian before its bytes are printed, to match the reference. The
// dtype is reported from the array as loaded, before that step.
constexpr const char* npyScript = R"(import sys, numpy as np
for name in sys.argv[1:]:
    a = np.load(name + '.npy')
    print(name, 'dtype', a.dtype.str)
    print(name, 'shape', a.shape)
    print(name, 'bytes', a.astype(a.dtype.newbyteorder('<')).tobytes().hex())
)";

struct NpyCase {
    const char* name;
    // Without a size the table is written as doubles, not whole numbers.
    std::optional<SizeOptions> size;
    const char* dtype;
    std::size_t count;
};

TEST(NpyRead, NumpyLoadsTheTablesNumbers) {
    if (!installed("/usr/bin/python3"))
        GTEST_SKIP() << "python3 is not installed; scripts/install-deps installs it";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    // In numpy's type names, < is little endian and | means that byte order does not apply, as for
    // single bytes. The 12-bit case still expects <i2: a narrower range does not change the
    // storage.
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
    };
    std::map<std::string, std::string> expected;
    std::string names;
    for (const NpyCase& c : cases) {
        OutputOptions options;
        options.format = "npy";
        options.size = c.size;
        // The reference holds the full doubles, so the file has to be written in double precision
        // for the bytes to agree.
        if (!c.size) {
            options.form = NumberForm::FloatingPoint;
            options.doublePrecision = true;
        }
        const std::string count = std::to_string(c.count);
        // The mean of two sines gives values that a float could not hold, so a loss of precision
        // on the way would show in the bytes. Both sines need the same count to be combined.
        TableRecipe recipe{"0,359," + count + ",-1.7,3.1", "5,200," + count + ",0.25,1e9"};
        // Whole numbers are tested at the ends of their range instead, with an empty second sine
        // so that C is a plain copy of A. The size's signedness has to be set, since it is
        // dereferenced here.
        if (c.size)
            recipe = {sineBeyondEnds(c.count, numberBits(*c.size), *c.size->signedness), ""};
        Produced produced;
        const Result made = produce(recipe, options, produced);
        ASSERT_TRUE(made.ok) << made.message;
        writeFile(folder / (std::string(c.name) + ".npy"), produced.output);
        expected[c.name] = produced.reference;
        names += std::string(" ") + c.name;
    }
    writeFile(folder / "read.py", npyScript);
    const ToolRun python = run(folder, "/usr/bin/python3 read.py" + names);
    ASSERT_EQ(python.status, 0) << shown(python.output);
    auto report = reportOf(python.output);
    for (const NpyCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(report[c.name]["dtype"], c.dtype);
        // Python prints a tuple of one with a trailing comma, so 999 numbers read as (999,), which
        // also shows the array to be one-dimensional.
        EXPECT_EQ(report[c.name]["shape"], "(" + std::to_string(c.count) + ",)");
        // Comparing the bytes and not printed numbers makes the check exact for doubles too, down
        // to the last bit.
        EXPECT_TRUE(sameText(report[c.name]["bytes"], hexOf(expected[c.name])));
    }
}

}  // namespace
