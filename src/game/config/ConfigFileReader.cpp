// Reading and parsing configuration files.
#include "game/config/ConfigFileReader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/data/JsonDepth.h"

namespace game {

namespace {

// The 1-based line and column of the character at the 0-based `offset` of `text`.
std::pair<int, int> LineAndColumn(const std::string& text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// The parser's own explanation without its prefix ("[json.exception…] parse error at line 1,
// column 2: "), since the message states the place itself.
std::string Explanation(const std::string& what) {
    std::size_t at = what.find("column ");
    if (at != std::string::npos) {
        std::size_t colon = what.find(": ", at);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace

std::optional<ConfigFileReader::Json> ConfigFileReader::Read(const std::string& path, engine::DataFaults& faults) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        faults.Add(path, "", "file is missing");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        faults.Add(path, "", "is not a file");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        faults.Add(path, "", "cannot be read");
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        faults.Add(path, "", "cannot be read");
        return std::nullopt;
    }
    return Parse(path, text, faults);
}

std::optional<ConfigFileReader::Json> ConfigFileReader::Parse(const std::string& path, const std::string& text,
                                                               engine::DataFaults& faults) {
    // The JSON library copies nested values recursively, so a file nested thousands of levels deep
    // would exhaust the stack. Configuration files nest a few levels only.
    if (auto at = engine::JsonNestedTooDeep(text, MaxNesting)) {
        auto [line, column] = LineAndColumn(text, *at);
        faults.AddAt(path, line, column,
                     "broken JSON: lists and objects nested more than " + std::to_string(MaxNesting) + " levels deep");
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // `byte` counts from 1 and points at the character where parsing stopped.
        auto [line, column] = LineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0);
        faults.AddAt(path, line, column, "broken JSON: " + Explanation(e.what()));
    } catch (const Json::exception& e) {
        faults.Add(path, "", std::string("broken JSON: ") + e.what());
    }
    return std::nullopt;
}

}  // namespace game
