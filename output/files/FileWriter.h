#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "output/PieceSink.h"
#include "output/files/TemporaryFile.h"
#include "output/files/WriteTarget.h"

// Writes pieces to the file at path as a Unix tool's output goes there, each as it comes. A
// regular file, or a name with no file yet, gets them as its whole content: they go into a new
// file beside it, written and synced with every step checked, which then takes its place, so on
// any failure, and when finish is never called, an old file stays as it was and nothing is left
// behind. The replacement is the writer's alone (0600) until it is whole, and then takes an old
// file's owner where it may, its mode and its ACL; a new file gets those of a plain create. The
// kernel follows symbolic links as for the shell; a link stays, and the file it names is made or
// replaced. An old file the user may not write is refused as the shell refuses it. Anything
// else (a device, a FIFO, a terminal, a file the kernel makes up) is opened and written as it
// is, and /dev/stdout, /dev/fd/N and their like are written through the open descriptor. A
// failure carries the system's reason, e.g. "No space left on device".
class FileOutput : public PieceSink {
public:
    explicit FileOutput(std::string path) : path_(std::move(path)) {}
    ~FileOutput() override;
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    // Finds where the name leads and opens it, or the new file beside it.
    bool start() override;
    bool take(std::string_view piece) override;
    // Ends the writing: the new file takes the old one's place. The first failure of all the
    // steps, or success.
    Result finish();

private:
    bool failed(Result failure);
    Result openAsTheShell() const;

    std::string path_;
    WriteTarget target_;
    TemporaryFile file_;
    int fd_ = -1;
    bool ownDescriptor_ = false;  // opened here, for a file written as it is
    Result failure_ = Result::success();
};

// Writes the joined pieces as FileOutput does.
Result replaceFile(const std::string& path, std::span<const std::string_view> pieces);

// Writes all the bytes to an open descriptor, again after partial writes and interruptions;
// false with errno set when it cannot.
bool writeAll(int fd, std::string_view bytes);
