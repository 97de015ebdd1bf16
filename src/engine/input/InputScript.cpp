// Reading and writing input-script lines (see InputScript.h).
#include "engine/input/InputScript.h"

#include <cmath>

#include "engine/data/FloatText.h"
#include "engine/data/JsonDepth.h"
#include "engine/data/JsonText.h"
#include "engine/services/JsonRecord.h"

namespace engine {
namespace {
using Json = nlohmann::ordered_json;

// As long as the longest run the command line allows (--seconds).
constexpr double kLongestTime = 1e7;

bool IsPath(const Json& j) { return j.is_string() && !j.get<std::string>().empty(); }
// A number a float can hold (the pointer's coordinates are floats).
bool IsCoordinate(const Json& j) {
    // Only the verdict of the conversion counts here; f is a throwaway target. The is_number test
    // must come first, because get<double> throws on a string or a list.
    float f = 0;
    return j.is_number() && NearestFloat(j.get<double>(), f);
}
}  // namespace

// Items are appended to `out` as each line passes, and `out` is never cleared here. After a
// failure it therefore still holds the items of the lines before the bad one, so a caller must
// look at the result before using it.
bool InputScript::Parse(std::istream& in, const std::string& file, std::vector<Item>& out, std::string& error) {
    std::string text;
    int lineNo = 0;
    // Starts at 0, the lowest "t" accepted, so the first item can never fail the order test.
    double last = 0;
    auto fail = [&](const std::string& what) {
        error = file + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, text)) {
        ++lineNo;
        // '\r' counts as blank, so an empty line in a file with CRLF endings is skipped too. An
        // indented '#' also starts a comment. Skipped lines still advance lineNo, which keeps
        // error messages on the line an editor shows.
        size_t first = text.find_first_not_of(" \t\r");
        if (first == std::string::npos || text[first] == '#') continue;
        // Refused before parsing: nesting deeper than our limit, NUL bytes; and keys given twice.
        JsonTextFault fault;
        auto parsed = ParseJsonText<Json>(text, fault);
        using Kind = JsonTextFault::Kind;
        if (!parsed && fault.kind == Kind::TooDeep)
            return fail("lists and objects nested more than " + std::to_string(kMaxJsonNesting) + " levels deep");
        if (!parsed && fault.kind == Kind::NotJson) return fail("not a JSON object");
        if (!parsed) return fail("not a JSON object (" + fault.Described(text) + ")");
        if (!parsed->is_object()) return fail("not a JSON object");
        const Json& j = *parsed;
        Item item;
        item.line = lineNo;
        // The order of the tests matters: "t" must be known to exist before the const lookup
        // j["t"], which does not insert a missing key, and to be a number before get<double>,
        // which would throw.
        if (!j.contains("t") || !j["t"].is_number() || !(j["t"].get<double>() >= 0))
            return fail("\"t\" must be a number of seconds, 0 or more");
        item.t = j["t"].get<double>();
        if (item.t > kLongestTime)
            return fail("\"t\" is " + FloatText(item.t) + " s, beyond the longest run (" +
                        std::to_string(static_cast<long long>(kLongestTime)) + " s)");
        // Equal times pass, so several raw events can share one frame: 2.0 after 2.0 is accepted,
        // 1.9 after 2.0 is refused.
        if (item.t < last) return fail("\"t\" goes back in time (lines must be in time order)");
        last = item.t;
        int actions = 0;
        // Counts the actions and refuses unknown keys in one pass. "x" and "y" are let through
        // here and judged below, once the action is known. A line with both "tap" and "drag"
        // reaches 2 and is refused after the loop.
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            if (k == "pointer" || k == "tap" || k == "drag") ++actions;
            else if (k != "t" && k != "x" && k != "y") return fail("unknown field \"" + k + "\"");
        }
        // From here on exactly one action key is present, which is why the last branch below can
        // read j["drag"] without testing for it.
        if (actions != 1) return fail("needs exactly one of \"pointer\", \"tap\" or \"drag\"");
        if (j.contains("pointer")) {
            auto kind = j["pointer"].is_string() ? PointerInput::Parse(j["pointer"].get<std::string>()) : std::nullopt;
            if (!kind) return fail("\"pointer\" must be \"down\", \"move\" or \"up\"");
            if (!j.contains("x") || !j.contains("y") || !IsCoordinate(j["x"]) || !IsCoordinate(j["y"]))
                return fail("a pointer event needs numbers \"x\" and \"y\" (canvas units)");
            item.kind = Item::Kind::Pointer;
            item.pointer = {*kind, {j["x"].get<float>(), j["y"].get<float>()}};
        } else if (j.contains("x") || j.contains("y")) {
            // Reached only for a tap or a drag, whose positions come from object paths when the
            // item is played.
            return fail("\"x\" and \"y\" belong to pointer events");
        } else if (j.contains("tap")) {
            if (!IsPath(j["tap"])) return fail("\"tap\" must be an object path");
            std::string path = j["tap"].get<std::string>();
            // rfind with position 0 can match only at the start, so this is a prefix test.
            // "world:Army/HorseArcher" loses its first six characters and leaves
            // "Army/HorseArcher"; a bare "world:" leaves nothing and is refused.
            if (path.rfind("world:", 0) == 0) {
                item.kind = Item::Kind::WorldTap;
                item.path = path.substr(6);
                if (item.path.empty()) return fail("\"world:\" needs an object path");
            } else {
                item.kind = Item::Kind::Tap;
                item.path = path;
            }
        } else {
            const Json& d = j["drag"];
            // With "from" and "to" both present, a size of 2 proves there is no third key, so a
            // misspelt extra field is reported here as unknown fields are at the top level.
            if (!d.is_object() || !d.contains("from") || !d.contains("to") || !IsPath(d["from"]) || !IsPath(d["to"]) ||
                d.size() != 2)
                return fail("\"drag\" must be {\"from\": path, \"to\": path}");
            item.kind = Item::Kind::Drag;
            item.path = d["from"].get<std::string>();
            item.to = d["to"].get<std::string>();
        }
        out.push_back(std::move(item));
    }
    // A read error is not the end of the script: the lines after it would be lost unseen.
    if (in.bad()) {
        // getline ends the loop on a read error just as it does at the end of the stream; only
        // bad() tells them apart. The items read so far are already in `out`.
        error = file + ": cannot be read (after line " + std::to_string(lineNo) + ")";
        return false;
    }
    return true;
}

std::string InputScript::Format(double t, const PointerInput& e) {
    Json line = Json::object();
    // Rounds to four decimals: 1.23456 becomes 12345.6, then 12346, then 1.2346. The time moves by
    // at most 0.05 ms, well inside ScriptPlayer::kTimeSlack, so a time rounded up past its frame's
    // clock is still due in that frame on replay.
    line["t"] = std::round(t * 10000.0) / 10000.0;
    line["pointer"] = PointerInput::Name(e.kind);
    line["x"] = json::Float(e.position.x);
    line["y"] = json::Float(e.position.y);
    return line.dump();
}

}  // namespace engine
