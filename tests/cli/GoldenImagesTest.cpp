#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cli/OutputCases.h"
#include "cli/RunProgram.h"

// The images of a known table, byte for byte as the published layouts give them, so that they
// are checked where no outside reader is installed.
namespace {

// A sine over 0, 90, 180 and 270 degrees from -1000 to 1000: 0, 1000, 0, -1000, as signed words
// 0000 03E8 0000 FC18.
std::vector<std::string> quarters(const std::string& size) {
    return {"--a", "sine:0,360,4,-1000,1000", "--c", "a", "--size", size, "--signed"};
}

// An Intel HEX record is :, the byte count, a 16-bit address, the type (00 data, 01 end, 04 the
// upper 16 bits of the address), the data and a checksum: the two's complement of the low byte
// of the sum of all the bytes before it.
TEST(GoldenImages, IntelHex) {
    const OutputCase cases[] = {
        {"one record, little endian",
         with(quarters("word"), {"--format", "ihex", "--base", "0x8000", "--endian", "little"}),
         // 08+80+00+00 + 00+00+E8+03+00+00+18+FC = 0x287; 0x100 - 0x87 = 0x79
         ":088000000000E803000018FC79\n"
         // 00+00+00+01 = 0x01; 0x100 - 0x01 = 0xFF
         ":00000001FF\n"},
        {"four bytes a record, big endian",
         with(quarters("word"),
              {"--format", "ihex", "--base", "0x8000", "--record-bytes", "4", "--endian", "big"}),
         // 04+80+00+00 + 00+00+03+E8 = 0x16F; 0x100 - 0x6F = 0x91
         ":04800000000003E891\n"
         // 04+80+04+00 + 00+00+FC+18 = 0x19C; 0x100 - 0x9C = 0x64
         ":048004000000FC1864\n"
         ":00000001FF\n"},
        {"across 64K: the upper address before the record past it",
         with(quarters("word"), {"--format", "ihex", "--base", "0xFFFC", "--endian", "little"}),
         // 04+FF+FC+00 + 00+00+E8+03 = 0x2EA; 0x100 - 0xEA = 0x16
         ":04FFFC000000E80316\n"
         // 02+00+00+04 + 00+01 = 0x07; 0x100 - 0x07 = 0xF9
         ":020000040001F9\n"
         // 04+00+00+00 + 00+00+18+FC = 0x118; 0x100 - 0x18 = 0xE8
         ":04000000000018FCE8\n"
         ":00000001FF\n"},
    };
    expectOutputs(cases);
}

// A Motorola S-record is S, the type, the count of the bytes after it, the address (S1 S9: 16
// bits, S2 S8: 24, S3 S7: 32), the data and a checksum: the ones' complement of the low byte of
// the sum of the count, address and data bytes. S0 is the header, S5 the count of data records,
// and S9, S8 or S7 ends with the start address.
TEST(GoldenImages, SRecords) {
    const OutputCase cases[] = {
        {"16-bit addresses",
         with(quarters("word"), {"--format", "srec", "--base", "0x8000", "--endian", "little"}),
         // 03+00+00 = 0x03; ~0x03 = 0xFC
         "S0030000FC\n"
         // 0B+80+00 + 00+00+E8+03+00+00+18+FC = 0x28A; ~0x8A = 0x75
         "S10B80000000E803000018FC75\n"
         // 03+00+01 = 0x04; ~0x04 = 0xFB
         "S5030001FB\n"
         // 03+00+00 = 0x03; ~0x03 = 0xFC
         "S9030000FC\n"},
        {"24-bit addresses",
         with(quarters("word"), {"--format", "srec", "--base", "0x12345", "--endian", "little"}),
         "S0030000FC\n"
         // 0C+01+23+45 + 00+00+E8+03+00+00+18+FC = 0x274; ~0x74 = 0x8B
         "S20C0123450000E803000018FC8B\n"
         "S5030001FB\n"
         // 04+00+00+00 = 0x04; ~0x04 = 0xFB
         "S804000000FB\n"},
        {"32-bit addresses, six bytes a record",
         with(quarters("word"), {"--format", "srec", "--base", "0x1000000", "--record-bytes", "6",
                                 "--endian", "little"}),
         "S0030000FC\n"
         // 0B+01+00+00+00 + 00+00+E8+03+00+00 = 0xF7; ~0xF7 = 0x08
         "S30B010000000000E803000008\n"
         // 07+01+00+00+06 + 18+FC = 0x122; ~0x22 = 0xDD
         "S3070100000618FCDD\n"
         // 03+00+02 = 0x05; ~0x05 = 0xFA
         "S5030002FA\n"
         // 05+00+00+00+00 = 0x05; ~0x05 = 0xFA
         "S70500000000FA\n"},
    };
    expectOutputs(cases);
}

std::string littleEndian(std::uint32_t value, int bytes) {
    std::string text;
    for (int k = 0; k < bytes; ++k)
        text += static_cast<char>((value >> (8 * k)) & 0xFF);
    return text;
}

// RIFF, the size of the rest, WAVE, then chunks of a four-letter id, a size and the data, padded
// to an even size; the fmt chunk is PCM (1), the channels, the sample rate, the bytes a second
// (rate * block), the bytes a sample frame and the bits a sample. 8-bit samples are unsigned,
// wider ones signed.
TEST(GoldenImages, Wave) {
    const OutputCase cases[] = {
        {"16-bit signed at the default rate", with(quarters("word"), {"--format", "wav"}),
         "RIFF" + littleEndian(4 + 24 + 8 + 8, 4) + "WAVE" +
             // PCM, mono, 44100 Hz, 88200 bytes a second, 2 bytes a frame, 16 bits
             "fmt " + littleEndian(16, 4) + littleEndian(1, 2) + littleEndian(1, 2) +
             littleEndian(44100, 4) + littleEndian(88200, 4) + littleEndian(2, 2) +
             littleEndian(16, 2) + "data" + littleEndian(8, 4) +
             std::string("\x00\x00\xE8\x03\x00\x00\x18\xFC", 8)},
        {"8-bit unsigned at 8000 Hz",
         {"--a", "sine:0,360,4,0,254", "--c", "a", "--size", "byte", "--format", "wav", "--rate",
          "8000"},
         "RIFF" + littleEndian(4 + 24 + 8 + 4, 4) + "WAVE" +
             // PCM, mono, 8000 Hz, 8000 bytes a second, 1 byte a frame, 8 bits
             "fmt " + littleEndian(16, 4) + littleEndian(1, 2) + littleEndian(1, 2) +
             littleEndian(8000, 4) + littleEndian(8000, 4) + littleEndian(1, 2) +
             littleEndian(8, 2) + "data" + littleEndian(4, 4) +
             // 127, 254, 127, 0
             std::string("\x7F\xFE\x7F\x00", 4)},
        {"32-bit signed with the wavetable's clm chunk",
         with(quarters("long"), {"--format", "wav", "--rate", "48000", "--wavetable"}),
         "RIFF" + littleEndian(4 + 24 + 8 + 38 + 8 + 16, 4) + "WAVE" +
             // PCM, mono, 48000 Hz, 192000 bytes a second, 4 bytes a frame, 32 bits
             "fmt " + littleEndian(16, 4) + littleEndian(1, 2) + littleEndian(1, 2) +
             littleEndian(48000, 4) + littleEndian(192000, 4) + littleEndian(4, 2) +
             littleEndian(32, 2) +
             // A frame of 4 samples, in 37 bytes and a pad byte
             "clm " + littleEndian(37, 4) + std::string("<!>0004 00000000 wavetable (tarvenna)") +
             std::string(1, '\0') + "data" + littleEndian(16, 4) +
             std::string("\x00\x00\x00\x00\xE8\x03\x00\x00\x00\x00\x00\x00\x18\xFC\xFF\xFF", 16)},
    };
    expectOutputs(cases);
}

}  // namespace
