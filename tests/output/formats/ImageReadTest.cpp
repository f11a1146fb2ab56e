// Intel HEX and S-record images read back by srec_cat and GNU objcopy into raw bytes, against the
// table's own bytes: from address 0, from a base within the first 64 KiB, across a 64 KiB
// boundary, past 16 MiB, in records of other lengths, in big endian, and over many pieces of
// output from an odd base, where words are cut between records and between pieces.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ConsumerSupport.h"
#include "Producer.h"

namespace {

using namespace consumers;

struct ImageCase {
    const char* name;
    WholeSize size;
    std::size_t count;
    std::optional<std::uint64_t> base;
    std::size_t recordBytes;
    std::optional<ByteOrder> byteOrder;
    const char* srecordType;  // the data records' type the highest address calls for
};

const ImageCase imageCases[] = {
    {"bytes_from_0", WholeSize::Byte, 21, std::nullopt, 16, std::nullopt, "S1"},
    {"words_from_base", WholeSize::Word, 21, 0x1234, 16, ByteOrder::Little, "S1"},
    {"longs_across_64k", WholeSize::Long, 21, 0xFFF0, 16, ByteOrder::Little, "S2"},
    {"many_words_across_64k", WholeSize::Word, 20000, 0x8000, 32, ByteOrder::Little, "S2"},
    {"longs_big_endian_past_16m", WholeSize::Long, 50, 0x12345678, 7, ByteOrder::Big, "S3"},
    {"words_from_an_odd_base_over_many_pieces", WholeSize::Word, 131075, 0x12345, 7,
     ByteOrder::Little, "S2"},
};

std::string hexText(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

// The table's bytes in the image's order.
std::string imageBytes(const std::string& littleEndian, WholeSize size, ByteOrder order) {
    if (order == ByteOrder::Little)
        return littleEndian;
    std::string swapped = littleEndian;
    const std::size_t width = wholeSizeBytes(size);
    for (std::size_t at = 0; at < swapped.size(); at += width)
        std::reverse(swapped.begin() + static_cast<std::ptrdiff_t>(at),
                     swapped.begin() + static_cast<std::ptrdiff_t>(at + width));
    return swapped;
}

struct Image {
    const char* format;
    const char* srecCatReader;
    const char* objcopyReader;
};

class ImageRead : public testing::TestWithParam<Image> {};

TEST_P(ImageRead, SrecCatAndObjcopyReadTheTablesBytes) {
    const Image& image = GetParam();
    if (!installed("/usr/bin/srec_cat") || !installed("/usr/bin/objcopy"))
        GTEST_SKIP() << "srec_cat or objcopy is not installed; scripts/install-deps installs them";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    for (const ImageCase& c : imageCases) {
        SCOPED_TRACE(c.name);
        OutputOptions options;
        options.format = image.format;
        options.size = SizeOptions{c.size, Signedness::Signed, Overflow::Saturate, {}};
        options.base = c.base;
        options.recordBytes = c.recordBytes;
        options.byteOrder = c.byteOrder;
        const TableRecipe recipe{sineBeyondEnds(c.count, wholeSizeBits(c.size), Signedness::Signed),
                                 ""};
        Produced produced;
        const Result made = produce(recipe, options, produced);
        ASSERT_TRUE(made.ok) << made.message;
        const std::string expected =
            imageBytes(produced.reference, c.size, c.byteOrder.value_or(ByteOrder::Little));
        writeFile(folder / "table.img", produced.output);

        const std::string base = hexText(c.base.value_or(0));
        const ToolRun srecCat =
            run(folder, std::string("/usr/bin/srec_cat table.img ") + image.srecCatReader +
                            " -offset -" + base + " -o srec_cat.bin -binary");
        ASSERT_EQ(srecCat.status, 0) << srecCat.output;
        EXPECT_EQ(srecCat.output, "");
        EXPECT_TRUE(readFile(folder / "srec_cat.bin") == expected) << "srec_cat";

        const ToolRun objcopy =
            run(folder, std::string("/usr/bin/objcopy -I ") + image.objcopyReader +
                            " -O binary table.img objcopy.bin");
        ASSERT_EQ(objcopy.status, 0) << objcopy.output;
        EXPECT_TRUE(readFile(folder / "objcopy.bin") == expected) << "objcopy";

        // The record types the addresses call for: S1, S2 or S3 with their end record; Intel
        // HEX's extended linear address records exactly where the data is past 64 KiB.
        const std::string& text = produced.output;
        if (std::string(image.format) == "srec") {
            EXPECT_EQ(text.rfind("S0", 0), 0u);
            EXPECT_NE(text.find(std::string("\n") + c.srecordType), std::string::npos);
            const char end = static_cast<char>('9' - (c.srecordType[1] - '1'));
            EXPECT_NE(text.find(std::string("\nS") + end), std::string::npos);
            EXPECT_NE(text.find("\nS5"), std::string::npos);
        } else {
            const bool past64k = c.base.value_or(0) + expected.size() > 0x10000;
            EXPECT_EQ(text.find(":02000004") != std::string::npos, past64k);
            EXPECT_TRUE(text.ends_with(":00000001FF\n"));
        }
    }
}

// The entry address as the loaders report it: srec_info's execution start address from the
// S7, S8 or S9 record, objdump's start address of the ELF file objcopy makes of Intel HEX's
// start linear address record; 16, 24 and 32-bit entries beside data of each width.
TEST(ImageEntry, SrecInfoAndObjdumpReportTheStartAddress) {
    const bool srecInfo = installed("/usr/bin/srec_info");
    const bool objdump = installed("/usr/bin/objcopy") && installed("/usr/bin/objdump");
    if (!srecInfo && !objdump)
        GTEST_SKIP()
            << "srec_info and objdump are not installed; scripts/install-deps installs them";
    const WorkFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const struct {
        std::uint64_t base;
        std::uint64_t entry;
        const char* srecInfoLine;
        const char* objdumpLine;
    } cases[] = {
        {0x8000, 0x8004, "Execution Start Address: 00008004", "start address 0x00008004"},
        {0x8000, 0x123456, "Execution Start Address: 00123456", "start address 0x00123456"},
        {0x10000, 0x20, "Execution Start Address: 00000020", "start address 0x00000020"},
        {0x12345678, 0xFFFFFFFF, "Execution Start Address: FFFFFFFF", "start address 0xffffffff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hexText(c.entry));
        OutputOptions options;
        options.size = SizeOptions{WholeSize::Byte, Signedness::Unsigned, Overflow::Saturate, {}};
        options.base = c.base;
        options.entry = c.entry;
        Produced produced;
        if (srecInfo) {
            options.format = "srec";
            const Result made = produce({"0,360,40,0,255", ""}, options, produced);
            ASSERT_TRUE(made.ok) << made.message;
            writeFile(folder / "table.srec", produced.output);
            const ToolRun info = run(folder, "/usr/bin/srec_info table.srec");
            ASSERT_EQ(info.status, 0) << info.output;
            EXPECT_NE(info.output.find(c.srecInfoLine), std::string::npos) << info.output;
        }
        if (objdump) {
            options.format = "ihex";
            const Result made = produce({"0,360,40,0,255", ""}, options, produced);
            ASSERT_TRUE(made.ok) << made.message;
            writeFile(folder / "table.hex", produced.output);
            const ToolRun dump = run(folder,
                                     "/usr/bin/objcopy -I ihex -O elf32-little table.hex table.elf "
                                     "&& /usr/bin/objdump -f table.elf");
            ASSERT_EQ(dump.status, 0) << dump.output;
            EXPECT_NE(dump.output.find(c.objdumpLine), std::string::npos) << dump.output;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Images, ImageRead,
                         testing::Values(Image{"ihex", "-intel", "ihex"},
                                         Image{"srec", "-motorola", "srec"}),
                         [](const testing::TestParamInfo<Image>& info) {
                             return std::string(info.param.format);
                         });

}  // namespace
