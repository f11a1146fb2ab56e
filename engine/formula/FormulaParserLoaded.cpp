#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/formula/FindFormulaParser.h"

#ifndef TARVENNA_FORMULA_PARSER
#error "TARVENNA_FORMULA_PARSER must name the loadable parser's file"
#endif
#ifndef TARVENNA_FORMULA_PARSER_FOLDER
#error "TARVENNA_FORMULA_PARSER_FOLDER must name its installed folder relative to the program's"
#endif

namespace {

// The folder the running program's file is in, whatever link started it.
std::string programFolder() {
    std::vector<char> path(4096);
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    const std::string program(path.data(), static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

struct Loaded {
    const FormulaParserFunctions* functions = nullptr;
    std::string failure;
};

// Beside the program in the build folder and in a copy made with it; in the private library
// folder once installed. The first file there is the one loaded.
Loaded load() {
    const std::string folder = programFolder();
    const auto at = [](const std::string& path) {
        return std::filesystem::path(path).lexically_normal().string();
    };
    const std::array<std::string, 2> candidates{
        at(folder + "/" TARVENNA_FORMULA_PARSER),
        at(folder + "/" TARVENNA_FORMULA_PARSER_FOLDER "/" TARVENNA_FORMULA_PARSER),
    };
    for (const std::string& path : candidates) {
        if (::access(path.c_str(), F_OK) != 0)
            continue;
        // Bound lazily: the C++ library's thousands of functions are looked up only when called,
        // which took a third of a short formula run when all were looked up at load.
        void* const library = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr)
            return {nullptr, "formulas cannot be worked out: " + std::string(::dlerror())};
        using Entry = const FormulaParserFunctions* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(library, formulaParserEntry));
        if (entry == nullptr)
            return {nullptr, "formulas cannot be worked out: " + std::string(::dlerror())};
        return {entry(), {}};
    }
    return {nullptr, "formulas cannot be worked out: " + candidates.back() + " is missing"};
}

}  // namespace

Result findFormulaParser(const FormulaParserFunctions*& outFunctions) {
    static const Loaded loaded = load();
    if (loaded.functions == nullptr)
        return Result::failure(loaded.failure);
    outFunctions = loaded.functions;
    return Result::success();
}
