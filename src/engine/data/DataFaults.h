// The faults found while reading data files, one message each: the file, the place inside it and
// what is wrong ("scenes/Hud.json: Bar/Fill.image.radius: is "big", must be a number").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DataFaults {
public:
    // A fault at `path` inside `file`; an empty path means the file as a whole.
    void Add(std::string_view file, std::string_view path, std::string_view what);
    // A fault at a line and column of the file's text (broken JSON).
    void AddAt(std::string_view file, int line, int column, std::string_view what);

    bool Empty() const { return messages_.empty(); }
    std::size_t Count() const { return messages_.size(); }
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

}  // namespace engine
