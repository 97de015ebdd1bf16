/*
 * Builds a shell command, collects its standard output through a pipe and its standard error
 * through a temporary file, then offers the output as parsed trace lines.
 */
#include "support/RunGame.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "support/TempDataDir.h"
#include "support/TestPaths.h"

namespace test {
namespace {
std::string Quote(const std::string& s) {
    std::string q = "'";
    // A single quote can't be escaped inside single quotes, so it closes the string, adds an
    // escaped quote and reopens: it's becomes 'it'\''s'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
}  // namespace

std::vector<nlohmann::json> GameRun::TraceLines() const {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a line that isn't JSON comes back discarded and is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) lines.push_back(std::move(j));
    }
    return lines;
}

GameRun RunGame(const std::vector<std::string>& args) {
    TempDataDir scratch;
    std::string errFile = scratch.File("stderr.txt");
    std::string cmd = Quote(GameBinary());
    for (auto& a : args) cmd += " " + Quote(a);
    cmd += " 2>" + Quote(errFile);
    GameRun run;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
        int status = pclose(p);
        // A process ended by a signal has no exit status and gives -1, as does a failed popen.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::ifstream e(errFile);
    std::stringstream ss;
    ss << e.rdbuf();
    run.err = ss.str();
    return run;
}

int CountEvents(const std::vector<nlohmann::json>& lines, const char* ev) {
    int n = 0;
    for (const auto& l : lines) n += l["ev"] == ev;
    return n;
}

}  // namespace test
