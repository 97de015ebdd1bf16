// Events: subscription by (object, method), raising without subscribers, changes during a raise.
#include <gtest/gtest.h>

#include "engine/core/Event.h"

using namespace engine;

namespace {
// Event subscribers are added, removed and raised here, also from inside a running raise. Listener
// sums what it receives, so a total shows which raises reached it. OnAndLeave unsubscribes through
// the event pointer, which must be set before the raise.
struct Listener {
    Event<int>* event = nullptr;
    int got = 0;
    void On(int v) { got += v; }
    void OnAndLeave(int v) {
        got += v;
        event->Unsubscribe(this, &Listener::OnAndLeave);
    }
};
}  // namespace

TEST(EventTest, RaiseWithoutSubscribersDoesNothingAndUnsubscribeStopsDelivery) {
    Event<int> e;
    e.Raise(1);
    Listener a;
    e.Subscribe(&a, &Listener::On);
    e.Raise(2);
    e.Unsubscribe(&a, &Listener::On);
    e.Raise(3);
    EXPECT_EQ(a.got, 2);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(EventTest, UnsubscribingDuringARaiseIsSafeAndTakesEffectForTheNextRaise) {
    Event<int> e;
    Listener a, b;
    a.event = b.event = &e;
    e.Subscribe(&a, &Listener::OnAndLeave);
    e.Subscribe(&b, &Listener::On);
    e.Raise(1);
    EXPECT_EQ(a.got, 1);
    EXPECT_EQ(b.got, 1) << "the rest of the raise goes on";
    e.Raise(1);
    EXPECT_EQ(a.got, 1);
    EXPECT_EQ(b.got, 2);
}

TEST(EventTest, SubscribingDuringARaiseJoinsFromTheNextRaise) {
    Event<> e;
    int late = 0;
    e.Subscribe([&] { e.Subscribe([&] { ++late; }); });
    e.Raise();
    EXPECT_EQ(late, 0);
    // The first subscriber runs again here and adds a second inner one, which also waits for the
    // next raise. So late is 1, not 2.
    e.Raise();
    EXPECT_EQ(late, 1);
}
