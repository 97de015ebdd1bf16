// The trace's writer: text from outside (file names, damaged save lines, system errors) that is not
// UTF-8 never makes it throw, and a sink that fails is noted while the run goes on.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/services/Trace.h"
#include "engine/time/Time.h"

using engine::Trace;

namespace {
const std::string kReplacement = "\xEF\xBF\xBD";  // U+FFFD
}

TEST(TraceTest, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
    struct Case {
        const char* what;
        Trace::Fields fields;
        std::string expected;  // the line's end after "ev":"e",
    };
    const std::vector<Case> cases = {
        {"a stray byte in a value", {{"file", "data\xFF/prefs.json"}}, "\"file\":\"data" + kReplacement + "/prefs.json\"}"},
        {"a cut multi-byte sequence", {{"line", "caf\xC3"}}, "\"line\":\"caf" + kReplacement + "\"}"},
        {"in a list", {{"numbers", Trace::Fields::array({"ok", "\x80"})}}, "\"numbers\":[\"ok\",\"" + kReplacement + "\"]}"},
        {"in a key", {{"bad\xFE", 1}}, "\"bad" + kReplacement + "\":1}"},
        {"valid text is left as it is", {{"name", "Val\xC3\xB4ria \"q\""}}, "\"name\":\"Val\xC3\xB4ria \\\"q\\\"\"}"},
    };
    for (const Case& c : cases) {
        engine::Time time;
        time.time = 1.5;
        time.drawnFrame = 90;  // the trace counts drawn frames
        Trace trace(time);
        std::ostringstream out;
        trace.SetSink(&out);
        trace.SetCapture(true);
        ASSERT_NO_THROW(trace.Emit("e", c.fields)) << c.what;
        const std::string line = out.str();
        EXPECT_EQ(line, "{\"t\":1.5,\"frame\":90,\"ev\":\"e\"," + c.expected + "\n") << c.what;
        auto parsed = Trace::Fields::parse(line, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << c.what << ": the line is JSON";
        ASSERT_EQ(trace.Captured().size(), 1u) << c.what;
        EXPECT_EQ(trace.Captured()[0], parsed) << c.what << ": the captured line is the line written";
        EXPECT_NO_THROW(trace.Captured()[0].dump()) << c.what;
        EXPECT_FALSE(trace.SinkFailed()) << c.what;
    }
}

namespace {
// Takes a few bytes, then refuses every write, as a full disk does.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type c) override {
        if (taken_ >= 40) return traits_type::eof();
        ++taken_;
        return traits_type::not_eof(c);
    }

private:
    int taken_ = 0;
};
}  // namespace

TEST(TraceTest, ASinkThatFailsIsNotedAndTheRunGoesOn) {
    engine::Time time;
    struct Case {
        const char* what;
        bool throwing;
    };
    for (const Case& c : {Case{"a plain stream", false}, Case{"a stream set to throw", true}}) {
        FullDisk disk;
        std::ostream out(&disk);
        if (c.throwing) out.exceptions(std::ios::failbit | std::ios::badbit);
        Trace trace(time);
        trace.SetSink(&out);
        trace.SetCapture(true);
        EXPECT_FALSE(trace.SinkFailed()) << c.what;
        for (int i = 0; i < 3; ++i) ASSERT_NO_THROW(trace.Emit("scene_loaded", {{"scene", "MainMenu\xFF"}})) << c.what;
        EXPECT_TRUE(trace.SinkFailed()) << c.what;
        EXPECT_EQ(trace.Captured().size(), 3u) << c.what << ": capturing goes on";
    }
}
