#pragma once

#include <string>

// Success, or a failure carrying the message the user is shown.
struct Result {
    bool ok = true;
    std::string message;

    static Result success() { return {}; }
    static Result failure(std::string message) { return {false, std::move(message)}; }
};
