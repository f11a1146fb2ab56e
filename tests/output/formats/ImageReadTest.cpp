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
    {"words_from_base", WholeSize::Word, 21, 0x1234, 16, std::nullopt, "S1"},
    {"longs_across_64k", WholeSize::Long, 21, 0xFFF0, 16, std::nullopt, "S2"},
    {"many_words_across_64k", WholeSize::Word, 20000, 0x8000, 32, std::nullopt, "S2"},
    {"longs_big_endian_past_16m", WholeSize::Long, 50, 0x12345678, 7, ByteOrder::Big, "S3"},
    {"words_from_an_odd_base_over_many_pieces", WholeSize::Word, 131075, 0x12345, 7, std::nullopt,
     "S2"},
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

INSTANTIATE_TEST_SUITE_P(Images, ImageRead,
                         testing::Values(Image{"ihex", "-intel", "ihex"},
                                         Image{"srec", "-motorola", "srec"}),
                         [](const testing::TestParamInfo<Image>& info) {
                             return std::string(info.param.format);
                         });

}  // namespace
