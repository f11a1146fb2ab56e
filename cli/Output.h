#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Result.h"
#include "output/Format.h"
#include "output/PieceSink.h"
#include "output/files/FileWriter.h"

// The command's output, written piece by piece as it comes: to standard output for "-", else
// through the file writer, so that a failure, or an output never finished, leaves an old file
// whole. finish's failure names where it was writing and gives the system's reason:
// "table.inc: Permission denied".
class OutputDestination : public PieceSink {
public:
    explicit OutputDestination(const std::string& destination);

    bool start() override;
    bool take(std::string_view piece) override;
    Result finish();

private:
    std::string destination_;
    std::optional<FileOutput> file_;  // none for standard output
    Result failure_ = Result::success();
};

// Writes the joined pieces to the destination as OutputDestination does.
Result writeOutput(const std::string& destination, std::span<const std::string_view> pieces);

// Raw bytes would garble a terminal, so, as gzip does, a binary format's output to standard
// output is refused while that is a terminal: "--binary: standard output is a terminal: ...",
// "--format wav: ...".
Result checkBinaryDestination(const Format* format, const std::string& destination);
