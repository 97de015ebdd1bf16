// Files in the game's persistent data directory. Paths are full paths (the directory joined with
// a file name), as the savers build them. Writes report to the trace ("file_written",
// "file_deleted") by the file's name relative to the data directory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Trace;

class DataFiles {
public:
    DataFiles(std::string dataDirectory, Trace* trace);

    // The directory, without a trailing separator.
    const std::string& PersistentDataPath() const { return dir_; }
    // Creates the directory if needed; false (with `error` set) if it cannot be made.
    bool EnsureDirectory(std::string* error = nullptr) const;

    bool Exists(const std::string& path) const;
    // Removes the file; true when it is gone (or was never there). A file that cannot be removed
    // is a failed write ("file_write_failed", counted in WriteFailures) and stays as it was.
    bool Delete(const std::string& path);
    // Every line, in order, without line ends; nothing when the file does not exist.
    std::optional<std::vector<std::string>> ReadAllLines(const std::string& path) const;
    // Appends each string as one line ended by a line feed, creating the file if needed.
    bool AppendLines(const std::string& path, const std::vector<std::string>& lines);
    // Writes the lines to a temporary file beside `path`, flushes it to the disk and renames it
    // over `path`: a crash leaves either the old file or the new one, never a part of either.
    bool ReplaceAllLines(const std::string& path, const std::vector<std::string>& lines);
    bool ReplaceText(const std::string& path, const std::string& text, bool traced = true);
    std::optional<std::string> ReadText(const std::string& path) const;

    // The last error, for messages ("cannot write …: reason").
    const std::string& LastError() const { return lastError_; }
    // How many writes have failed in this run (each also traced as "file_write_failed").
    int WriteFailures() const { return writeFailures_; }
    // Called after every write and delete (the web build mirrors the folder into the browser's
    // storage here). A hook that returns false could not keep the change: the write counts as
    // failed, so the player hears that progress is not being saved.
    void SetOnWrite(std::function<bool()> fn) { onWrite_ = std::move(fn); }

private:
    std::string Relative(const std::string& path) const;
    void Traced(const char* ev, const std::string& path, int lines) const;
    void WriteFailed(const std::string& path);
    bool AfterWrite(const std::string& path);

    std::string dir_;
    Trace* trace_;
    std::string lastError_;
    int writeFailures_ = 0;
    std::function<bool()> onWrite_;
};

}  // namespace engine
