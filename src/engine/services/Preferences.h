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
#pragma once

#include <map>
#include <string>

namespace engine {

class DataFiles;
class Trace;

class Preferences {
public:
    Preferences(DataFiles& files, Trace* trace, std::string fileName = "preferences.json");

    // Reads the stored file. A file that does not parse is kept aside (as "<name>.broken") and
    // the store starts empty; the message says so.
    bool Load(std::string* message = nullptr);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);

    const std::string& Path() const { return path_; }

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
    void Save();
    void Write();
    int batchDepth_ = 0;
    bool held_ = false;  // a write waits for the outermost batch's end
    DataFiles& files_;
    Trace* trace_;
    std::string path_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
};

}  // namespace engine
