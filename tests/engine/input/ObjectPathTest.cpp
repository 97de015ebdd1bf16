// Stable object paths for scripts and the trace: duplicate names told apart by "#n" in sibling
// order, every object found again by its own path.
#include <gtest/gtest.h>

#include "engine/input/ObjectPath.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST(ObjectPathTest, DuplicatesAreNumberedInSiblingOrderAndEveryPathFindsItsObject) {
    test::EngineFixture f;
    std::vector<GameObject*> all;
    f.Load([&](Scene& s) {
        GameObject& canvas = s.CreateObject("Canvas");
        GameObject& cards = s.CreateObject("Cards", &canvas);
        for (int i = 0; i < 3; ++i) {
            GameObject& card = s.CreateObject("Card", &cards);
            all.push_back(&card);
            all.push_back(&s.CreateObject("Slot", &card));
            all.push_back(&s.CreateObject("Slot", &card));
        }
        all.push_back(&s.CreateObject("Odd#1", &cards));
        all.push_back(&s.CreateObject("Canvas"));  // a second root of the same name
        cards.Children()[1]->SetActive(false);      // hidden siblings keep their numbers
    });
    EXPECT_EQ(ObjectPath::Of(*all[0]), "Canvas/Cards/Card");
    EXPECT_EQ(ObjectPath::Of(*all[5]), "Canvas/Cards/Card#2/Slot#2");
    EXPECT_EQ(ObjectPath::Of(*all[6]), "Canvas/Cards/Card#3");
    EXPECT_EQ(ObjectPath::Of(*all[9]), "Canvas/Cards/Odd#1");
    EXPECT_EQ(ObjectPath::Of(*all[10]), "Canvas#2");
    for (GameObject* o : all) EXPECT_EQ(ObjectPath::Find(f.rt, ObjectPath::Of(*o)), o) << ObjectPath::Of(*o);
    EXPECT_EQ(ObjectPath::Find(f.rt, "Canvas/Cards/Card#4"), nullptr);
    EXPECT_EQ(ObjectPath::Find(f.rt, "Canvas/Nothing"), nullptr);

    // An object waiting to be destroyed no longer counts.
    f.rt.Destroy(*all[0]);
    EXPECT_EQ(ObjectPath::Of(*all[3]), "Canvas/Cards/Card");
}
