#include "output/RomImageFormats.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "output/AssemblerPresets.h"
#include "output/SizedBytes.h"

namespace {

enum class Image { IntelHex, SRecord };

// A record's bytes after its start code and before its checksum.
using Fields = std::vector<std::uint8_t>;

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

Result check(Image image, const OutputOptions& options) {
    const std::string format = std::string("--format ") + formatName(image);
    if (!options.size)
        return Result::failure(format + " needs --size");
    if (options.hex || options.hexStyle || options.directive || options.indent || options.comment ||
        !options.label.empty() || options.wavetable || options.rate)
        return Result::failure(
            format + " takes no hex, directive, indent, comment, label, rate or wavetable");
    const std::size_t most = image == Image::IntelHex ? maxIntelRecordBytes : maxSRecordBytes;
    const std::size_t recordBytes = options.recordBytes.value_or(defaultRecordBytes);
    if (recordBytes < 1 || recordBytes > most)
        return Result::failure(format + ": a record holds 1 to " + std::to_string(most) + " bytes");
    if (options.base && *options.base >= addressRoom)
        return Result::failure(format + ": the base address must be below 2^32");
    if (image == Image::IntelHex && !options.header.empty())
        return Result::failure(format + " takes no header");
    if (options.header.size() > maxSHeaderBytes || options.header.find('\n') != std::string::npos)
        return Result::failure(format + ": the header is one line of up to " +
                               std::to_string(maxSHeaderBytes) + " bytes");
    return Result::success();
}

void appendHexByte(std::uint32_t value, std::string& out) {
    static constexpr char hex[] = "0123456789ABCDEF";
    out += hex[(value >> 4) & 0xF];
    out += hex[value & 0xF];
}

// One record's fields after its start code, each byte in two hex digits, then its checksum:
// Intel HEX's is the two's complement of the bytes' sum, Motorola's the ones' complement.
void appendRecord(Image image, std::string_view start, const Fields& fields, std::string& out) {
    out += start;
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : fields) {
        appendHexByte(byte, out);
        sum += byte;
    }
    appendHexByte(image == Image::IntelHex ? (0x100 - (sum & 0xFF)) & 0xFF : ~sum & 0xFF, out);
    out += '\n';
}

void appendBigEndian(std::uint64_t value, std::size_t bytes, Fields& to) {
    for (std::size_t k = bytes; k-- > 0;)
        to.push_back(static_cast<std::uint8_t>((value >> (8 * k)) & 0xFF));
}

void writeIntelHexText(std::string_view bytes, std::uint64_t base, std::size_t recordBytes,
                       std::string& out) {
    std::uint64_t upper = 0;  // the upper 16 bits of the address the records are in
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::uint64_t address = base + at;
        if (address >> 16 != upper) {
            upper = address >> 16;
            Fields fields{2, 0, 0, 4};
            appendBigEndian(upper, 2, fields);
            appendRecord(Image::IntelHex, ":", fields, out);
        }
        // A record stays within its 64 KiB: its 16-bit address does not wrap.
        const std::size_t room = static_cast<std::size_t>(0x10000 - (address & 0xFFFF));
        const std::size_t length = std::min({recordBytes, room, bytes.size() - at});
        Fields fields{static_cast<std::uint8_t>(length)};
        appendBigEndian(address & 0xFFFF, 2, fields);
        fields.push_back(0);
        for (std::size_t k = 0; k < length; ++k)
            fields.push_back(static_cast<std::uint8_t>(bytes[at + k]));
        appendRecord(Image::IntelHex, ":", fields, out);
        at += length;
    }
    out += ":00000001FF\n";
}

void writeSRecordText(std::string_view bytes, std::uint64_t base, std::size_t recordBytes,
                      const std::string& header, std::string& out) {
    // S1, S2 or S3 by the highest address, with its end record S9, S8 or S7.
    const std::uint64_t highest = bytes.empty() ? base : base + bytes.size() - 1;
    const std::size_t addressBytes = highest <= 0xFFFF ? 2 : highest <= 0xFFFFFF ? 3 : 4;
    const char dataType = static_cast<char>('1' + (addressBytes - 2));
    const char endType = static_cast<char>('9' - (addressBytes - 2));

    Fields headerFields{static_cast<std::uint8_t>(3 + header.size()), 0, 0};
    for (const char ch : header)
        headerFields.push_back(static_cast<std::uint8_t>(ch));
    appendRecord(Image::SRecord, "S0", headerFields, out);

    std::size_t records = 0;
    for (std::size_t at = 0; at < bytes.size(); at += recordBytes, ++records) {
        const std::size_t length = std::min(recordBytes, bytes.size() - at);
        Fields fields{static_cast<std::uint8_t>(addressBytes + length + 1)};
        appendBigEndian(base + at, addressBytes, fields);
        for (std::size_t k = 0; k < length; ++k)
            fields.push_back(static_cast<std::uint8_t>(bytes[at + k]));
        appendRecord(Image::SRecord, std::string("S") + dataType, fields, out);
    }
    // The count record is optional; beyond what S6's three bytes count it is left out.
    if (records <= 0xFFFFFF) {
        const std::size_t countBytes = records <= 0xFFFF ? 2 : 3;
        Fields fields{static_cast<std::uint8_t>(countBytes + 1)};
        appendBigEndian(records, countBytes, fields);
        appendRecord(Image::SRecord, countBytes == 2 ? "S5" : "S6", fields, out);
    }
    Fields fields{static_cast<std::uint8_t>(addressBytes + 1)};
    appendBigEndian(0, addressBytes, fields);
    appendRecord(Image::SRecord, std::string("S") + endType, fields, out);
}

Result write(Image image, const FormatInput& input, std::string& out) {
    const OutputOptions& options = input.options;
    if (Result r = check(image, options); !r.ok)
        return r;
    if (!input.whole)
        return Result::failure(std::string("--format ") + formatName(image) + " needs --size");
    const std::string bytes = sizedBytes(*input.whole, imageByteOrder(options));
    const std::uint64_t base = options.base.value_or(0);
    if (base + bytes.size() > addressRoom)
        return Result::failure(std::string("--format ") + formatName(image) +
                               ": the table ends beyond address 2^32");
    std::string text;
    if (image == Image::IntelHex)
        writeIntelHexText(bytes, base, options.recordBytes.value_or(defaultRecordBytes), text);
    else
        writeSRecordText(bytes, base, options.recordBytes.value_or(defaultRecordBytes),
                         options.header, text);
    out = std::move(text);
    return Result::success();
}

}  // namespace

ByteOrder imageByteOrder(const OutputOptions& options) {
    if (options.byteOrder)
        return *options.byteOrder;
    if (const AssemblerSyntax* preset = findPreset(options.preset))
        return preset->byteOrder;
    return ByteOrder::Little;
}

Result checkIntelHex(const OutputOptions& options) {
    return check(Image::IntelHex, options);
}
Result writeIntelHex(const FormatInput& input, std::string& out) {
    return write(Image::IntelHex, input, out);
}
Result checkSRecord(const OutputOptions& options) {
    return check(Image::SRecord, options);
}
Result writeSRecord(const FormatInput& input, std::string& out) {
    return write(Image::SRecord, input, out);
}
