// The preference store against files it did not write: unreadable, broken or holding values that
// do not fit, and its writes (the file's text, their cost in copies, refused values).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/services/DataFiles.h"
#include "engine/services/Preferences.h"
#include "engine/services/Trace.h"
#include "support/TempDataDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Drives the preference store through real files in a temporary directory: a test puts bytes in
// place, loads a store from them, sets values and compares the resulting text byte for byte. Files
// are read and written in binary, so line ends, NUL bytes and invalid UTF-8 pass through
// unchanged. A set outside a batch reaches the file before it returns, which lets the tests read
// the file straight after it. A second store on the same path shows what the next start would see.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so
// the text can be read as soon as this returns.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(PreferencesFileTest, WritesTheSameTextAsBeforeAndKeepsTheTextOfWhatItRead) {
    test::TempDataDir dir;
    DataFiles files(dir.str(), nullptr);
    std::string path = dir.File("preferences.json");
    {
        Preferences p(files, nullptr);
        ASSERT_TRUE(p.Load());
        p.SetInt("LevelIndex", 2);
        // Both sections are written even when one is empty.
        EXPECT_EQ(Slurp(path), "{\n \"ints\": {\n  \"LevelIndex\": 2\n },\n \"floats\": {}\n}\n");
        p.SetFloat("MoneyAmount", 0.1f);
        p.SetFloat("Big", 1e20f);
        // The quote in the key must be escaped in the file, and the value is the smallest int, so
        // both edges are tried in one member.
        p.SetInt("A\"b", -2147483648);
        p.SetFloat("Max", std::numeric_limits<float>::max());
        p.SetFloat("Small", std::numeric_limits<float>::denorm_min());
    }
    // Keys come out sorted within their section, not in the order they were set. Floats take the
    // shortest digits that read back to the same value: 0.1 rather than 0.100000001, and 1e-45 for
    // the smallest denormal.
    const std::string written =
        "{\n \"ints\": {\n  \"A\\\"b\": -2147483648,\n  \"LevelIndex\": 2\n },\n \"floats\": {\n"
        "  \"Big\": 1e+20,\n  \"Max\": 3.4028235e+38,\n  \"MoneyAmount\": 0.1,\n  \"Small\": 1e-45\n }\n}\n";
    EXPECT_EQ(Slurp(path), written);
    Preferences again(files, nullptr);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("A\"b"), -2147483648);
    EXPECT_EQ(again.GetFloat("Max"), std::numeric_limits<float>::max());
    EXPECT_EQ(again.GetFloat("Small"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(again.GetFloat("MoneyAmount"), 0.1f);

    // Text written by hand (other spacing, escapes, a whole number as a float, a byte order mark)
    // loads, and each member keeps its text until it is set.
    Put(path, "\xEF\xBB\xBF{\"floats\":{\"Whole\":12,\"\\u0041\":-0.5e1},\"ints\":{\"N\":-0}}");
    // Loading again replaces what the store held: the members set earlier do not appear in the
    // text written below.
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetFloat("Whole"), 12.0f);
    EXPECT_EQ(again.GetFloat("A"), -5.0f);
    EXPECT_TRUE(again.HasKey("N"));
    again.SetInt("M", 1);
    EXPECT_EQ(Slurp(path),
              "{\n \"ints\": {\n  \"M\": 1,\n  \"N\": -0\n },\n \"floats\": {\n  \"\\u0041\": -0.5e1,\n  \"Whole\": 12\n }\n}\n");
}

TEST(PreferencesFileTest, AnUnreadableStoreIsNeverWrittenOverAndTheGameGoesOnInMemory) {
    // Each case puts something unreadable at the path with make, and unchanged tells afterwards
    // whether it is still as it was.
    struct Case {
        const char* what;
        void (*make)(const std::string& path);
        bool (*unchanged)(const std::string& path);
    };
    const Case cases[] = {
        {"a folder in its place", [](const std::string& p) { fs::create_directory(p); },
         [](const std::string& p) { return fs::is_directory(p); }},
        {"a link to nowhere", [](const std::string& p) { fs::create_symlink(p + ".gone", p); },
         [](const std::string& p) { return fs::is_symlink(p) && !fs::exists(p + ".gone"); }},
        {"no permission",
         [](const std::string& p) {
             Put(p, "{\"ints\": {\"LevelIndex\": 4}, \"floats\": {}}");
             fs::permissions(p, fs::perms::none);
         },
         [](const std::string& p) {
             // The check has to read the file, so the owner's read permission is given back first.
             fs::permissions(p, fs::perms::owner_read);
             return Slurp(p) == "{\"ints\": {\"LevelIndex\": 4}, \"floats\": {}}";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDataDir dir;
        DataFiles files(dir.str(), nullptr);
        std::string path = dir.File("preferences.json");
        c.make(path);
        // Root can read a file whatever its permission bits say, so the case cannot be set up
        // there. The permissions are restored before it is skipped.
        if (std::string(c.what) == "no permission" && ::access(path.c_str(), R_OK) == 0) {
            fs::permissions(path, fs::perms::owner_all);
            continue;  // run as root: every file is readable
        }
        Preferences p(files, nullptr);
        // Capturing starts before the load and ends after the sets, so a message repeated by a
        // later write would be seen too.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(p.Load());
        p.SetInt("LevelIndex", 2);
        {
            // The inner scope ends the batch before the captured text is collected, so whatever
            // its end does is covered as well.
            Preferences::Batch b(p);
            p.SetFloat("MoneyAmount", 3.5f);
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Contains(err, path + ": cannot read")) << err;
        // The first and the last occurrence are at the same position, so the message appears
        // exactly once.
        EXPECT_EQ(err.find("cannot read"), err.rfind("cannot read")) << "said once: " << err;
        EXPECT_TRUE(p.InMemoryOnly());
        EXPECT_EQ(p.GetInt("LevelIndex"), 2) << "the session keeps its settings in memory";
        EXPECT_EQ(p.GetFloat("MoneyAmount"), 3.5f);
        EXPECT_TRUE(c.unchanged(path));
        EXPECT_FALSE(fs::exists(path + ".tmp"));
        EXPECT_FALSE(fs::exists(path + ".broken"));
    }
}

TEST(PreferencesFileTest, ValuesThatDoNotFitTheirKindReadAsAbsentAndStayInTheFileAsTheyWere) {
    test::TempDataDir dir;
    DataFiles files(dir.str(), nullptr);
    std::string path = dir.File("preferences.json");
    // Each unfit member as it stands in the file, and its section.
    const std::vector<std::pair<std::string, std::string>> unfit = {
        {"ints", "\"Wraps\": 3000000000"},       {"ints", "\"Below\": -2147483649"},
        {"ints", "\"Fraction\": 1.5"},           {"ints", "\"Exponent\": 1e30"},           {"ints", "\"Overflows\": 1E+999"},
        {"ints", "\"Flag\": true"},              {"ints", "\"List\": [1, 2]"},
        {"ints", "\"Text\": \"7\""},             {"ints", "\"Nothing\": null"},
        {"ints", "\"Object\": {\"a\": [1, {\"b\": 2}]}"},
        {"floats", "\"Huge\": 1e300"},           {"floats", "\"Beyond\": -1e400"},
        {"floats", "\"Vanishes\": 1e-50"},       {"floats", "\"Nothing\": null"},
        {"floats", "\"Flag\": false"},           {"floats", "\"Text\": \"0.5\""},
    };
    std::string ints = "\"Good\": 5", floats = "\"Money\": 12.5";
    // The conditional yields the string itself, not a copy, so the member is appended to the
    // section it belongs to.
    for (auto& [section, member] : unfit) (section == "ints" ? ints : floats) += ", " + member;
    Put(path, "{\"ints\": {" + ints + "}, \"floats\": {" + floats + "}, \"version\": [1, {\"x\": 2}]}");

    Preferences p(files, nullptr);
    std::string message;
    EXPECT_FALSE(p.Load(&message));
    EXPECT_TRUE(Contains(message, path)) << message;
    EXPECT_TRUE(Contains(message, std::to_string(unfit.size()) + " values")) << message;
    EXPECT_TRUE(Contains(message, "ints \"Wraps\" = 3000000000")) << message;
    // The message spells out eight of the sixteen values and only counts the other eight, which
    // keeps it to one line of bounded length.
    EXPECT_TRUE(Contains(message, "and " + std::to_string(unfit.size() - 8) + " more")) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(p.GetInt("Good"), 5);
    EXPECT_EQ(p.GetFloat("Money"), 12.5f);
    for (auto& [section, member] : unfit) {
        // The member starts with its quoted key, so the key runs from index 1 to the closing
        // quote. For "Wraps" that quote is at index 6, which gives a length of 5.
        std::string key = member.substr(1, member.find('"', 1) - 1);
        SCOPED_TRACE(section + " " + key);
        EXPECT_FALSE(p.HasKey(key));
        // Both getters are asked for every key, whichever section holds it: an unfit int must not
        // turn up as a float either.
        EXPECT_EQ(p.GetInt(key, -7), -7);
        EXPECT_EQ(p.GetFloat(key, -7.0f), -7.0f);
    }

    // A set rewrites the whole file, so this is where members the store could not use would get
    // lost.
    p.SetInt("Good", 6);
    std::string text = Slurp(path);
    for (auto& [section, member] : unfit) EXPECT_TRUE(Contains(text, "  " + member)) << member << " in\n" << text;
    // A top-level member the store does not know is carried over too, written after the two
    // sections.
    EXPECT_TRUE(Contains(text, " \"version\": [1, {\"x\": 2}]\n}\n")) << text;
    Preferences again(files, nullptr);
    message.clear();
    // The result is false although the store is usable: it means something has to be reported, not
    // that nothing was loaded.
    EXPECT_FALSE(again.Load(&message)) << "still reported at the next start";
    EXPECT_EQ(again.GetInt("Good"), 6);

    // A write of the key replaces what was kept, in either section.
    again.SetInt("Wraps", 1);
    // "Fraction" was kept under the ints and is now set as a float. The old 1.5 must leave the
    // other section, or the key would stand in both.
    again.SetFloat("Fraction", 2.5f);
    text = Slurp(path);
    EXPECT_FALSE(Contains(text, "3000000000"));
    EXPECT_FALSE(Contains(text, "1.5"));
    EXPECT_EQ(again.GetInt("Wraps"), 1);
    EXPECT_EQ(again.GetFloat("Fraction"), 2.5f);
}

TEST(PreferencesFileTest, AFloatThatIsNotFiniteIsRefusedAndTheKeyKeepsItsValue) {
    test::TempDataDir dir;
    Time time;
    Trace trace(time);
    // The events counted at the end are available only with capture on.
    trace.SetCapture(true);
    DataFiles files(dir.str(), nullptr);
    Preferences p(files, &trace);
    ASSERT_TRUE(p.Load());
    p.SetFloat("MoneyAmount", 40.0f);
    std::string before = Slurp(p.Path());
    for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        testing::internal::CaptureStderr();
        p.SetFloat("MoneyAmount", bad);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Contains(err, "MoneyAmount")) << err;
        EXPECT_TRUE(Contains(err, "refused")) << err;
        EXPECT_EQ(p.GetFloat("MoneyAmount"), 40.0f);
        EXPECT_EQ(Slurp(p.Path()), before);
    }
    // The one event is the set to 40; the three refused values left none.
    EXPECT_EQ(trace.Events("pref_set").size(), 1u) << "a refused value is not set";
}

TEST(PreferencesFileTest, ABrokenFileIsKeptAsideUnderItsOwnNameAndTheStoreStartsEmpty) {
    const std::pair<const char*, std::string> broken[] = {
        {"cut short", "{\"ints\": {\"LevelIndex\": 3"},
        {"a key twice", "{\"ints\": {\"LevelIndex\": 3, \"LevelIndex\": 4}, \"floats\": {}}"},
        {"a key twice once unescaped", "{\"ints\": {\"A\": 3, \"\\u0041\": 4}, \"floats\": {}}"},
        {"a section twice", "{\"ints\": {}, \"floats\": {}, \"ints\": {\"A\": 1}}"},
        {"a key twice deep inside", "{\"ints\": {\"A\": {\"x\": 1, \"x\": 2}}, \"floats\": {}}"},
        {"a NUL byte", std::string("{\"ints\": {\"LevelIndex\": 3}, \"floats\": {}}\0", 43)},
        {"a NUL byte in a key", std::string("{\"ints\": {\"Lev\0l\": 3}, \"floats\": {}}", 36)},
        {"a list for the ints", "{\"ints\": [5, 6], \"floats\": {}}"},
        {"a number for the floats", "{\"ints\": {\"LevelIndex\": 3}, \"floats\": 5}"},
        {"a list", "[1, 2]"},
        {"empty", ""},
        {"not UTF-8", "{\"ints\": {\"\xff\": 3}, \"floats\": {}}"},
    };
    test::TempDataDir dir;
    DataFiles files(dir.str(), nullptr);
    std::string path = dir.File("preferences.json");
    int n = 0;
    for (auto& [what, text] : broken) {
        SCOPED_TRACE(what);
        Put(path, text);
        Preferences p(files, nullptr);
        std::string message;
        EXPECT_FALSE(p.Load(&message));
        // The copies pile up in one directory, so the names run .broken, .broken.1, .broken.2 and
        // so on up to .broken.11 for the twelfth text.
        std::string aside = path + ".broken" + (n ? "." + std::to_string(n) : "");
        EXPECT_TRUE(Contains(message, "kept as " + aside)) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
        EXPECT_EQ(Slurp(aside), text) << "each broken copy keeps its own name";
        // The broken file was moved away and nothing was saved from it, so no file stands at the
        // path until the first set.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(p.HasKey("LevelIndex"));
        // A broken file, once moved aside, no longer blocks the path, so the store keeps writing.
        // An unreadable one makes it stay in memory.
        EXPECT_FALSE(p.InMemoryOnly());
        p.SetInt("LevelIndex", 1);
        EXPECT_TRUE(fs::is_regular_file(path)) << "the new store is written";
        ++n;
    }
    // The first copy still holds its own text after eleven more were put aside.
    EXPECT_EQ(Slurp(path + ".broken"), broken[0].second);
}

TEST(PreferencesFileTest, ABrokenStoreKeepsEveryMemberThatReadsWholeAndIsWrittenAnew) {
    test::TempDataDir dir;
    DataFiles files(dir.str(), nullptr);
    std::string path = dir.File("preferences.json");
    std::string whole;  // as the store writes it: one member a line
    {
        Preferences p(files, nullptr);
        ASSERT_TRUE(p.Load());
        // The batch is declared after the store, so it ends first. Both are gone before the file
        // is read below.
        Preferences::Batch together(p);
        p.SetInt("GameContinues", 1);
        p.SetInt("LevelIndex", 4);
        p.SetFloat("MoneyAmount", 125.5f);
        p.SetFloat("MusicVolume", 0.75f);
    }
    whole = Slurp(path);
    // Returns the intact text with one part exchanged. The part must occur in it: a failed find
    // would make replace throw.
    auto replaced = [&](const std::string& part, const std::string& by) {
        std::string t = whole;
        t.replace(t.find(part), part.size(), by);
        return t;
    };
    struct Case {
        const char* what;
        std::string text;
        // The keys expected to survive; their count must also match the number given in the
        // message.
        std::vector<std::string> kept;  // of GameContinues, LevelIndex, MoneyAmount, MusicVolume
    };
    // Recovery goes by whole lines under a known section. The first text ends in "MoneyAmount":
    // 12, which looks like a number but is the start of 125.5, so it must not be kept. Of a
    // doubled key the first value stays, 4 and not 9. With the closing line lost, the floats are
    // still found by their opening line; with that opening line damaged, their members are dropped
    // rather than taken for ints.
    const Case cases[] = {
        {"cut off inside a value", whole.substr(0, whole.find("125.5") + 2), {"GameContinues", "LevelIndex"}},
        {"cut off after a line end", whole.substr(0, whole.find("  \"MusicVolume\"")),
         {"GameContinues", "LevelIndex", "MoneyAmount"}},
        {"a line damaged in the middle", replaced("\"LevelIndex\": 4", std::string("\"Level\0\xff", 8)),
         {"GameContinues", "MoneyAmount", "MusicVolume"}},
        {"a key the damage doubled", replaced("\"LevelIndex\": 4", "\"LevelIndex\": 4,\n  \"LevelIndex\": 9"),
         {"GameContinues", "LevelIndex", "MoneyAmount", "MusicVolume"}},
        {"the line that closes a section lost", replaced(" },\n", ""),
         {"GameContinues", "LevelIndex", "MoneyAmount", "MusicVolume"}},
        {"the line that opens a section damaged", replaced(" \"floats\": {", " \"flo"), {"GameContinues", "LevelIndex"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The copy from the previous case is removed, so each case gets the plain .broken name and
        // not a numbered one.
        fs::remove(path + ".broken");
        Put(path, c.text);
        Preferences p(files, nullptr);
        std::string message;
        EXPECT_FALSE(p.Load(&message));
        EXPECT_TRUE(Contains(message, "kept as " + path + ".broken, starting with the " +
                                          std::to_string(c.kept.size()) + " members of it that could be read whole"))
            << message;
        EXPECT_EQ(p.KeptAsideAs(), path + ".broken");
        EXPECT_EQ(Slurp(path + ".broken"), c.text) << "the broken file is kept as it was";
        auto has = [&](const char* key) { return std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end(); };
        // The store and the file written at once hold what was whole, each in its kind.
        Preferences again(files, nullptr);
        // Nothing has been set since the first load, so this file was written by that load itself.
        // It must read without any complaint.
        EXPECT_TRUE(again.Load()) << Slurp(path);
        EXPECT_EQ(again.KeptAsideAs(), "");
        for (const Preferences* store : {&p, &again}) {
            // None of the stored values is -1, so that default shows a member is absent.
            EXPECT_EQ(store->GetInt("GameContinues", -1), has("GameContinues") ? 1 : -1);
            EXPECT_EQ(store->GetInt("LevelIndex", -1), has("LevelIndex") ? 4 : -1);
            EXPECT_EQ(store->GetFloat("MoneyAmount", -1), has("MoneyAmount") ? 125.5f : -1);
            EXPECT_EQ(store->GetFloat("MusicVolume", -1), has("MusicVolume") ? 0.75f : -1);
        }
    }
}

TEST(PreferencesFileTest, ASectionLeftOutIsAnEmptyOneAndAWholeNumberUnderFloatsIsAFloat) {
    test::TempDataDir dir;
    DataFiles files(dir.str(), nullptr);
    std::string path = dir.File("preferences.json");
    Put(path, "{\"floats\": {\"MoneyAmount\": 100, \"Big\": 16777217, \"Far\": 100000000000000000000}}");
    Preferences p(files, nullptr);
    EXPECT_TRUE(p.Load());
    EXPECT_EQ(p.GetFloat("MoneyAmount"), 100.0f);
    // 16777217 is 2^24 + 1, one more than a float can hold exactly, and rounds to 16777216. Lost
    // precision is accepted here, unlike a value that overflows or vanishes.
    EXPECT_EQ(p.GetFloat("Big"), 16777216.0f) << "the nearest float";
    // The digits exceed the range of a 64-bit integer, so the number cannot be read by way of one.
    EXPECT_EQ(p.GetFloat("Far"), 1e20f);
    EXPECT_EQ(p.KeptAsideAs(), "");
    Put(path, "{\"ints\": {\"LevelIndex\": 3}}");
    EXPECT_TRUE(p.Load());
    EXPECT_EQ(p.GetInt("LevelIndex"), 3);
    p.SetFloat("MoneyAmount", 5);
    // A whole float is written with ".0". "Big" and "Far" are gone because the second load
    // replaced the first.
    EXPECT_EQ(Slurp(path), "{\n \"ints\": {\n  \"LevelIndex\": 3\n },\n \"floats\": {\n  \"MoneyAmount\": 5.0\n }\n}\n");
    EXPECT_FALSE(fs::exists(path + ".broken"));
}

TEST(PreferencesFileTest, AStaleTemporaryFileIsRemovedAtLoad) {
    test::TempDataDir dir;
    DataFiles files(dir.str(), nullptr);
    std::string path = dir.File("preferences.json");
    Put(path, "{\"ints\": {\"LevelIndex\": 3}, \"floats\": {}}");
    // Stands for a write that was interrupted: the temporary file is cut short while the store
    // beside it is whole.
    Put(path + ".tmp", "{\"ints\": {\"LevelIn");
    Preferences p(files, nullptr);
    EXPECT_TRUE(p.Load());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // The value comes from the store's own file; the leftover is deleted, not read.
    EXPECT_EQ(p.GetInt("LevelIndex"), 3);
    // Also when the store itself was never written.
    fs::remove(path);
    Put(path + ".tmp", "{");
    // A missing store is no failure, and the leftover is not taken for one.
    EXPECT_TRUE(p.Load());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    // The 3 from the earlier load is forgotten too: loading with no file empties the store.
    EXPECT_FALSE(p.HasKey("LevelIndex"));
}
