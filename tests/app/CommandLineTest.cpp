// The command line refuses hostile values before the game starts, and the run's output files
// report when they could not be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/data/JsonDepth.h"
#include "engine/input/InputScript.h"
#include "support/RunGame.h"
#include "support/TempDataDir.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as given, so a later Read can be compared with the same text
// exactly. The temporary stream closes at the end of the statement, which flushes the file before
// a game run opens it. A file already there is overwritten.
void WriteText(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}
// A file that cannot be opened gives an empty string, so comparing the result with a non-empty
// text also fails when the file has gone.
std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// Both outputs are reset first, so what a test reads from them comes from this parse alone, even
// when it passes the same objects again.
bool Parses(const std::vector<std::string>& args, app::Options& o, std::string& error) {
    o = {};
    error.clear();
    return app::ParseCommandLine(args, o, error);
}
}  // namespace

// Each row is one flag with one value. A refused row's expected number is not looked at; the error
// must name the flag instead.
TEST(CommandLineTest, NumbersArePlainDecimals) {
    struct Case {
        const char* flag;
        const char* value;
        bool accepted;
        double expected;
    };
    // The refused rows cover other notations (hex, sign, exponent, spaces) and size. 99999999 is
    // nothing but digits and still refused, so --seconds has an upper bound besides its form.
    // 18446744073709551616 is 2^64, one more than a 64-bit seed can hold.
    for (const Case& c : {
             Case{"--seconds", "30", true, 30}, Case{"--seconds", "2.5", true, 2.5}, Case{"--seconds", "0", true, 0},
             Case{"--seconds", "12.000000", true, 12}, Case{"--seconds", ".5", true, 0.5},
             Case{"--seconds", "0x10", false, 0}, Case{"--seconds", " 5", false, 0}, Case{"--seconds", "5 ", false, 0},
             Case{"--seconds", "+5", false, 0}, Case{"--seconds", "-1", false, 0}, Case{"--seconds", "nan", false, 0},
             Case{"--seconds", "inf", false, 0}, Case{"--seconds", "1e3", false, 0}, Case{"--seconds", "", false, 0},
             Case{"--seconds", "1.2.3", false, 0}, Case{"--seconds", ".", false, 0}, Case{"--seconds", "1e8", false, 0},
             Case{"--seconds", "99999999", false, 0},
             Case{"--seed", "7", true, 7}, Case{"--seed", "0", true, 0},
             Case{"--seed", "0x10", false, 0}, Case{"--seed", " 5", false, 0}, Case{"--seed", "+5", false, 0},
             Case{"--seed", "-1", false, 0}, Case{"--seed", "7.0", false, 0}, Case{"--seed", "", false, 0},
             Case{"--seed", "18446744073709551616", false, 0},
         }) {
        app::Options o;
        std::string error;
        const bool ok = Parses({c.flag, c.value}, o, error);
        EXPECT_EQ(ok, c.accepted) << c.flag << " \"" << c.value << "\": " << error;
        if (ok && std::string(c.flag) == "--seconds") {
            // Exact equality is sound here: the accepted values, such as 2.5 and 0.5, have exact
            // binary forms. The value is dereferenced only after a successful parse.
            EXPECT_EQ(*o.seconds, c.expected) << c.value;
        }
        if (ok && std::string(c.flag) == "--seed") {
            EXPECT_EQ(o.seed, static_cast<std::uint64_t>(c.expected)) << c.value;
        }
        if (!ok) {
            EXPECT_NE(error.find(c.flag), std::string::npos) << error;
        }
    }
    // The largest seed stands outside the table because the table's expected value is a double.
    // With 53 bits of precision, 2^64 - 1 would round up to 2^64, which no longer fits the cast
    // back to 64 bits.
    app::Options o;
    std::string error;
    ASSERT_TRUE(Parses({"--seed", "18446744073709551615"}, o, error)) << error;
    EXPECT_EQ(o.seed, 18446744073709551615ull);
}

TEST(CommandLineTest, AnEmptyFileOrFolderNameIsRefused) {
    // --check-config is refused with an empty value here but accepted below as the last argument
    // with none at all: leaving the name out and giving an empty one are different things.
    for (const char* flag : {"--data-dir", "--trace", "--replay", "--record", "--screenshot", "--assets", "--check-config"}) {
        app::Options o;
        std::string error;
        EXPECT_FALSE(Parses({flag, ""}, o, error)) << flag;
        EXPECT_NE(error.find(flag), std::string::npos) << error;
    }
    app::Options o;
    std::string error;
    EXPECT_TRUE(Parses({"--trace", "-", "--data-dir", "d", "--check-config"}, o, error)) << error;
}

TEST(CommandLineTest, AnOptionGivenTwiceIsRefused) {
    // The repeat need not be adjacent, and repeating the same value is no excuse (--data-dir a
    // twice). -h and --help count as one option, so giving both is a repeat too.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--seconds", "1", "--seconds", "2"},
             {"--headless", "--seed", "3", "--headless"},
             {"--data-dir", "a", "--data-dir", "a"},
             {"-h", "--help"},
         }) {
        app::Options o;
        std::string error;
        EXPECT_FALSE(Parses(args, o, error)) << args[0];
        EXPECT_NE(error.find("given twice"), std::string::npos) << error;
    }
}

TEST(CommandLineTest, TheFightSpeedIsOneOrTwoAndNothingElse) {
    struct Case {
        std::vector<std::string> args;
        // Zero can mark a refusal because 0 is itself a refused speed, so no accepted row needs
        // it.
        int expected;  // 0: refused
    };
    for (const Case& c : std::vector<Case>{
             {{"--fight-speed", "1"}, 1}, {{"--fight-speed", "2"}, 2}, {{"--fight-speed", "0"}, 0},
             {{"--fight-speed", "3"}, 0}, {{"--fight-speed", "1.5"}, 0}, {{"--fight-speed", "x2"}, 0},
             {{"--fight-speed", "02"}, 0}, {{"--fight-speed", " 2"}, 0}, {{"--fight-speed", ""}, 0},
             {{"--fight-speed", "-1"}, 0}, {{"--fight-speed"}, 0}, {{"--fight-speed", "--headless"}, 0},
             {{"--fight-speed", "2", "--fight-speed", "2"}, 0},
         }) {
        app::Options o;
        std::string error;
        const bool ok = Parses(c.args, o, error);
        // One row gives the flag with no value, so the second argument is read only when it
        // exists.
        const std::string value = c.args.size() > 1 ? c.args[1] : "(none)";
        EXPECT_EQ(ok, c.expected != 0) << value << ": " << error;
        if (ok) {
            EXPECT_EQ(o.fightSpeed, c.expected) << value;
        } else {
            EXPECT_NE(error.find("--fight-speed"), std::string::npos) << error;
        }
    }
    app::Options o;
    std::string error;
    ASSERT_TRUE(Parses({"--headless"}, o, error));
    EXPECT_EQ(o.fightSpeed, 0) << "not given: the stored choice";
    EXPECT_NE(app::Usage().find("--fight-speed N"), std::string::npos);
}

TEST(CommandLineTest, TwoOptionsNamingTheSameFileAreRefused) {
    test::TempDataDir dir;
    const std::string script = dir.File("a.jsonl");
    WriteText(script, "{\"t\":1,\"tap\":\"A\"}\n");
    // Four ways for two names to meet: link.jsonl resolves to the script, hard.jsonl is a second
    // directory entry for the same file, and dangling.jsonl points at new.jsonl, which does not
    // exist. For that last one, a comparison that needs both files to be present would find
    // nothing to compare.
    fs::create_symlink(script, dir.File("link.jsonl"));
    fs::create_hard_link(script, dir.File("hard.jsonl"));
    fs::create_symlink(dir.File("new.jsonl"), dir.File("dangling.jsonl"));
    fs::create_directory(dir.File("sub"));
    const fs::path cwd = fs::current_path();
    // The cases use relative names, so the whole process moves into the folder until the old
    // directory is restored below. Keep to EXPECT in between: a failing ASSERT would leave the
    // test at once and the tests after it would run in the wrong directory.
    fs::current_path(dir.path());
    struct Case {
        const char* what;
        app::Options options;
        bool refused;
        const char* message;  // a part of the error
    };
    // An empty name counts as an option not given. In the folder and missing-script cases the
    // other names are all empty, and the error expected is about the one file, not about empty
    // names matching each other.
    auto opts = [](std::string replay, std::string record, std::string trace, std::string shot = "") {
        app::Options o;
        o.replayFile = replay;
        o.recordFile = record;
        o.traceFile = trace;
        o.screenshotFile = shot;
        return o;
    };
    const std::vector<Case> cases = {
        {"replay and trace, same spelling", opts("a.jsonl", "", "a.jsonl"), true, "are the same file"},
        {"./a and a", opts("./a.jsonl", "", "a.jsonl"), true, "are the same file"},
        {"through a folder and back", opts("sub/../a.jsonl", "a.jsonl", ""), true, "are the same file"},
        {"a symbolic link", opts("link.jsonl", "", "a.jsonl"), true, "are the same file"},
        {"a hard link", opts("hard.jsonl", "a.jsonl", ""), true, "are the same file"},
        {"trace and record, a new file", opts("", "out.jsonl", "./out.jsonl"), true, "are the same file"},
        {"a link to a file not made yet", opts("", "dangling.jsonl", "new.jsonl"), true, "are the same file"},
        {"the screenshot over the trace", opts("", "", "t.png", "./t.png"), true, "are the same file"},
        {"a script that is a folder", opts("sub", "", ""), true, "--replay: sub is a folder"},
        {"a trace that is a folder", opts("", "", "sub"), true, "--trace: sub is a folder"},
        {"a script that is missing", opts("none.jsonl", "", ""), true, "none.jsonl: cannot be read"},
        {"distinct files", opts("a.jsonl", "rec.jsonl", "trace.jsonl"), false, ""},
        {"the trace on standard output", opts("a.jsonl", "rec.jsonl", "-"), false, ""},
    };
    for (const Case& c : cases) {
        std::string error;
        // CheckRunFiles returns true when the files may be used, hence the negation against
        // refused.
        EXPECT_EQ(!app::CheckRunFiles(c.options, error), c.refused) << c.what << ": " << error;
        if (c.refused) {
            EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        }
    }
    fs::current_path(cwd);
    EXPECT_EQ(Read(script), "{\"t\":1,\"tap\":\"A\"}\n") << "checking touches no file";
}

TEST(CommandLineTest, ScriptLinesNestedTooDeepAreRefusedBeforeTheyAreParsed) {
    struct Case {
        std::string text;
        bool ok;
    };
    // Far past the limit of 64, so a parser that recursed once per bracket could run out of stack
    // before reporting anything. The second case sits just over the limit, with 65 braces, and on
    // the second line, after a valid one.
    const std::string deep(200000, '[');
    const std::vector<Case> cases = {
        {"{\"t\":1,\"tap\":" + deep + "}\n", false},
        {"{\"t\":1,\"drag\":{\"from\":\"A\",\"to\":\"B\"}}\n" + std::string(65, '{') + "\n", false},
        {"{\"t\":1,\"tap\":\"" + std::string(100, '[') + "\"}\n", true},  // brackets in a string do not nest
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::vector<engine::InputScript::Item> items;
        std::string error;
        EXPECT_EQ(engine::InputScript::Parse(in, "s.jsonl", items, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find("nested more than 64 levels deep"), std::string::npos) << error;
        }
    }
    // The result is the offset of the first bracket past the limit, or nothing. Of 65 brackets the
    // last, at offset 64, is the one too many. In the third check the limit is 1, already used up
    // by the outer bracket, so taking the escaped quote for the string's end would count the inner
    // brackets and report them.
    EXPECT_EQ(engine::JsonNestedTooDeep(std::string(64, '[')), std::nullopt);
    EXPECT_EQ(engine::JsonNestedTooDeep(std::string(65, '[')), std::optional<std::size_t>(64));
    EXPECT_EQ(engine::JsonNestedTooDeep("[\"\\\"[[[\"]", 1), std::nullopt) << "an escaped quote stays in the string";
}

TEST(CommandLineTest, TheGameRefusesHostileFilesAndKeepsTheScript) {
    test::TempDataDir dir;
    const std::string script = dir.File("s.jsonl"), data = dir.File("data");
    // One press and its release, both before the 3 seconds the runs last; the final run counts
    // them as two pointer events.
    const std::string text = "{\"t\":2.0,\"pointer\":\"down\",\"x\":540,\"y\":1500}\n"
                             "{\"t\":2.1,\"pointer\":\"up\",\"x\":540,\"y\":1500}\n";
    WriteText(script, text);
    WriteText(dir.File("deep.jsonl"), "{\"t\":1,\"tap\":" + std::string(200000, '[') + "}\n");
    fs::create_directory(dir.File("folder"));
    struct Case {
        std::vector<std::string> args;
        // Exit code 2 goes with a refused command line or choice of files, 1 with a script whose
        // content is refused or an output that could not be written. /dev/full opens normally on
        // Linux and fails each write for lack of space, so the error can only come from checking
        // the writes.
        int code;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--replay", script, "--trace", script}, 2, "are the same file"},
        {{"--trace", dir.File("./s.jsonl"), "--replay", script}, 2, "are the same file"},
        {{"--trace", dir.File("out.jsonl"), "--record", dir.File("out.jsonl")}, 2, "are the same file"},
        {{"--replay", dir.File("folder")}, 2, dir.File("folder")},
        {{"--data-dir", ""}, 2, "--data-dir"},
        {{"--seconds", "0x10"}, 2, "--seconds"},
        {{"--replay", dir.File("deep.jsonl")}, 1, "deep.jsonl:1: lists and objects nested more than 64 levels deep"},
        {{"--trace", "/dev/full"}, 1, "/dev/full"},
        {{"--record", "/dev/full", "--replay", script}, 1, "/dev/full"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--seconds", "3", "--data-dir", data};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto run = test::RunGame(args);
        EXPECT_EQ(run.exitCode, c.code) << c.args[0] << " " << c.args[1] << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Checked after each run, since opening the script as a trace or recording would have
        // emptied it even if the game then stopped with an error.
        EXPECT_EQ(Read(script), text) << "the script is left whole";
    }
    // A recording to a sound file still works beside them, and the run that ran full length.
    auto ok = test::RunGame({"--headless", "--seconds", "3", "--data-dir", data, "--replay", script, "--record",
                             dir.File("rec.jsonl"), "--trace", "-"});
    EXPECT_EQ(ok.exitCode, 0) << ok.err;
    // With the trace on standard output, the events are read from the captured output of the run.
    EXPECT_EQ(test::CountEvents(ok.TraceLines(), "pointer"), 2);
    EXPECT_EQ(Read(script), text);
}

TEST(CommandLineTest, ADataFolderWhoseNameIsNotUtf8IsTracedWithoutFailing) {
    test::TempDataDir dir;
    // The bytes FF and FE occur in no valid UTF-8 text, yet Linux allows them in file names.
    // nlohmann's dump throws on such a string by default, so a trace that writes the folder's name
    // as it stands would end the run.
    const std::string data = dir.File("saves\xFF\xFE");
    auto run = test::RunGame({"--headless", "--seconds", "3", "--data-dir", data, "--trace", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        // With exceptions turned off, parse returns a discarded value for a malformed line, so
        // each bad line is reported and the loop goes on.
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    }
    // Without this, a run that printed no trace would pass, as the loop would have checked
    // nothing.
    EXPECT_GT(count, 0);
}
