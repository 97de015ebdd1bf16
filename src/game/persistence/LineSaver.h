// The common part of the game's savers: a component that keeps a working list of record lines
// (each one serialised record) and the save file in the persistent data directory that holds them,
// one line each. Callers fill the list through the saver's add operation and then ask for a save.
//
// A save replaces the file atomically (a temporary file beside it, flushed, then renamed over it),
// so a crash in the middle of a save leaves the previous file whole. An empty list leaves an
// existing, empty file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class LineSaver : public engine::Component {
public:
    // `fileName` is appended to the data directory as it is, leading slash included ("/ArmyData.json").
    explicit LineSaver(std::string fileName) : fileName_(std::move(fileName)) {}

    // The full path of the file; empty until the path has been set (Init, or a save).
    const std::string& SaveFilePath() const { return saveFilePath; }
    const std::string& FileName() const { return fileName_; }

    // Parses lines into records with Record::CreateFromJSON(line, lineNumber), skipping (and so
    // reporting) every line that is not a valid record.
    template <class Record>
    static std::vector<Record> ParseLines(const std::vector<std::string>& lines) {
        std::vector<Record> records;
        for (size_t i = 0; i < lines.size(); ++i)
            if (auto r = Record::CreateFromJSON(lines[i], static_cast<int>(i) + 1)) records.push_back(std::move(*r));
        return records;
    }

protected:
    // Sets the path: the persistent data directory followed by the file name.
    void InitPath();
    std::vector<std::string>& Lines() { return savedLines; }
    const std::vector<std::string>& Lines() const { return savedLines; }
    // Appends the line unless the list already holds the same text.
    void AddLine(std::string line);
    enum class AfterSave { KeepList, ClearList };
    // Sets the path again, then replaces the file by the list, one line each, and keeps or clears
    // the list. On a failure the old file stays as it was, "save_write_failed" goes to the trace and
    // the result is false; the list is treated the same way (it belonged to this save).
    bool WriteLines(AfterSave after);
    // Every line of the file in order, or nothing when there is no file.
    std::optional<std::vector<std::string>> ReadLines() const;
    // Deletes the file if there is one.
    void DeleteFile();

private:
    std::string fileName_;
    std::string saveFilePath;
    std::vector<std::string> savedLines;
};

}  // namespace game
