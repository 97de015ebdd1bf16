#include "engine/services/Preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/FloatText.h"
#include "engine/services/DataFiles.h"
#include "engine/services/JsonRecord.h"
#include "engine/services/Trace.h"

namespace engine {
namespace {

enum class ReadResult { Read, Missing, Unreadable };

// The whole file, or why it cannot be had. Only a name that is not there at all is missing: a
// folder, a link to nowhere or a file without permission is there, just not readable.
ReadResult ReadWholeFile(const std::string& path, std::string& text, std::string& why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return ReadResult::Unreadable;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return ReadResult::Unreadable;
    }
    text.clear();
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ::close(fd);
            return ReadResult::Unreadable;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return ReadResult::Read;
}

bool NameIsFree(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// Checks the whole text is one JSON value without a key twice in any object (the library would
// keep the last one silently). The library's event parser is not recursive, so deep nesting is fine.
class StrictJson : public nlohmann::json_sax<nlohmann::json> {
public:
    std::string error;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        keys_.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        if (keys_.back().insert(k).second) return true;
        error = "the key " + nlohmann::json(k).dump() + " is there twice in one object";
        return false;
    }
    bool end_object() override {
        keys_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) override {
        error = e.what();
        overflowAt = e.id == 406 ? at : 0;  // a number beyond a double: valid JSON all the same
        overflowToken = token;
        return false;
    }
    std::size_t overflowAt = 0;
    std::string overflowToken;

private:
    std::vector<std::set<std::string>> keys_;
};

// A walk over text already checked to be valid JSON, handing out the text of each value.
struct Scanner {
    const std::string& t;
    size_t i = 0;

    void Blanks() {
        while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    }
    void StringEnd() {  // at the opening quote; leaves `i` after the closing one
        for (++i; t[i] != '"'; ++i)
            if (t[i] == '\\') ++i;
        ++i;
    }
    std::string_view Value() {  // the text of the value at `i` (after blanks), `i` after it
        Blanks();
        size_t start = i;
        if (t[i] == '"') {
            StringEnd();
        } else if (t[i] == '{' || t[i] == '[') {
            int depth = 0;
            do {
                char c = t[i];
                if (c == '"') {
                    StringEnd();
                    continue;
                }
                if (c == '{' || c == '[') ++depth;
                if (c == '}' || c == ']') --depth;
                ++i;
            } while (depth > 0);
        } else {
            while (i < t.size() && !std::strchr(",}] \t\r\n", t[i])) ++i;
        }
        return std::string_view(t).substr(start, i - start);
    }
    // The members of the object at `i`: calls fn(keyText, key, valueText) for each.
    template <class Fn>
    void Members(Fn&& fn) {
        Blanks();
        ++i;  // '{'
        Blanks();
        if (t[i] == '}') {
            ++i;
            return;
        }
        for (;;) {
            std::string_view keyText = Value();
            std::string key = keyText.find('\\') == std::string_view::npos
                                  ? std::string(keyText.substr(1, keyText.size() - 2))
                                  : nlohmann::json::parse(keyText).get<std::string>();
            Blanks();
            ++i;  // ':'
            Blanks();
            fn(keyText, key, i);
            Blanks();
            if (t[i++] == '}') return;  // else ','
        }
    }
};

// A value's text for a one-line message: blanks for line ends, at most 32 characters.
std::string Shown(std::string_view text) {
    std::string shown(text.size() <= 32 ? text : text.substr(0, 29));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return text.size() <= 32 ? shown : shown + "...";
}

// A whole number literal in the 32-bit range.
bool IntFits(std::string_view text, int& out) {
    if (text.empty() || text.find_first_not_of("-0123456789") != std::string_view::npos) return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// A number a float holds: finite once rounded to a float, and not a non-zero that rounds to 0.
bool FloatFits(std::string_view text, float& out) {
    double d = 0;
    if (text.empty() || !(text[0] == '-' || (text[0] >= '0' && text[0] <= '9'))) return false;
    float f = 0.0f;
    if (!ParseFloat(text, d) || !NearestFloat(d, f)) return false;
    if (f == 0.0f && d != 0.0) return false;
    out = f;
    return true;
}

}  // namespace

Preferences::Preferences(DataFiles& files, Trace* trace, std::string fileName)
    : files_(files), trace_(trace), path_(files.PersistentDataPath() + "/" + fileName) {}

bool Preferences::Fail(std::string text, std::string* message) {
    if (message)
        *message = std::move(text);
    else
        std::cerr << text << "\n";
    return false;
}

bool Preferences::Load(std::string* message) {
    ints_.clear();
    floats_.clear();
    others_.clear();
    inMemoryOnly_ = false;
    keptAsideAs_.clear();

    // A temporary file is only ever a write that never reached its rename.
    std::string tmp = path_ + ".tmp";
    struct stat st {};
    if (::lstat(tmp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(tmp.c_str());

    std::string text, why;
    switch (ReadWholeFile(path_, text, why)) {
        case ReadResult::Missing:
            return true;
        case ReadResult::Unreadable:
            inMemoryOnly_ = true;
            return Fail(path_ + ": cannot read the preferences (" + why +
                            "); playing on the defaults, and this session's settings stay in memory (the file is left as it is)",
                        message);
        case ReadResult::Read:
            break;
    }

    std::string error;
    std::vector<std::string> unfit;
    if (!Parse(text, error, unfit)) {
        ints_.clear();
        floats_.clear();
        others_.clear();
        std::string aside;
        for (int n = 0; n < 10000 && aside.empty(); ++n) {
            std::string name = n == 0 ? path_ + ".broken" : path_ + ".broken." + std::to_string(n);
            if (NameIsFree(name)) aside = name;
        }
        if (aside.empty() || std::rename(path_.c_str(), aside.c_str()) != 0) {
            std::string reason = aside.empty() ? "no free name" : std::strerror(errno);
            inMemoryOnly_ = true;
            return Fail(path_ + ": not a preference file (" + error + ") and it cannot be kept aside (" + reason + ")" +
                            "; playing on the defaults, and this session's settings stay in memory (the file is left as it is)",
                        message);
        }
        keptAsideAs_ = aside;
        const std::size_t kept = Salvage(text);
        if (kept > 0) Write();
        return Fail(path_ + ": not a preference file (" + error + "); kept as " + aside +
                        (kept == 0 ? std::string(", starting with defaults")
                                   : ", starting with the " + std::to_string(kept) +
                                         (kept == 1 ? " member" : " members") + " of it that could be read whole"),
                    message);
    }
    if (unfit.empty()) return true;
    std::string text2 = path_ + ": " + std::to_string(unfit.size()) +
                        (unfit.size() == 1 ? " value does not fit its kind, kept in the file as it is"
                                           : " values do not fit their kind, kept in the file as they are") +
                        " and read as absent:";
    for (size_t k = 0; k < unfit.size() && k < 8; ++k) text2 += (k ? ", " : " ") + unfit[k];
    if (unfit.size() > 8) text2 += ", and " + std::to_string(unfit.size() - 8) + " more";
    return Fail(std::move(text2), message);
}

bool Preferences::Parse(const std::string& text, std::string& error, std::vector<std::string>& unfit) {
    if (auto nul = text.find('\0'); nul != std::string::npos) {
        error = "a NUL byte at offset " + std::to_string(nul);
        return false;
    }
    // The library stops at a number too large for a double; such a number is a value that does
    // not fit, not a broken file, so the check goes on over a copy with a 0 in its place.
    std::string checked;
    for (int tries = 0;; ++tries) {
        StrictJson check;
        if (nlohmann::json::sax_parse(checked.empty() ? text : checked, &check)) break;
        error = check.error;
        const std::string& t = checked.empty() ? text : checked;
        size_t len = check.overflowToken.size(), at = check.overflowAt;
        size_t start = std::string::npos;
        for (size_t back : {len, len + 1})
            if (check.overflowAt && at >= back && t.compare(at - back, len, check.overflowToken) == 0) start = at - back;
        if (start == std::string::npos || tries >= 64) return false;
        if (checked.empty()) checked = text;
        checked.replace(start, len, "0" + std::string(len - 1, ' '));
    }
    Scanner s{text};
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) s.i = 3;  // a byte order mark, as the library allows
    s.Blanks();
    if (text[s.i] != '{') {
        error = "not an object";
        return false;
    }
    std::string notAnObject;
    s.Members([&](std::string_view keyText, const std::string& key, size_t) {
        bool isInts = key == "ints", isFloats = key == "floats";
        if ((isInts || isFloats) && text[s.i] == '{') {
            s.Members([&](std::string_view memberKeyText, const std::string& member, size_t) {
                AddMember(isInts, memberKeyText, member, s.Value(), &unfit);
            });
            return;
        }
        std::string_view value = s.Value();
        if (isInts || isFloats) {
            if (notAnObject.empty()) notAnObject = key;
            return;
        }
        others_.push_back(" " + std::string(keyText) + ": " + std::string(value));
    });
    if (!notAnObject.empty()) {
        error = "\"" + notAnObject + "\" is not an object";
        return false;
    }
    return true;
}

void Preferences::AddMember(bool isInt, std::string_view keyText, const std::string& key, std::string_view value,
                            std::vector<std::string>* unfit) {
    Member m;
    m.fits = isInt ? IntFits(value, m.intValue) : FloatFits(value, m.floatValue);
    m.line.reserve(keyText.size() + value.size() + 4);
    m.line.append("  ").append(keyText).append(": ").append(value);
    if (!m.fits && unfit)
        unfit->push_back(std::string(isInt ? "ints " : "floats ") + std::string(keyText) + " = " + Shown(value));
    (isInt ? ints_ : floats_)[key] = std::move(m);
}

std::size_t Preferences::Salvage(const std::string& text) {
    enum class In { Top, Ints, Floats, Other };
    In in = In::Top;
    std::size_t kept = 0;
    // A key that the damage left twice keeps its first value.
    std::set<std::string> seen[3];  // floats, ints, the other members
    auto keep = [&](int section, std::string_view keyText, const std::string& key, std::string_view value) {
        if (!seen[section].insert(key).second) return;
        if (section == 2)
            others_.push_back(" " + std::string(keyText) + ": " + std::string(value));
        else
            AddMember(section == 1, keyText, key, value, nullptr);
        ++kept;
    };
    // A last line without its line end may have been cut anywhere: it is not whole.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string_view line = std::string_view(text).substr(start, end - start);
        const bool indented = line.size() >= 2 && line[0] == ' ' && line[1] == ' ';  // a section's member
        while (!line.empty() && std::strchr(" \t\r", line.front())) line.remove_prefix(1);
        while (!line.empty() && std::strchr(" \t\r", line.back())) line.remove_suffix(1);
        if (!line.empty() && line.back() == ',') line.remove_suffix(1);
        if (line.empty() || line == "{") continue;
        if (line == "}") {
            in = In::Top;
            continue;
        }
        // The first line of a section ( "ints": { ) reads whole with the section closed after it.
        const bool opens = line.back() == '{';
        const std::string object = "{" + std::string(line) + (opens ? "}}" : "}");
        StrictJson check;
        if (object.find('\0') != std::string::npos || !nlohmann::json::sax_parse(object, &check)) continue;
        struct Found {
            std::string_view keyText;
            std::string key;
            std::string_view value;
        };
        std::vector<Found> found;
        Scanner scan{object};
        scan.Members([&](std::string_view keyText, const std::string& key, size_t) {
            found.push_back({keyText, key, scan.Value()});
        });
        if (found.size() != 1) continue;  // the store writes one member a line
        const Found& m = found.front();
        const bool isSection = m.key == "ints" || m.key == "floats";
        if (opens && isSection) {
            // Also when the line that closed the section before it was lost.
            in = m.key == "ints" ? In::Ints : In::Floats;
        } else if (in == In::Ints || in == In::Floats) {
            if (!opens) keep(in == In::Ints, m.keyText, m.key, m.value);
        } else if (in == In::Top && !indented) {
            // (A member inside another object, or one whose section line was lost, is of a kind
            // that is not known: it is left out.)
            if (opens) {
                in = In::Other;
            } else if (!isSection) {
                keep(2, m.keyText, m.key, m.value);
            } else if (m.value.front() == '{') {
                // A whole section on one line ( "floats": {"MoneyAmount": 40} ).
                Scanner inner{object, static_cast<size_t>(m.value.data() - object.data())};
                inner.Members([&](std::string_view keyText, const std::string& key, size_t) {
                    keep(m.key == "ints", keyText, key, inner.Value());
                });
            }
        }
    }
    return kept;
}

int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = ints_.find(key);
    return it == ints_.end() || !it->second.fits ? defaultValue : it->second.intValue;
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = floats_.find(key);
    return it == floats_.end() || !it->second.fits ? defaultValue : it->second.floatValue;
}

bool Preferences::HasKey(const std::string& key) const {
    auto i = ints_.find(key);
    if (i != ints_.end() && i->second.fits) return true;
    auto f = floats_.find(key);
    return f != floats_.end() && f->second.fits;
}

bool Preferences::Keyed(const std::string& key, std::string& keyText) const {
    try {
        keyText = nlohmann::json(key).dump();
        return true;
    } catch (const std::exception&) {
        std::cerr << path_ << ": the key " << nlohmann::json(key).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace)
                  << " is not UTF-8 text; the write is refused\n";
        return false;
    }
}

void Preferences::SetInt(const std::string& key, int value) {
    std::string keyText;
    if (!Keyed(key, keyText)) return;
    floats_.erase(key);
    Member& m = ints_[key];
    m.fits = true;
    m.intValue = value;
    m.line = "  " + keyText + ": " + std::to_string(value);
    Save();
    if (trace_) trace_->Emit("pref_set", {{"key", key}, {"value", value}});
}

void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        std::cerr << path_ << ": " << key << " = " << FloatText(value)
                  << " refused (not a finite number); the key keeps its value\n";
        return;
    }
    std::string keyText;
    if (!Keyed(key, keyText)) return;
    ints_.erase(key);
    Member& m = floats_[key];
    m.fits = true;
    m.floatValue = value;
    m.line = "  " + keyText + ": " + nlohmann::json(json::Float(value)).dump();
    Save();
    if (trace_) trace_->Emit("pref_set", {{"key", key}, {"value", json::Float(value)}});
}

Preferences::Batch::~Batch() {
    if (--prefs_.batchDepth_ == 0 && prefs_.held_) prefs_.Write();
}

void Preferences::Save() {
    if (batchDepth_ > 0) {
        held_ = true;
        return;
    }
    Write();
}

void Preferences::Write() {
    held_ = false;
    if (inMemoryOnly_) return;
    // The same text as the library's one-space indented dump, joined from each member's own text.
    size_t size = 64;
    for (const Section* s : {&ints_, &floats_})
        for (auto& [k, m] : *s) size += m.line.size() + 2;
    for (auto& o : others_) size += o.size() + 2;
    std::string text;
    text.reserve(size);
    auto section = [&](const char* name, const Section& s) {
        text.append(" \"").append(name).append("\": {");
        if (s.empty()) {
            text += '}';
            return;
        }
        bool first = true;
        for (auto& [k, m] : s) {
            text.append(first ? "\n" : ",\n").append(m.line);
            first = false;
        }
        text.append("\n }");
    };
    text += "{\n";
    section("ints", ints_);
    text += ",\n";
    section("floats", floats_);
    for (auto& o : others_) text.append(",\n").append(o);
    text += "\n}\n";
    if (!files_.ReplaceText(path_, text, false) && !writeFailReported_) {
        writeFailReported_ = true;
        std::cerr << files_.LastError() << " (the preferences stay in memory until a write succeeds)\n";
    }
}

}  // namespace engine
