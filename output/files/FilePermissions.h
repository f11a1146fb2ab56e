#pragma once

#include <sys/stat.h>

#include <string>

#include "engine/Result.h"

// Gives the new file open at fd what the old file at oldPath had: its owner and group where the
// writer may give them, its mode, its access ACL and its user.* extended attributes, so a replaced
// file keeps who may use it and what its user said of it.
Result takePermissions(int fd, const std::string& oldPath, const struct stat& old);
