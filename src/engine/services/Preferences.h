// The key-value preference store: 32-bit integers and floats under string keys. Every write goes
// straight to a file in the data directory by an atomic replace, so a crash keeps every value
// written before it. A key holds one kind of value; reads of an absent key give the default.
//
// Writes that must land together (a checkpoint's keys) go inside a batch: while one lives, every
// write changes the store (and the trace) at once, but the file is replaced only when the
// outermost batch ends, so a crash keeps all of the batch's writes or none.
//
//   {
//       engine::Preferences::Batch together(prefs);
//       prefs.SetFloat("MoneyAmount", money);
//       prefs.SetInt("GameContinues", 1);
//   }   // one write of the file here
//
// The file is {"ints": {"key": 3, ...}, "floats": {"key": 0.5, ...}}, keys sorted, one per line.
// What the store promises about it:
//  - A player's data is never lost by the store. A file that exists but cannot be read (a folder
//    in its place, no permission, a dangling link) is never written over: the store runs on its
//    defaults in memory for the session, Load says so once, and no write touches the file.
//  - A file that is not a preference file (bad JSON, a NUL byte, a key twice in one object, an
//    "ints" or "floats" that is not an object) is renamed aside to the first free name of
//    "<name>.broken", "<name>.broken.1", "<name>.broken.2", ... and the store starts with what can
//    be saved of it: every member on a line of its own that reads whole, in the section whose
//    line opened before it (so a file cut off keeps every line before the cut; the last line, if
//    it has no line end, is not whole). A key that is there twice keeps its first value. When
//    anything was saved, the store is written as the new file at once; else the store starts
//    empty. If the file cannot be moved aside, the store runs in memory as for an unreadable file.
//  - A section left out ("ints" or "floats") is an empty one: {"floats": {"MoneyAmount": 100}} is
//    a store whose one value is a float of 100 (a whole number under "floats" that a float can
//    hold is that float).
//  - A value that does not fit its kind (under "ints": anything but a whole number in the 32-bit
//    range, e.g. 3000000000, 1.5, true, a list; under "floats": anything but a number a float can
//    hold, e.g. 1e300, 1e-50, null) is never coerced: it reads as absent (the default; HasKey is
//    false) and is written back exactly as it was read on every later write, until a write of
//    that key replaces it. Values read from the file are written back as their original text.
//    Other members of the top-level object are kept the same way.
//  - A float that is not finite is refused (a message on stderr; the key keeps its value).
//  - A "<name>.tmp" left by a write that was killed is removed at load: the rename is the
//    commit, so the temporary file never holds the only copy.
//  - A write costs time in proportion to the store's size with a small constant: each member's
//    text is made once when it is set or read, and a write only joins them.
// Load() has to come before the first write, or that write replaces whatever file is there.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFiles;
class Trace;

class Preferences {
public:
    Preferences(DataFiles& files, Trace* trace, std::string fileName = "preferences.json");

    // Reads the stored file (none is an empty store). False, with `message` set to one line that
    // names the file (and the keys), when the store is not the file as it is: the file is
    // unreadable (the store runs in memory), broken (kept aside, the store starts with what could
    // be saved of it) or holds values that do not fit (kept in the file, read as absent). Without
    // a `message`, that line goes to stderr.
    bool Load(std::string* message = nullptr);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    // A value that is not finite is refused with a message on stderr; the key keeps its value.
    void SetFloat(const std::string& key, float value);

    const std::string& Path() const { return path_; }
    // True while the file could not be read at load: writes change the store only, not the file.
    bool InMemoryOnly() const { return inMemoryOnly_; }
    // The name the last Load kept a broken file as ("<name>.broken"); empty when it read the file
    // whole (or found none, or could not read it).
    const std::string& KeptAsideAs() const { return keptAsideAs_; }

    class Batch {
    public:
        explicit Batch(Preferences& prefs) : prefs_(prefs) { ++prefs_.batchDepth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        Preferences& prefs_;
    };

private:
    // One member of a section: its value when it fits the section's kind, and its text in the
    // file (the original text for what was read, made once for what was set).
    struct Member {
        bool fits = false;
        int intValue = 0;
        float floatValue = 0.0f;
        std::string line;  // `  "key": value` as written in the file
    };
    using Section = std::map<std::string, Member>;

    bool Fail(std::string text, std::string* message);
    bool Parse(const std::string& text, std::string& error, std::vector<std::string>& unfit);
    // Adds a member read from the file, as it stands there; one that does not fit its section's
    // kind is added to `unfit` (when given) for the message.
    void AddMember(bool isInt, std::string_view keyText, const std::string& key, std::string_view value,
                   std::vector<std::string>* unfit);
    // Reads what is whole of a broken file into the empty store; the number of members kept.
    std::size_t Salvage(const std::string& text);
    void Save();
    void Write();
    bool Keyed(const std::string& key, std::string& keyText) const;

    int batchDepth_ = 0;
    bool held_ = false;          // a write waits for the outermost batch's end
    bool inMemoryOnly_ = false;  // the file could not be read: never write over it
    std::string keptAsideAs_;
    bool writeFailReported_ = false;
    DataFiles& files_;
    Trace* trace_;
    std::string path_;
    Section ints_;
    Section floats_;
    std::vector<std::string> others_;  // other top-level members, as read
};

}  // namespace engine
