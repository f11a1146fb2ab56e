#include "output/numbers/ByteParts.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 6> partNames{"lo", "hi", "b0", "b1", "b2", "b3"};

unsigned byteOf(std::string_view name) {
    if (name == "lo")
        return 0;
    if (name == "hi")
        return 1;
    return static_cast<unsigned>(name[1] - '0');
}

bool isWordPart(std::string_view name) {
    return name == "lo" || name == "hi";
}

}  // namespace

Result readByteParts(std::string_view list, std::vector<BytePart>& outParts) {
    std::vector<BytePart> parts;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        if (std::find(partNames.begin(), partNames.end(), name) == partNames.end())
            return Result::failure("\"" + std::string(name) +
                                   "\" is no part: use lo,hi for words or b0,b1,b2,b3 for longs");
        const bool twice = std::any_of(parts.begin(), parts.end(),
                                       [&](const BytePart& part) { return part.name == name; });
        if (twice)
            return Result::failure(std::string(name) + " is named twice");
        parts.push_back({std::string(name), byteOf(name)});
        start = comma + 1;
    }
    const bool mixed = std::any_of(parts.begin(), parts.end(), [&](const BytePart& part) {
        return isWordPart(part.name) != isWordPart(parts.front().name);
    });
    if (mixed)
        return Result::failure("lo and hi are a word's parts, b0 ... b3 a long's: use one kind");
    outParts = std::move(parts);
    return Result::success();
}

Result checkByteParts(const std::vector<BytePart>& parts, WholeSize size) {
    const bool wordParts = isWordPart(parts.front().name);
    if (size == WholeSize::Word && wordParts && parts.size() == 2)
        return Result::success();
    if (size == WholeSize::Long && !wordParts && parts.size() == 4)
        return Result::success();
    return Result::failure("--split " + bytePartList(parts) + ": --size " +
                           std::string(wholeSizeName(size)) +
                           (size == WholeSize::Word   ? " splits into lo,hi (in either order)"
                            : size == WholeSize::Long ? " splits into b0,b1,b2,b3 (in any order)"
                                                      : " is one byte already"));
}

std::string bytePartList(const std::vector<BytePart>& parts) {
    std::string list;
    for (const BytePart& part : parts)
        list += (list.empty() ? "" : ",") + part.name;
    return list;
}
