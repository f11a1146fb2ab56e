#include "output/formats/RomImageFormats.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "output/ItemPieces.h"
#include "output/formats/ByteOrderChoice.h"
#include "output/numbers/SizedBytes.h"

namespace {

// Four gigabytes are what a 32-bit address reaches.
constexpr std::uint64_t addressRoom = std::uint64_t{1} << 32;

// The most data one record holds: Intel HEX counts in a byte; an S3 record's count byte also
// covers its four address bytes and its checksum.
constexpr std::size_t maxIntelRecordBytes = 255;
constexpr std::size_t maxSRecordBytes = 250;

// The S0 record's data: its count byte also covers two address bytes and the checksum.
constexpr std::size_t maxSHeaderBytes = 252;

const char* formatName(Image image) {
    return image == Image::IntelHex ? "ihex" : "srec";
}

// What a record's 16-bit address reaches; a piece of an image holds as much data, in whole
// records.
constexpr std::size_t segmentBytes = 0x10000;

// One record: its fields after its start code, written with their checksum.
class Record {
public:
    void add(std::uint8_t byte) { fields_[size_++] = byte; }

    void addBigEndian(std::uint64_t value, std::size_t bytes) {
        for (std::size_t k = bytes; k-- > 0;)
            add(static_cast<std::uint8_t>((value >> (8 * k)) & 0xFF));
    }

    void addBytes(std::string_view bytes) {
        for (const char byte : bytes)
            add(static_cast<std::uint8_t>(byte));
    }

    // Each byte in two hex digits, then the checksum: Intel HEX's is the two's complement of the
    // bytes' sum, Motorola's the ones' complement.
    void appendTo(Image image, std::string_view start, std::string& out) const {
        appendInRoom(out, start.size() + 2 * (size_ + 1) + 1, [&](char* at) {
            at = std::copy(start.begin(), start.end(), at);
            std::uint32_t sum = 0;
            for (std::size_t k = 0; k < size_; ++k) {
                at = writeHexByte(at, fields_[k]);
                sum += fields_[k];
            }
            at = writeHexByte(
                at, image == Image::IntelHex ? (0x100 - (sum & 0xFF)) & 0xFF : ~sum & 0xFF);
            *at++ = '\n';
            return at;
        });
    }

private:
    static char* writeHexByte(char* at, std::uint32_t value) {
        static constexpr char hex[] = "0123456789ABCDEF";
        *at++ = hex[(value >> 4) & 0xF];
        *at++ = hex[value & 0xF];
        return at;
    }

    // A count, four address bytes, a record type and 255 bytes of data at most.
    std::array<std::uint8_t, 1 + 4 + 1 + 255> fields_{};
    std::size_t size_ = 0;
};

// How the table's bytes are laid out from the base address.
struct ImageBytes {
    const SizedNumbers& numbers;
    ByteOrder order;
    std::uint64_t base;
    std::size_t size;
    std::size_t recordBytes;
    std::optional<std::uint64_t> entry;

    std::string range(std::size_t first, std::size_t last) const {
        std::string bytes;
        appendSizedBytes(numbers, order, first, last, bytes);
        return bytes;
    }
};

// Records stay within their 64 KiB, so that their 16-bit addresses do not wrap. Each 64 KiB of
// the address space the table reaches is a piece of its own; each but the first opens with the
// extended linear address record of its upper 16 bits, which the first has only above 64 KiB.
void writeIntelHexPieces(const ImageBytes& image, PieceSink& sink) {
    const std::size_t firstEnd =
        std::min<std::size_t>(image.size, segmentBytes - (image.base % segmentBytes));
    const std::size_t segments =
        image.size == 0 ? 0 : 1 + (image.size - firstEnd + segmentBytes - 1) / segmentBytes;
    const auto startOf = [&](std::size_t segment) {
        return segment == 0 ? 0 : std::min(image.size, firstEnd + (segment - 1) * segmentBytes);
    };
    const auto appendSegment = [&](std::size_t segment, std::string& out) {
        const std::size_t first = startOf(segment);
        const std::string bytes = image.range(first, startOf(segment + 1));
        const std::uint64_t upper = (image.base + first) / segmentBytes;
        if (segment > 0 || upper != 0) {
            Record extended;
            extended.addBigEndian(0x02000004, 4);
            extended.addBigEndian(upper, 2);
            extended.appendTo(Image::IntelHex, ":", out);
        }
        for (std::size_t at = 0; at < bytes.size(); at += image.recordBytes) {
            const std::size_t length = std::min(image.recordBytes, bytes.size() - at);
            Record record;
            record.add(static_cast<std::uint8_t>(length));
            record.addBigEndian((image.base + first + at) % segmentBytes, 2);
            record.add(0);
            record.addBytes(std::string_view(bytes).substr(at, length));
            record.appendTo(Image::IntelHex, ":", out);
        }
    };
    // The start linear address record, where the options give an entry, comes before the end.
    std::string after;
    if (image.entry) {
        Record start;
        start.addBigEndian(0x04000005, 4);
        start.addBigEndian(*image.entry, 4);
        start.appendTo(Image::IntelHex, ":", after);
    }
    after += ":00000001FF\n";
    writeItemPieces(
        segments, 1, {}, after,
        [&](std::size_t first, std::size_t last, std::string& out) {
            for (std::size_t segment = first; segment < last; ++segment)
                appendSegment(segment, out);
        },
        sink);
}

// The bytes an S-record address takes: two, three or four.
std::size_t sAddressBytes(std::uint64_t address) {
    return address <= 0xFFFF ? 2 : address <= 0xFFFFFF ? 3 : 4;
}

void writeSRecordPieces(const ImageBytes& image, const std::string& header, PieceSink& sink) {
    // S1, S2 or S3 by the highest address; the end record S9, S8 or S7 as wide, or as wide as
    // the entry address it holds where that is wider.
    const std::uint64_t highest = image.size == 0 ? image.base : image.base + image.size - 1;
    const std::size_t addressBytes = sAddressBytes(highest);
    const std::size_t endBytes = std::max(addressBytes, sAddressBytes(image.entry.value_or(0)));
    const std::string dataStart = "S" + std::to_string(1 + (addressBytes - 2));
    const std::string endStart = "S" + std::to_string(9 - (endBytes - 2));

    std::string before;
    Record headerRecord;
    headerRecord.add(static_cast<std::uint8_t>(3 + header.size()));
    headerRecord.addBigEndian(0, 2);
    headerRecord.addBytes(header);
    headerRecord.appendTo(Image::SRecord, "S0", before);

    const std::size_t records = (image.size + image.recordBytes - 1) / image.recordBytes;
    std::string after;
    // The count record is optional; beyond what S6's three bytes count it is left out.
    if (records <= 0xFFFFFF) {
        const std::size_t countBytes = records <= 0xFFFF ? 2 : 3;
        Record count;
        count.add(static_cast<std::uint8_t>(countBytes + 1));
        count.addBigEndian(records, countBytes);
        count.appendTo(Image::SRecord, countBytes == 2 ? "S5" : "S6", after);
    }
    Record end;
    end.add(static_cast<std::uint8_t>(endBytes + 1));
    end.addBigEndian(image.entry.value_or(0), endBytes);
    end.appendTo(Image::SRecord, endStart, after);

    writeItemPieces(
        records, (segmentBytes + image.recordBytes - 1) / image.recordBytes, before, after,
        [&](std::size_t firstRecord, std::size_t lastRecord, std::string& out) {
            const std::size_t first = firstRecord * image.recordBytes;
            const std::string bytes =
                image.range(first, std::min(image.size, lastRecord * image.recordBytes));
            for (std::size_t at = 0; at < bytes.size(); at += image.recordBytes) {
                const std::size_t length = std::min(image.recordBytes, bytes.size() - at);
                Record record;
                record.add(static_cast<std::uint8_t>(addressBytes + length + 1));
                record.addBigEndian(image.base + first + at, addressBytes);
                record.addBytes(std::string_view(bytes).substr(at, length));
                record.appendTo(Image::SRecord, dataStart, out);
            }
        },
        sink);
}

}  // namespace

template <Image image>
Result checkImage(const OutputOptions& options) {
    const std::string format = std::string("--format ") + formatName(image);
    const std::size_t most = image == Image::IntelHex ? maxIntelRecordBytes : maxSRecordBytes;
    const std::size_t recordBytes = options.recordBytes.value_or(defaultRecordBytes);
    if (recordBytes < 1 || recordBytes > most)
        return Result::failure(format + ": a record holds 1 to " + std::to_string(most) + " bytes");
    if (options.base && *options.base >= addressRoom)
        return Result::failure(format + ": the base address must be below 2^32");
    if (options.entry && *options.entry >= addressRoom)
        return Result::failure(format + ": the entry address must be below 2^32");
    if (options.header.size() > maxSHeaderBytes || options.header.find('\n') != std::string::npos)
        return Result::failure(format + ": the header is one line of up to " +
                               std::to_string(maxSHeaderBytes) + " bytes");
    return checkByteOrder(options, format);
}

template <Image image>
Result writeImagePieces(const FormatInput& input, PieceSink& sink) {
    const OutputOptions& options = input.options;
    if (Result r = checkImage<image>(options); !r.ok)
        return r;
    const SizedNumbers& numbers = *input.numbers;
    const std::uint64_t base = options.base.value_or(0);
    const std::size_t size = numbers.size() * wholeSizeBytes(numbers.options.size);
    if (base + size > addressRoom)
        return Result::failure(std::string("--format ") + formatName(image) +
                               ": the table ends beyond address 2^32");
    const ImageBytes bytes{numbers,
                           byteOrderOf(options),
                           base,
                           size,
                           options.recordBytes.value_or(defaultRecordBytes),
                           options.entry};
    if (image == Image::IntelHex)
        writeIntelHexPieces(bytes, sink);
    else
        writeSRecordPieces(bytes, options.header, sink);
    return Result::success();
}

template Result checkImage<Image::IntelHex>(const OutputOptions&);
template Result writeImagePieces<Image::IntelHex>(const FormatInput&, PieceSink&);
template Result checkImage<Image::SRecord>(const OutputOptions&);
template Result writeImagePieces<Image::SRecord>(const FormatInput&, PieceSink&);
