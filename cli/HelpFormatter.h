#pragma once

#include <CLI/CLI.hpp>
#include <string>

// CLI11's help with what an option needs and excludes on lines of their own under its
// description, so that every line fits 80 columns.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter();
    std::string make_option_opts(const CLI::Option* option) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
};
