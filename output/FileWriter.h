#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"

// Makes the joined pieces the whole content of the file at path. The text goes into a new file
// beside the target, written, synced and closed with every step checked, and only then is renamed
// over it, so on any failure the old file stays as it was and nothing is left behind. The
// replacement keeps an old file's permission bits; a new file gets those of a plain create. A
// failure carries the system's reason, e.g. "No space left on device".
Result replaceFile(const std::string& path, std::span<const std::string_view> pieces);

// Writes all the bytes to an open descriptor, again after partial writes and interruptions;
// false with errno set when it cannot.
bool writeAll(int fd, std::string_view bytes);
