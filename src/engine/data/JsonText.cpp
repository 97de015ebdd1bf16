// Parsing outside JSON safely (see JsonText.h).
#include "engine/data/JsonText.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// The parser's own explanation without its prefix ("[json.exception…] parse error at line 1,
// column 2: "), since the message states the place itself.
std::string Explanation(const std::string& what) {
    std::size_t at = what.find("column ");
    if (at != std::string::npos) {
        std::size_t colon = what.find(": ", at);
        if (colon != std::string::npos) return what.substr(colon + 2);
    }
    // A message without a column loses only its bracketed tag; one without a tag comes back whole.
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

// Where `token` (a number) first stands as a value of `text`: outside strings, after a blank or
// one of "[,:". The library does not say where a number it cannot hold begins.
std::size_t NumberAt(std::string_view text, std::string_view token) {
    // Strings are tracked so that digits inside a key or a text never match: for 1e400 in
    // {"1e400": 1e400} the result is 10, the number after the colon, not 2 inside the key.
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is passed over, so an escaped quote does not end the
            // string, while a quote after an escaped backslash does.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        // Only a place where a value can begin counts, so a search for 1e400 does not match the
        // tail of 21e400.
        const bool starts = i == 0 || std::string_view("[,: \t\r\n").find(text[i - 1]) != std::string_view::npos;
        if (starts && text.compare(i, token.size(), token) == 0) return i;
    }
    return JsonTextFault::kNowhere;
}

// Follows the parse to know the path of each key and refuses the second use of a key in one
// object. Parsing stops at the first such key.
template <class Json>
class KeyWatch {
public:
    struct Twice {};

    // The parser calls this for its events while it builds the document. frames_ mirrors the lists
    // and objects open at that moment, outermost first, so a path can be read from it. Returning
    // true keeps what was parsed; the watch refuses only by throwing.
    bool operator()(int, typename Json::parse_event_t event, Json& parsed) {
        using E = typename Json::parse_event_t;
        switch (event) {
            case E::object_start:
            case E::array_start:
                // The new list or object is counted in its parent before its own frame is pushed;
                // afterwards back() would be the new frame and the parent's index would fall
                // behind.
                Element();
                frames_.push_back(Frame{event == E::object_start, {}, {}, -1});
                break;
            case E::object_end:
            case E::array_end:
                if (!frames_.empty()) frames_.pop_back();
                break;
            case E::key: {
                Frame& top = frames_.back();
                top.key = parsed.template get<std::string>();
                // The key is stored in the frame before this test, so the path of a repeat ends
                // with the repeated key. Each frame has its own set, so sibling objects may use
                // the same names.
                if (!top.keys.insert(top.key).second) {
                    path_ = Path();
                    throw Twice{};
                }
                break;
            }
            case E::value:
                Element();
                break;
        }
        return true;
    }
    const std::string& TwicePath() const { return path_; }

private:
    struct Frame {
        bool object = false;
        std::set<std::string> keys;
        std::string key;
        // Starts before the first element, so that the first call of Element makes it 0.
        long index = -1;
    };
    // A value begins: in a list, it is the next element.
    void Element() {
        if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
    }
    // Joins the open frames from the outside in. With a root object at key "waves", a list at
    // index 1 and an object at key "name" it gives "waves[1].name"; no dot stands before the first
    // key or before a bracket.
    std::string Path() const {
        std::string p;
        for (const Frame& f : frames_) {
            if (f.object) p += (p.empty() ? "" : ".") + f.key;
            else p += "[" + std::to_string(f.index) + "]";
        }
        return p;
    }
    std::vector<Frame> frames_;
    std::string path_;
};

}  // namespace

std::pair<int, int> LineAndColumn(std::string_view text, std::size_t offset) {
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

std::string JsonTextFault::Described(std::string_view text) const {
    if (offset != kNowhere) {
        auto [line, column] = LineAndColumn(text, offset);
        return "at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    }
    if (!path.empty()) return "at " + path + ": " + what;
    return what;
}

// Checks the raw text first, then parses it with a KeyWatch listening, and turns the exceptions of
// the parse into `fault`. On success `fault` stays at its defaults, because it is reset at the
// start even when the caller reuses one.
template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, JsonTextFault& fault, int maxNesting) {
    fault = {};
    if (auto nul = text.find('\0'); nul != std::string_view::npos) {
        fault.kind = JsonTextFault::Kind::NulByte;
        fault.offset = nul;
        fault.what = "broken JSON: a NUL byte";
        return std::nullopt;
    }
    if (auto at = JsonNestedTooDeep(text, maxNesting)) {
        fault.kind = JsonTextFault::Kind::TooDeep;
        fault.offset = *at;
        fault.what = "broken JSON: lists and objects nested more than " + std::to_string(maxNesting) + " levels deep";
        return std::nullopt;
    }
    KeyWatch<Json> watch;
    try {
        // The library takes its callback by value. Passing a reference lets it work on this very
        // watch; with a copy, TwicePath() would be empty in the handler below.
        return Json::parse(text.begin(), text.end(), std::ref(watch));
    } catch (const typename KeyWatch<Json>::Twice&) {
        fault.kind = JsonTextFault::Kind::KeyTwice;
        fault.path = watch.TwicePath();
        fault.what = "is given twice in one object";
    } catch (const typename Json::parse_error& e) {
        fault.kind = JsonTextFault::Kind::NotJson;
        // `byte` counts from 1 and points at the character where parsing stopped.
        fault.offset = e.byte > 0 ? e.byte - 1 : 0;
        fault.what = "broken JSON: " + Explanation(e.what());
    } catch (const typename Json::out_of_range& e) {
        // The general kind is set first and replaced only when the message turns out to name an
        // overflowing number.
        fault.kind = JsonTextFault::Kind::NotJson;
        // 406: a number beyond a double; the library names its text.
        const std::string what = e.what();
        // The number is the text between the first and the last single quote of the message.
        // Without such a pair the library's explanation is used and the fault has no offset.
        const std::size_t open = what.find('\''), close = what.rfind('\'');
        if (e.id == 406 && open != std::string::npos && close > open) {
            const std::string token = what.substr(open + 1, close - open - 1);
            fault.kind = JsonTextFault::Kind::NumberTooLarge;
            fault.offset = NumberAt(text, token);
            fault.what = "broken JSON: the number " + token + " is beyond the range of a double";
        } else {
            fault.what = "broken JSON: " + Explanation(what);
        }
    } catch (const std::exception& e) {
        // Comes last because the library's own exceptions also derive from std::exception and
        // would otherwise be caught here, losing their place.
        fault.kind = JsonTextFault::Kind::NotJson;
        fault.what = std::string("cannot be read as JSON: ") + e.what();
    }
    return std::nullopt;
}

template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, std::string_view file, DataFaults& faults, int maxNesting) {
    JsonTextFault fault;
    auto doc = ParseJsonText<Json>(text, fault, maxNesting);
    if (doc) return doc;
    // A repeated key has a path but no offset, so it is reported by path; faults with an offset
    // are reported by line and column.
    if (fault.offset != JsonTextFault::kNowhere) {
        auto [line, column] = LineAndColumn(text, fault.offset);
        faults.AddAt(file, line, column, fault.what);
    } else {
        faults.Add(file, fault.path, fault.what);
    }
    return std::nullopt;
}

std::optional<std::string> ReadTextFile(const std::string& path, DataFaults& faults) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before `ec`, since a missing file may set the error code as well and would then be
    // reported as unreadable.
    if (status.type() == fs::file_type::not_found) {
        faults.Add(path, "", "file is missing");
        return std::nullopt;
    }
    if (ec) {
        faults.Add(path, "", "cannot be read (" + ec.message() + ")");
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        faults.Add(path, "", "is a folder, not a file");
        return std::nullopt;
    }
    if (status.type() != fs::file_type::regular) {
        faults.Add(path, "", "is not a file");
        return std::nullopt;
    }
    try {
        // Binary mode leaves line endings as they are, so offsets into the text match the bytes of
        // the file.
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) {
            faults.Add(path, "", "cannot be read (no permission?)");
            return std::nullopt;
        }
        // Read through the stream, which turns a failing read into its bad flag (a stream buffer
        // read directly throws).
        std::string text;
        // The last read usually comes up short and fails, yet gcount() still tells how much
        // arrived. A file of 20000 bytes gives 16384, then 3616, then 0, which ends the loop.
        char chunk[1 << 14];
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (in.bad()) {
            faults.Add(path, "", "cannot be read");
            return std::nullopt;
        }
        return text;
    } catch (const std::exception& e) {
        faults.Add(path, "", std::string("cannot be read (") + e.what() + ")");
        return std::nullopt;
    }
}

template <class Json>
std::optional<Json> ReadJsonFile(const std::string& path, DataFaults& faults, int maxNesting) {
    auto text = ReadTextFile(path, faults);
    if (!text) return std::nullopt;
    return ParseJsonText<Json>(*text, path, faults, maxNesting);
}

// The templates are defined in this source file, so the document types they serve must be
// instantiated here; using another type elsewhere would fail to link.
#define KR_JSON_TEXT(J)                                                                                   \
    template std::optional<J> ParseJsonText<J>(std::string_view, JsonTextFault&, int);                   \
    template std::optional<J> ParseJsonText<J>(std::string_view, std::string_view, DataFaults&, int);    \
    template std::optional<J> ReadJsonFile<J>(const std::string&, DataFaults&, int);
KR_JSON_TEXT(nlohmann::json)
KR_JSON_TEXT(nlohmann::ordered_json)
#undef KR_JSON_TEXT

}  // namespace engine
