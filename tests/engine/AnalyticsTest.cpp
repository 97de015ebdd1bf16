// The analytics sink: every event is traced and, once a sink file is set, appended to it in the
// data directory as one JSON object per line.
#include <gtest/gtest.h>

#include "engine/services/Analytics.h"
#include "engine/services/DataFiles.h"
#include "support/EngineFixture.h"

// Sends events through the runtime's analytics and reads them back from the captured trace and
// from the sink file. The two are compared by count, since an event reaches the trace whether or
// not a line can be written.
TEST(AnalyticsTest, EventsAreTracedAndAppendedOneJsonObjectALineOnceASinkIsSet) {
    test::EngineFixture f;
    engine::Analytics& a = f.rt.analytics();
    std::string sink = f.dir.File("analytics.jsonl");
    a.Send("Level 1", {{"result", "start"}});
    EXPECT_FALSE(f.rt.files().Exists(sink)) << "no sink yet: traced only";

    a.SetSinkFile("analytics.jsonl");
    a.Send("Level 1", {{"result", "won"}, {"money", 120}});
    // The field named "event" collides with the event's own name. The name wins and the field is
    // dropped, so the line holds only "event":"Upgrade" and "item":3.
    a.Send("Upgrade", {{"event", "not the name"}, {"item", 3}});
    auto traced = f.rt.trace().Events("analytics");
    // Three traced against two lines in the file: the send made before the sink was set is not
    // written later.
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_EQ(traced[1]["event"], "Level 1");
    EXPECT_EQ(traced[1]["money"], 120);
    EXPECT_EQ(traced[2]["event"], "Upgrade") << "a field cannot rename the event";

    auto lines = f.rt.files().ReadAllLines(sink);
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0], R"({"event":"Level 1","result":"won","money":120})");
    EXPECT_EQ((*lines)[1], R"({"event":"Upgrade","item":3})");
}

TEST(AnalyticsTest, ASinkThatCannotBeWrittenLosesTheLineButNotTheGame) {
    test::EngineFixture f;
    f.rt.analytics().SetSinkFile("no-such-folder/analytics.jsonl");
    f.rt.analytics().Send("Level 2");
    EXPECT_EQ(f.rt.trace().Events("analytics").size(), 1u);
    EXPECT_EQ(f.rt.trace().Events("file_write_failed").size(), 1u) << "reported, not traced as written";
}
