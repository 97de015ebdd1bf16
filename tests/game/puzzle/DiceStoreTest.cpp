// The dice store under real drops: a die let go over an empty store slot is parked there, stays
// through the fight into the next turns and can be used later; a filled slot refuses a die; a
// continued battle puts the saved dice back into their slots, skipping lines it cannot use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/persistence/DiceStoreSaver.h"
#include "game/puzzle/DiceStore.h"
#include "game/puzzle/PuzzleTurn.h"
#include "game/tutorial/TutorialManager.h"

using test::kFrame;
using test::PuzzleTurn;

namespace {

game::DiceStore& Store(PuzzleTurn& f) { return *f.dice().diceStore; }
game::DiceStore::StoreItem& Item(PuzzleTurn& f, int slot) { return Store(f).diceSlotItems.at(static_cast<size_t>(slot)); }
engine::GameObject& SlotGo(PuzzleTurn& f, int slot) { return Item(f, slot).diceSlotIcon->transform().Parent()->gameObject(); }
engine::Vec2 SlotAt(PuzzleTurn& f, int slot) { return PuzzleTurn::At(SlotGo(f, slot)); }

// Whether the slot holds this die, parked centred on it.
void ExpectParked(PuzzleTurn& f, game::Dice* die, int slot) {
    ASSERT_NE(die, nullptr);
    EXPECT_TRUE(Item(f, slot).isFilled);
    EXPECT_EQ(Item(f, slot).storedDice, die);
    EXPECT_TRUE(die->IsStored());
    EXPECT_TRUE(die->gameObject().ActiveInHierarchy());
    EXPECT_EQ(die->transform().Parent(), &SlotGo(f, slot).transform());
    const engine::Vec2 at = PuzzleTurn::At(*die), centre = SlotAt(f, slot);
    EXPECT_NEAR(at.x, centre.x, 0.5f);
    EXPECT_NEAR(at.y, centre.y, 0.5f);
}

std::string StoreFile(PuzzleTurn& f) { return f.rt().files().PersistentDataPath() + game::DiceStoreSaver::SaveFileName; }
bool StoreFileExists(PuzzleTurn& f) { return f.rt().files().Exists(StoreFile(f)); }
}  // namespace

TEST(DiceStoreTest, TheStoreSlotsAreOnThePanelClearOfTheTrayTheCardsAndTheButtons) {
    PuzzleTurn f;
    f.Deal();
    ASSERT_EQ(Store(f).diceSlotItems.size(), 3u);
    std::vector<const engine::GameObject*> others = {&f.dice().rollButton->gameObject(), &f.special().gameObject(),
                                                     f.hub().GetPuzzlePanelManager()->puzzlePanel->Find("Tray")};
    for (int i = 0; i < 6; ++i) others.push_back(&f.Card(i).gameObject());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        EXPECT_EQ(Item(f, i).slotIndex, i);
        EXPECT_FALSE(Item(f, i).isFilled);
        EXPECT_EQ(f.Centre("DiceStore/Slot" + std::to_string(i)), SlotAt(f, i)) << "a bot finds it by its path";
        const engine::Rect r = SlotGo(f, i).rect()->WorldRect();
        for (const engine::GameObject* o : others) {
            ASSERT_NE(o, nullptr);
            const engine::Rect q = o->rect()->WorldRect();
            const bool overlap = r.x < q.x + q.width && q.x < r.x + r.width && r.y < q.y + q.height && q.y < r.y + r.height;
            EXPECT_FALSE(overlap) << o->Name();
        }
    }
}

TEST(DiceStoreTest, AParkedDieStaysThroughTheFightAndIsUsedInALaterTurn) {
    PuzzleTurn f;  // turn 0: dice 3 and 5
    f.DealAndRoll();
    game::Dice* five = f.Die(5);
    const int location = five->GetLocationIndex();
    f.ReleaseOver(five, SlotAt(f, 0));
    // Taken on the release frame.
    EXPECT_EQ(f.Events("die_dropped").back()["target"], "store");
    ASSERT_EQ(f.Events("die_stored").size(), 1u);
    EXPECT_EQ(f.Events("die_stored")[0]["number"], 5);
    EXPECT_EQ(f.Events("die_stored")[0]["slot"], 0);
    EXPECT_EQ(f.dice().GetCurrentDice(), nullptr);
    EXPECT_FALSE(f.dice().dicePositionHolders[static_cast<size_t>(location)]->IsFilled()) << "its tray place is free";
    f.Seconds(0.1);
    ExpectParked(f, five, 0);
    EXPECT_FALSE(StoreFileExists(f)) << "parking a die writes nothing";

    f.Tap("EndTurnButton");
    f.Seconds(1);
    ExpectParked(f, five, 0);
    EXPECT_FALSE(f.InItsPool(five));
    EXPECT_NE(std::find(f.dice().SpawnedDices().begin(), f.dice().SpawnedDices().end(), five), f.dice().SpawnedDices().end());

    // Turn 1: cards Archer 2, Swordsman 5, Spearman exactly 4, Axeman 3; dice 6 and 2. Every tray
    // place but the one the 5 came from is taken, so the roll's first die lands there.
    f.hub().GetPuzzlePanelManager()->MovePuzzlePanelUp();
    f.Seconds(0.5 + PuzzleTurn::kDealt);
    ExpectParked(f, five, 0);
    auto& holders = f.dice().dicePositionHolders;
    for (size_t i = 0; i < holders.size(); ++i)
        if (static_cast<int>(i) != location) holders[i]->FillPosition();
    f.Roll();
    game::Dice* six = f.Die(6);
    ASSERT_EQ(six->GetLocationIndex(), location);

    const auto file = f.rt().files().ReadAllLines(StoreFile(f));  // rewritten by the panel coming up
    f.DropOn(five, f.Slot(1, 0));
    EXPECT_EQ(f.Events("die_dropped").back()["target"], "card_slot");
    ASSERT_EQ(f.Events("die_unstored").size(), 1u);
    EXPECT_EQ(f.Events("die_unstored")[0]["slot"], 0);
    EXPECT_FALSE(Item(f, 0).isFilled);
    EXPECT_TRUE(f.Slot(1, 0).IsFilled());
    EXPECT_TRUE(holders[static_cast<size_t>(location)]->IsFilled()) << "the 6 still holds the place the 5 left a turn ago";
    EXPECT_EQ(f.rt().files().ReadAllLines(StoreFile(f)), file) << "taking a die out writes nothing";
}

TEST(DiceStoreTest, ADieLetGoWhereTheStoreCannotTakeItGoesBackHome) {
    struct Case {
        const char* what;
        int from;   // the store slot the carried 3 sits in, or -1 for the tray
        int to;     // the store slot it is let go over, or -1 for nothing
        int ends;   // where the 3 is afterwards: a store slot, or -1 for its tray place
    } cases[] = {
        {"a tray die over a filled slot", -1, 1, -1},
        {"a parked die over another filled slot", 0, 1, 0},
        {"a parked die over nothing", 0, -1, 0},
        {"a parked die tapped", 0, 0, 0},
        {"a parked die over an empty slot moves", 0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleTurn f;  // turn 0: dice 3 and 5
        f.DealAndRoll();
        game::Dice* three = f.Die(3);
        game::Dice* five = f.Die(5);
        const engine::Vec3 home = three->transform().Position();
        const float tilt = PuzzleTurn::WorldTilt(*three);
        f.DropOn(five, SlotAt(f, 1));
        if (c.from >= 0) f.DropOn(three, SlotAt(f, c.from));
        const auto stored = f.Events("die_stored").size();

        const engine::Vec2 from = PuzzleTurn::At(*three);
        f.Press(from);
        if (c.from >= 0) {
            EXPECT_FALSE(Item(f, c.from).isFilled) << "empty while its die is pressed";
        }
        const engine::Vec2 to = c.to >= 0 ? SlotAt(f, c.to) : engine::Vec2{540, 1500};
        for (int i = 1; i <= 4; ++i) f.MoveTo(from + (to - from) * (static_cast<float>(i) / 4));
        f.Release(to);
        f.Seconds(0.1);

        ExpectParked(f, five, 1);
        if (c.ends >= 0) {
            ExpectParked(f, three, c.ends);
            for (int s = 0; s < 3; ++s) {
                if (s != c.ends && s != 1) {
                    EXPECT_FALSE(Item(f, s).isFilled) << "slot " << s;
                }
            }
        } else {
            EXPECT_FALSE(three->IsStored());
            EXPECT_EQ(three->transform().Position(), home);
            EXPECT_NEAR(PuzzleTurn::WorldTilt(*three), tilt, 0.01f);
        }
        const bool moved = c.to >= 0 && c.to == c.ends && c.from != c.to;
        EXPECT_EQ(f.Events("die_stored").size(), stored + (moved ? 1u : 0u));
        const bool tapped = c.from >= 0 && c.from == c.to;
        if (!moved && !tapped) {
            EXPECT_EQ(f.Events("die_dropped").back()["target"], "none");
        }
        if (c.to == 2) {
            ASSERT_FALSE(f.Events("die_unstored").empty());
            EXPECT_EQ(f.Events("die_unstored").back()["slot"], 0);
            EXPECT_EQ(f.Events("die_stored").back()["slot"], 2);
        }
        EXPECT_EQ(f.dice().GetCurrentDice(), nullptr);
    }
}

TEST(DiceStoreTest, EveryReleaseOverAStoreSlotGivesSoundAndVibration) {
    PuzzleTurn f;
    f.DealAndRoll();
    const auto sounds = f.Events("sound").size();
    const auto vibrations = f.Events("vibrate").size();
    game::Dice* five = f.Die(5);
    f.DropOn(five, SlotAt(f, 0));
    EXPECT_FALSE(f.hub().GetTutorialManager()->fingerTargetHolders.at(3).isTargeted)
        << "the store's lesson comes when a die has no use, not after a die is parked";
    // A refused die gets the same feedback.
    f.DropOn(f.Die(3), SlotAt(f, 0));
    EXPECT_EQ(f.Events("die_dropped").back()["target"], "none");
    int slotSounds = 0;
    const auto all = f.Events("sound");
    for (size_t i = sounds; i < all.size(); ++i)
        if (all[i]["sound"].dump().find("DICESLOT") != std::string::npos) ++slotSounds;
    EXPECT_EQ(slotSounds, 2);
    EXPECT_GE(f.Events("vibrate").size(), vibrations + 2);
}

namespace {
// A battle continued at turn 2 (the boss not yet beaten) whose dice store file holds `lines`.
struct Continued : PuzzleTurn {
    explicit Continued(const std::vector<std::string>& lines) : PuzzleTurn(2) {
        rt().files().ReplaceAllLines(StoreFile(*this), lines);
        LoadBattle();
    }
    // The die parked in the slot, or null.
    game::Dice* In(int slot) {
        const auto& item = Store(*this).diceSlotItems.at(static_cast<size_t>(slot));
        return item.isFilled ? item.storedDice : nullptr;
    }
};
}  // namespace

TEST(DiceStoreTest, AContinuedBattlePutsTheSavedDiceBackAndSkipsLinesItCannotUse) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<int> slots;          // the die number in each slot, 0 for none
        std::vector<std::string> skips;  // what stderr names, the file and the line
    } cases[] = {
        {"two dice", {R"({"diceNumber":4,"slotIndex":1})", R"({"diceNumber":6,"slotIndex":0})"}, {6, 4, 0}, {}},
        {"an unreadable line and a slot beyond the store",
         {R"({"diceNumber":3,"slotIndex":0})", "{\"diceNumber\":", R"({"diceNumber":5,"slotIndex":7})",
          R"({"diceNumber":2,"slotIndex":2})"},
         {3, 0, 2},
         {"DiceStoreData.json:2:", "DiceStoreData.json:3:"}},
        {"two lines for one slot: the first wins",
         {R"({"diceNumber":5,"slotIndex":1})", R"({"diceNumber":2,"slotIndex":1})"}, {0, 5, 0}, {"DiceStoreData.json:2:"}},
        {"an empty file", {}, {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::internal::CaptureStderr();
        Continued f(c.lines);
        f.Seconds(game::DiceStore::kRestoreDelay - 2 * kFrame);
        EXPECT_TRUE(f.Events("store_restored").empty()) << "not before 0.2 s";
        f.Frames(3);
        const std::string err = testing::internal::GetCapturedStderr();
        nlohmann::ordered_json expected = nlohmann::ordered_json::array();
        for (const std::string& line : c.lines) {
            auto record = game::DiceStoreSaver::DiceStoreData::CreateFromJSON(line);
            if (record && record->slotIndex < 3 && c.slots[static_cast<size_t>(record->slotIndex)] == record->diceNumber &&
                std::none_of(expected.begin(), expected.end(), [&](const auto& e) { return e["slot"] == record->slotIndex; }))
                expected.push_back({{"number", record->diceNumber}, {"slot", record->slotIndex}});
        }
        const auto restored = f.Events("store_restored");
        ASSERT_EQ(restored.size(), 1u);
        EXPECT_EQ(restored[0]["dice"], expected);
        int dice = 0;
        for (int s = 0; s < 3; ++s) {
            game::Dice* die = f.In(s);
            if (c.slots[static_cast<size_t>(s)] == 0) {
                EXPECT_EQ(die, nullptr) << "slot " << s;
                continue;
            }
            ++dice;
            ASSERT_NE(die, nullptr) << "slot " << s;
            EXPECT_EQ(die->GetDiceNumber(), c.slots[static_cast<size_t>(s)]);
            ExpectParked(f, die, s);
        }
        EXPECT_EQ(static_cast<int>(f.dice().SpawnedDices().size()), dice) << "no die twice";
        for (const std::string& skip : c.skips) {
            EXPECT_NE(err.find(f.data.str()), std::string::npos) << err;
            EXPECT_NE(err.find(skip), std::string::npos) << err;
        }
        if (c.skips.empty()) {
            EXPECT_EQ(err.find("DiceStoreData"), std::string::npos) << err;
        }
        EXPECT_EQ(f.rt().files().ReadAllLines(StoreFile(f)).value_or(std::vector<std::string>{}), c.lines)
            << "the file is kept";
    }
}

TEST(DiceStoreTest, ABattleContinuedAfterTheCheckpointHasItsDiceInTheSameSlots) {
    std::vector<std::string> saved;
    {
        PuzzleTurn f(1);  // dice 6 and 2
        f.DealAndRoll();
        f.DropOn(f.Die(6), SlotAt(f, 2));
        f.DropOn(f.Die(2), SlotAt(f, 0));
        ASSERT_TRUE(f.dice().SaveDiceStoreSaveData());  // as the boss's death does
        saved = f.rt().files().ReadAllLines(StoreFile(f)).value_or(std::vector<std::string>{});
    }
    ASSERT_EQ(saved.size(), 2u);
    Continued f(saved);
    f.Seconds(0.3);
    ASSERT_NE(f.In(0), nullptr);
    ASSERT_NE(f.In(2), nullptr);
    EXPECT_EQ(f.In(0)->GetDiceNumber(), 2);
    EXPECT_EQ(f.In(2)->GetDiceNumber(), 6);
    EXPECT_EQ(f.In(1), nullptr);

    // Turn 2: cards Archer 3, Swordsman 4, Axeman exactly 5, Spearman 2 + 4, ...: the restored 6
    // is used like any other die, and its slot's record goes when the panel next comes up.
    f.DealAndRoll();
    f.DropOn(f.In(2), f.Slot(0, 0));
    EXPECT_EQ(f.Events("die_dropped").back()["target"], "card_slot");
    EXPECT_EQ(f.In(2), nullptr);
    EXPECT_EQ(f.rt().files().ReadAllLines(StoreFile(f)).value_or(std::vector<std::string>{}), saved);
    f.dice().RemoveFromSavedDiceStore();  // as the panel coming up does
    EXPECT_EQ(f.rt().files().ReadAllLines(StoreFile(f)).value_or(std::vector<std::string>{}),
              std::vector<std::string>{R"({"diceNumber":2,"slotIndex":0})"});
}

// End turn ends the turn at once: the panel goes down with the parked dice on it, and after the
// fight comes up again before the next turn's cards. A parked die dragged out during either move
// is taken by no slot: the 5+ slot earns no roll (its dice would land in the fight and its count
// carry into the next turn) and no other store slot parks it. It goes back to its own slot, where
// the panel has it by then.
TEST(DiceStoreTest, AParkedDieDraggedWhileThePanelMovesAfterTheEndOfTheTurnIsTakenByNoSlotAndGoesHome) {
    struct Case {
        const char* what;
        bool comingUp;  // as the panel comes up after the fight; else as it goes down
        double into;    // seconds into the panel's move at the press
        bool onSpecial; // onto the 5+ slot; else onto store slot 1
    } cases[] = {
        // The panel leaves fast: the store is off the screen two frames after the press on End turn,
        // so only the 5+ slot above it can still be reached.
        {"the 5+ slot, the panel going down", false, 0, true},
        // It slows down as it arrives: the store is on the screen for its last 0.1 s.
        {"the 5+ slot, the panel coming up", true, 0.4, true},
        {"another store slot, the panel coming up", true, 0.4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PuzzleTurn f(1);  // 6 and 2, one special roll; turn 2 has two
        game::PuzzlePanelManager& panel = *f.hub().GetPuzzlePanelManager();
        f.DealAndRoll();
        game::Dice* six = f.Die(6);
        f.DropOn(six, SlotAt(f, 0));
        ExpectParked(f, six, 0);
        f.Tap("EndTurnButton");
        ASSERT_EQ(f.Events("turn_ended").size(), 1u);
        if (c.comingUp) {
            f.Seconds(1);
            panel.MovePuzzlePanelUp();  // as the fight's end does
        }
        f.Seconds(c.into);
        auto target = [&] { return c.onSpecial ? PuzzleTurn::At(f.special()) : SlotAt(f, 1); };
        const size_t drops = f.Events("die_dropped").size();
        const engine::Vec2 from = PuzzleTurn::At(*six);
        ASSERT_GT(from.y, 0) << "the die is on the screen";
        f.Press(from);
        f.MoveTo((from + target()) * 0.5f);
        f.MoveTo(target());
        ASSERT_GT(target().y, 0) << "let go on the screen";
        f.Release(target());
        ASSERT_TRUE(panel.IsMoving()) << "let go before the panel arrived";
        f.Seconds(1.5);

        const auto dropped = f.Events("die_dropped");
        ASSERT_EQ(dropped.size(), drops + 1);
        EXPECT_EQ(dropped.back()["target"], "none");
        for (const auto& e : f.Events("dice_rolled")) EXPECT_EQ(e["special"], false) << e.dump();
        EXPECT_EQ(f.dice().rollCounter, 0);
        ExpectParked(f, six, 0);
        EXPECT_FALSE(Item(f, 1).isFilled);
        EXPECT_FALSE(six->IsAccepted());
    }
}
