// Data files' fault messages: "<file>: <path>: <what>" or "<file>:<line>:<column>: <what>".
#include "engine/data/DataFaults.h"

namespace engine {

void DataFaults::Add(std::string_view file, std::string_view path, std::string_view what) {
    std::string m(file);
    m += ": ";
    if (!path.empty()) {
        m += path;
        m += ": ";
    }
    m += what;
    messages_.push_back(std::move(m));
}

void DataFaults::AddAt(std::string_view file, int line, int column, std::string_view what) {
    std::string m(file);
    m += ':' + std::to_string(line) + ':' + std::to_string(column) + ": ";
    m += what;
    messages_.push_back(std::move(m));
}

}  // namespace engine
