#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"

// Writes the joined pieces to the file at path as a Unix tool's output goes there. A regular file,
// or a name with no file yet, gets them as its whole content: they go into a new file beside it,
// written and synced with every step checked, which then takes its place, so on any failure an
// old file stays as it was and nothing is left behind. The replacement keeps an old file's owner
// where it may, its mode and its ACL; a new file gets those of a plain create. A symbolic link
// stays, and the file it names is made or replaced. An old file the user may not write is
// refused as the shell refuses it. Anything else (a device, a FIFO, a terminal, a file the
// kernel makes up) is opened and written as it is, and /dev/stdout, /dev/fd/N and their like are
// written through the open descriptor. A failure carries the system's reason, e.g. "No space
// left on device".
Result replaceFile(const std::string& path, std::span<const std::string_view> pieces);

// Writes all the bytes to an open descriptor, again after partial writes and interruptions;
// false with errno set when it cannot.
bool writeAll(int fd, std::string_view bytes);
