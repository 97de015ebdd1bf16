// Runs the game's binary as a player or a script would, and reads what it printed.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace test {

struct GameRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
    // Standard output read as trace lines (the lines that are JSON objects).
    std::vector<nlohmann::json> TraceLines() const;
};

// How many trace lines are of event `ev`.
int CountEvents(const std::vector<nlohmann::json>& lines, const char* ev);

// Runs build/kingsroll with these arguments (each one quoted for the shell).
GameRun RunGame(const std::vector<std::string>& args);

}  // namespace test
