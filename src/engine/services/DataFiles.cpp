/*
 * Reads, appends, replaces and deletes whole files, and reports how each change went. A change
 * that works is traced, unless the caller opts out, and then passed to the `onWrite_` hook, which
 * has the last word on success. One that fails sets `lastError_` first and then goes through
 * WriteFailed, which counts it and puts that message in the trace.
 */
#include "engine/services/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/Trace.h"

namespace fs = std::filesystem;

namespace engine {

DataFiles::DataFiles(std::string dataDirectory, Trace* trace) : dir_(std::move(dataDirectory)), trace_(trace) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
}

bool DataFiles::EnsureDirectory(std::string* error) const {
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // The directory's presence decides, because create_directories also returns false for one that
    // already exists.
    if (fs::is_directory(dir_, ec)) return true;
    if (error) *error = "cannot create data directory " + dir_ + (ec ? ": " + ec.message() : "");
    return false;
}

std::string DataFiles::Relative(const std::string& path) const {
    // The slash is part of the prefix: with "/data", "/data/a.txt" becomes "a.txt" while
    // "/database/a.txt" stays whole.
    if (path.rfind(dir_ + "/", 0) == 0) return path.substr(dir_.size() + 1);
    return path;
}

void DataFiles::Traced(const char* ev, const std::string& path, int lines) const {
    if (!trace_) return;
    Trace::Fields f;
    f["file"] = Relative(path);
    if (lines >= 0) f["lines"] = lines;
    trace_->Emit(ev, f);
}

void DataFiles::WriteFailed(const std::string& path) {
    ++writeFailures_;
    if (trace_) trace_->Emit("file_write_failed", {{"file", Relative(path)}, {"error", lastError_}});
}

bool DataFiles::AfterWrite(const std::string& path) {
    // Without a hook the write counts as kept. When the hook fails, the file on disk has already
    // changed and is not rolled back.
    if (!onWrite_ || onWrite_()) return true;
    lastError_ = "the change to " + path + " could not be kept by the platform's storage";
    WriteFailed(path);
    return false;
}

bool DataFiles::Exists(const std::string& path) const {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool DataFiles::Delete(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return true;
    if (!fs::remove(path, ec)) {
        lastError_ = "cannot delete " + path + ": " + ec.message();
        WriteFailed(path);
        return false;
    }
    Traced("file_deleted", path, -1);
    return AfterWrite(path);
}

std::optional<std::string> DataFiles::ReadText(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// "a\r\n\nb" gives "a", "" and "b". A final line feed adds no empty line, and an empty file gives
// an empty list rather than nothing.
std::optional<std::vector<std::string>> DataFiles::ReadAllLines(const std::string& path) const {
    if (!Exists(path)) return std::nullopt;
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool DataFiles::AppendLines(const std::string& path, const std::vector<std::string>& lines) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        lastError_ = "cannot write " + path + ": " + std::strerror(errno);
        WriteFailed(path);
        return false;
    }
    bool ok = true;
    for (auto& l : lines) {
        // After the first failure `ok` skips the remaining writes.
        ok = ok && std::fwrite(l.data(), 1, l.size(), f) == l.size();
        ok = ok && std::fputc('\n', f) != EOF;
    }
    // The flush stands left of && so that it runs even after a failure; buffered data may meet a
    // full disk only here.
    ok = std::fflush(f) == 0 && ok;
    std::fclose(f);
    if (!ok) {
        lastError_ = "cannot write " + path;
        WriteFailed(path);
        return false;
    }
    Traced("file_written", path, static_cast<int>(lines.size()));
    return AfterWrite(path);
}

bool DataFiles::ReplaceText(const std::string& path, const std::string& text, bool traced) {
    // Beside the target, so the rename stays within one file system.
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        lastError_ = "cannot write " + tmp + ": " + std::strerror(errno);
        WriteFailed(path);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    // The data must be on the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    // Up to the rename the old file is untouched, so a failure only has to remove the temporary
    // one.
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        lastError_ = "cannot replace " + path + ": " + std::strerror(errno);
        std::remove(tmp.c_str());
        WriteFailed(path);
        return false;
    }
    // The rename itself reaches the disk only with its directory.
    if (int dirFd = ::open(fs::path(path).parent_path().c_str(), O_RDONLY); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // With `traced` false only this event is left out; failures are still traced and the hook
    // still runs.
    if (traced) {
        int lines = 0;
        // Counts line feeds, so "a\nb" is reported as 1 line.
        for (char c : text) lines += c == '\n';
        Traced("file_written", path, lines);
    }
    return AfterWrite(path);
}

bool DataFiles::ReplaceAllLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (auto& l : lines) {
        text += l;
        text += '\n';
    }
    return ReplaceText(path, text);
}

}  // namespace engine
