// Parsing the JSON of a data file, a save line or a script line from outside the game, without
// ever throwing. Text is refused, with one fault saying where and why, when it
//   - is not JSON (the parser's own explanation, at its line and column),
//   - holds a NUL byte (the parser would stop there and take what came before as the whole text),
//   - nests lists and objects more than `maxNesting` levels deep (the library recurses per level),
//   - has a number beyond the range of a double (1e400),
//   - gives one key twice in an object (the library would keep the last one without a word).
// Reading a file also refuses a folder or anything else that is not a plain file, a missing file
// and one that cannot be read.
//
//   engine::DataFaults faults;
//   if (auto doc = engine::ReadJsonFile<nlohmann::json>(path, faults)) ... use *doc
//   else ... faults.Messages() has the one message, "<path>:<line>:<column>: broken JSON: ..."
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/DataFaults.h"
#include "engine/data/JsonDepth.h"

namespace engine {

// Why a text was refused, and the 0-based offset in it where the fault is, when it has one.
struct JsonTextFault {
    static constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
    enum class Kind { None, NotJson, NulByte, TooDeep, NumberTooLarge, KeyTwice };
    Kind kind = Kind::None;
    std::size_t offset = kNowhere;
    // The key path of a fault inside the document ("waves[1].name"), when it has one.
    std::string path;
    std::string what;
    // "what" with its place: "at line 2, column 5: ..." or "at waves[1].name: ...".
    std::string Described(std::string_view text) const;
};

// The document of `text`, or nothing with `fault` filled in. `Json` is nlohmann::json or
// nlohmann::ordered_json.
template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, JsonTextFault& fault, int maxNesting = kMaxJsonNesting);

// The same, adding the fault to `faults` as one message naming `file` and the place.
template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, std::string_view file, DataFaults& faults,
                                  int maxNesting = kMaxJsonNesting);

// The whole text of a plain file, or nothing with one fault naming `path` ("file is missing",
// "is a folder, not a file", "cannot be read").
std::optional<std::string> ReadTextFile(const std::string& path, DataFaults& faults);

// A file's document: ReadTextFile, then ParseJsonText.
template <class Json>
std::optional<Json> ReadJsonFile(const std::string& path, DataFaults& faults, int maxNesting = kMaxJsonNesting);

// The 1-based line and column of the 0-based `offset` of `text`.
std::pair<int, int> LineAndColumn(std::string_view text, std::size_t offset);

}  // namespace engine
