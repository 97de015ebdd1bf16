// The upgrade track of the main menu: the upgrade file seeded from the soldier kinds' base stats
// and rewritten on each purchase, the battle state's records mirroring it, purchases strictly in
// track order (paid once, however fast the button is pressed), the tiles' three states, and a
// damaged file repaired without losing what was bought.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/scene/Layout.h"
#include "game/flow/BattleManager.h"
#include "game/meta/MoneyManager.h"
#include "game/meta/UpgradeItem.h"
#include "game/meta/UpgradeManager.h"
#include "game/meta/UpgradeView.h"
#include "scenes/SceneAssets.h"
#include "scenes/UpgradePanelBuilder.h"
#include "support/BattleFixture.h"
#include "support/EngineFixture.h"
#include "support/TestPaths.h"

namespace {
using game::UpgradeType;
using Record = game::UpgradeSaver::UpgradeSaveData;
using State = game::UpgradeItem::State;

// A kind's line; `bought` is the count of upgrades it says it holds (none: a line of an older game).
Record Kind(game::SoldierType type, float h, float a, float d, float s, int bought = Record::kNotStored) {
    // The four numbers stand in the order health, defence, attack, speed: buying DEFENSE raises
    // the second from 0.25 to 0.5, buying ATTACK the third from 10 to 12.
    Record r(static_cast<int>(type), h, a, d, s);
    r.upgradesBought = bought;
    return r;
}

// Two soldier kinds and a short track.
game::SoldierData TwoKinds() {
    // The two kinds differ in all four stats, so a record written for the wrong kind cannot pass
    // unnoticed.
    game::SoldierData d;
    d.soldiers.push_back({game::SoldierType::Archer, "Archer", "", "", {100, 0.25f, 10, 1}});
    d.soldiers.push_back({game::SoldierType::Swordsman, "Swordsman", "", "", {150, 0.5f, 12, 1.5f}});
    return d;
}
game::UpgradeData Track() {
    game::UpgradeData t;
    // Each entry gives a stat, an icon, the amount added and the price; the prices add up to 220.
    // The amounts are exact in binary, which lets the tests compare whole records with ==.
    t.upgradeInfos = {{UpgradeType::HEALTH, "Icon_Upgrade_Health", 10, 40},
                      {UpgradeType::SPEED, "Icon_Upgrade_Speed", 0.5f, 50},
                      {UpgradeType::ATTACK, "Icon_Upgrade_Attack", 2, 60},
                      {UpgradeType::DEFENSE, "Icon_Upgrade_Defense", 0.25f, 70}};
    return t;
}

// The real upgrade panel in a hand-built menu: a canvas, the battle state, the money (without a
// display) and the panel, over a data directory a test may fill first.
struct UpgradeFixture : test::EngineFixture {
    scenes::SceneAssets assets;
    // Set by Start and borrowed from the loaded scene, so they are null until Start has run.
    game::UpgradeManager* manager = nullptr;
    game::MoneyManager* money = nullptr;
    game::BattleManager* battle = nullptr;

    std::string FilePath() { return rt.files().PersistentDataPath() + game::UpgradeSaver::SaveFileName; }
    void WriteFile(const std::vector<std::string>& lines) { rt.files().ReplaceAllLines(FilePath(), lines); }
    // A missing file reads as no lines, the same as an empty one.
    std::vector<std::string> FileLines() { return rt.files().ReadAllLines(FilePath()).value_or(std::vector<std::string>{}); }

    // `moneyAmount` is stored first unless it is nullopt (the store as the data directory has it).
    void Start(std::optional<float> moneyAmount = 0) {
        // Has to be stored before the scene loads, since the money is read on the first frame.
        if (moneyAmount) rt.prefs().SetFloat("MoneyAmount", *moneyAmount);
        std::vector<std::string> errors;
        ASSERT_TRUE(assets.Load(test::AssetsDir(), errors)) << errors.front();
        Load([&](engine::Scene& scene) {
            // The canvas comes first because the panel is looked up beneath it, as
            // Canvas/UpgradePanel.
            engine::Layout::Build(scene, nullptr,
                                  nlohmann::json::parse(R"({"name": "Canvas", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                      "pivot": [0, 0], "size": [1080, 1920]}})"),
                                  "test", errors);
            battle = &scene.CreateObject("BattleManager").AddComponent<game::BattleManager>();
            money = &scene.CreateObject("MoneyManager").AddComponent<game::MoneyManager>();
            manager = &scenes::BuildUpgradePanel(scene, assets, errors);
            // The test's own kinds and track replace what the builder set. They must be in place
            // before Init and the first frame, from which the file is seeded or repaired.
            manager->soldierData = TwoKinds();
            manager->upgradeData = Track();
            manager->Init(money, nullptr);
        });
        ASSERT_TRUE(errors.empty()) << errors.front();
        Frames(1);
        // Noted here because the next line opens the panel and a test could no longer see how it
        // began.
        hiddenAtStart = !rt.ActiveScene().Find("Canvas/UpgradePanel")->ActiveSelf();
        manager->SetUpgradeView(true);  // the upgrade tab
        Frames(1);
        // Events from the start are dropped, so that the purchases a test makes can be counted
        // from zero.
        rt.trace().ClearCaptured();
    }
    bool hiddenAtStart = false;
    // The index is checked: a tile that was not created throws instead of reading past the end.
    game::UpgradeItem& Item(int i) { return *manager->upgradeView->createdUpgradeItems.at(i).Get(); }
    void Open(int i) { Item(i).GetUpgradeEnableButton()->Click(); }
    // Presses the button directly and not through a finger's position, so a test can also press
    // one whose panel is closed or whose tile is locked.
    void Buy(int i) { Item(i).GetUpgradeButton()->Click(); }
    std::vector<State> States() {
        std::vector<State> s;
        for (auto& item : manager->upgradeView->createdUpgradeItems) s.push_back(item->GetState());
        return s;
    }
    // Returns copies, so a list taken before a purchase keeps the old values.
    std::vector<Record> Records() {
        std::vector<Record> r;
        for (auto& rec : battle->GetUpgradeSaveDatas()) r.push_back(*rec);
        return r;
    }
    // Read from the disk at each call, so it shows what was really written and not what the
    // manager holds in memory.
    std::vector<Record> FileRecords() { return game::LineSaver::ParseLines<Record>(FileLines()); }
};

}  // namespace

TEST(UpgradeTest, AFreshInstallSeedsTheFileFromTheBaseStatsAndOffersTheFirstEntry) {
    UpgradeFixture f;
    f.Start();
    // The last argument is a count of 0, which is not the same as no count: a freshly seeded line
    // states that it holds no upgrades.
    const std::vector<Record> base = {Kind(game::SoldierType::Archer, 100, 0.25f, 10, 1, 0),
                                      Kind(game::SoldierType::Swordsman, 150, 0.5f, 12, 1.5f, 0)};
    EXPECT_EQ(f.FileRecords(), base);
    EXPECT_EQ(f.Records(), base) << "the battle state mirrors the file";
    // One tile for each of the four track entries, with just the first on offer.
    EXPECT_EQ(f.States(), (std::vector<State>{State::Current, State::Locked, State::Locked, State::Locked}));
    EXPECT_TRUE(f.hiddenAtStart) << "hidden until the tab opens it";
    EXPECT_EQ(f.Item(0).amountText->text, "+10");
    EXPECT_EQ(f.Item(0).gameObject().Path(), "Canvas/UpgradePanel/Items/Item0");
    EXPECT_FALSE(f.Item(1).GetUpgradeEnableButton()->gameObject().ActiveSelf()) << "a locked tile cannot be opened";
}

TEST(UpgradeTest, EachPurchaseRaisesOneStatOfEveryKindOnTopOfTheStoredOne) {
    // The track bought in order: health +10, speed +0.5, attack +2, defence +0.25.
    struct Step {
        const char* type;
        Record archer;
        float moneyLeft;
    };
    // The money goes 220, 180, 130, 70, 0 as the prices 40, 50, 60 and 70 are paid. The records
    // accumulate, so each row keeps the gains of the rows above it.
    const Step steps[] = {{"HEALTH", Kind(game::SoldierType::Archer, 110, 0.25f, 10, 1, 1), 180},
                          {"SPEED", Kind(game::SoldierType::Archer, 110, 0.25f, 10, 1.5f, 2), 130},
                          {"ATTACK", Kind(game::SoldierType::Archer, 110, 0.25f, 12, 1.5f, 3), 70},
                          {"DEFENSE", Kind(game::SoldierType::Archer, 110, 0.5f, 12, 1.5f, 4), 0}};
    UpgradeFixture f;
    f.Start(220);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(steps[i].type);
        // Cleared for each step, because exactly one analytics event and one purchase event are
        // expected per upgrade.
        f.rt.trace().ClearCaptured();
        f.Open(i);
        EXPECT_TRUE(f.Item(i).itemPanel->ActiveSelf());
        f.Buy(i);
        const auto file = f.FileRecords();
        ASSERT_EQ(file.size(), 2u);
        EXPECT_EQ(file[0], steps[i].archer);
        // After the first step this is 160 - 150 against 110 - 100: the swordsman gains the same
        // 10 as the archer, on top of his own base.
        EXPECT_EQ(file[1].healthAmount - 150, file[0].healthAmount - 100) << "every kind alike";
        EXPECT_EQ(f.Records(), file);
        // The index counts the entries bought and so also names the next one on offer: after entry
        // 0 it is 1.
        EXPECT_EQ(f.rt.prefs().GetInt("UpgradeItemIndex"), i + 1);
        EXPECT_EQ(f.money->GetMoneyAmount(), steps[i].moneyLeft);
        EXPECT_EQ(f.rt.prefs().GetFloat("MoneyAmount"), steps[i].moneyLeft) << "stored at once";
        EXPECT_FALSE(f.Item(i).itemPanel->ActiveSelf());
        const auto sent = f.rt.trace().Events("analytics");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]["upgradeName"], steps[i].type);
        EXPECT_EQ(sent[0]["upgradeLevel"], i + 1);
        const auto bought = f.rt.trace().Events("upgrade_bought");
        ASSERT_EQ(bought.size(), 1u);
        EXPECT_EQ(bought[0]["index"], i);
        EXPECT_EQ(bought[0]["type"], steps[i].type);
        EXPECT_EQ(bought[0]["price"], Track().upgradeInfos[i].price);
    }
    // The index is now 4, the length of the track, and no entry is left to be current.
    EXPECT_EQ(f.States(), std::vector<State>(4, State::Bought)) << "after the last one no tile is current";
}

TEST(UpgradeTest, APriceAboveTheMoneyBuysNothingAndAnEqualOneLeavesZero) {
    UpgradeFixture f;
    // One short of the first price of 40.
    f.Start(39);
    const auto before = f.FileLines();
    f.Open(0);
    f.Buy(0);
    EXPECT_EQ(f.FileLines(), before);
    // Asking with a default of -1 tells a key that was never written from one written as 0.
    EXPECT_EQ(f.rt.prefs().GetInt("UpgradeItemIndex", -1), -1) << "never written";
    EXPECT_EQ(f.money->GetMoneyAmount(), 39.0f);
    EXPECT_TRUE(f.Item(0).itemPanel->ActiveSelf()) << "the panel stays open";
    EXPECT_EQ(f.States()[0], State::Current);

    // Brings 39 to exactly 40. The refused purchase left the panel open, so the button is pressed
    // again without reopening it.
    f.money->IncreaseMoneyAmount_2(1);
    f.Buy(0);
    EXPECT_EQ(f.money->GetMoneyAmount(), 0.0f);
    EXPECT_EQ(f.States()[0], State::Bought);
}

TEST(UpgradeTest, AnEntryIsPaidOnceHoweverFastTheButtonIsPressed) {
    UpgradeFixture f;
    f.Start(1000);
    f.Open(0);
    f.Buy(0);
    f.Buy(0);  // the same frame: a second press on the panel just closed
    // A frame passes before the third press, so the refusal has to outlast the frame of the
    // purchase.
    f.Frames(1);
    f.Buy(0);
    // 1000 - 40: three presses, one payment.
    EXPECT_EQ(f.money->GetMoneyAmount(), 960.0f);
    EXPECT_EQ(f.rt.prefs().GetInt("UpgradeItemIndex"), 1);
    // Health 110 and a count of 1 show that the stat was raised once too; a second application
    // would give 120 and 2.
    EXPECT_EQ(f.FileRecords()[0], (Kind(game::SoldierType::Archer, 110, 0.25f, 10, 1, 1)));
    // The bought tile takes the whole bought state at once: it can no longer be opened.
    EXPECT_FALSE(f.Item(0).GetUpgradeEnableButton()->gameObject().ActiveSelf());
    EXPECT_FALSE(f.Item(0).amountText->gameObject().ActiveSelf());
    EXPECT_EQ(f.States(), (std::vector<State>{State::Bought, State::Current, State::Locked, State::Locked}));
    // A locked tile's buy button buys nothing either.
    f.Buy(2);
    // Entry 2 costs 60, so a purchase out of order would have left 900.
    EXPECT_EQ(f.money->GetMoneyAmount(), 960.0f);
}

TEST(UpgradeTest, TheCloseButtonAndTheTabCloseTheDetailPanel) {
    UpgradeFixture f;
    // Started with no money at all: looking at an entry's details needs none.
    f.Start();
    EXPECT_TRUE(f.rt.ActiveScene().Find("Canvas/UpgradePanel")->ActiveSelf());
    f.Open(0);
    EXPECT_EQ(f.Item(0).upgradeText->text, "Health +10");
    EXPECT_EQ(f.Item(0).priceText->text, "40");
    f.Item(0).closeButton->Click();
    EXPECT_FALSE(f.Item(0).itemPanel->ActiveSelf());
    // Opened again so that the next call has something to close, although the upgrade panel itself
    // is already showing.
    f.Open(0);
    f.manager->SetUpgradeView(true);
    EXPECT_FALSE(f.Item(0).itemPanel->ActiveSelf()) << "opening the panel closes every detail panel";
}

TEST(UpgradeTest, ADamagedFileIsRepairedWithTheUpgradesBoughtAndAGoodOneIsLeftAlone) {
    // Two upgrades bought (health +10, speed +0.5), in a file of an older game (no counts); the
    // swordsman's line is the one in doubt. A repaired file counts its upgrades on every line.
    const Record archer = Kind(game::SoldierType::Archer, 110, 0.25f, 10, 1.5f);
    const Record archerCounted = Kind(game::SoldierType::Archer, 110, 0.25f, 10, 1.5f, 2);
    // Rebuilt from the base stats and the track: health 150 + 10 = 160 and speed 1.5 + 0.5 = 2,
    // with defence and attack untouched.
    const Record swordsmanRebuilt = Kind(game::SoldierType::Swordsman, 160, 0.5f, 12, 2, 2);
    // Health 170 is deliberately not the 160 a rebuild would give, so a good file that was
    // recalculated would be noticed.
    const Record swordsmanKept = Kind(game::SoldierType::Swordsman, 170, 0.5f, 12, 2);
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> file;
        std::vector<Record> expected;
        // Whether stderr must name the upgrade file: true for the repaired files, false for the
        // good one.
        bool message;
    };
    const Case cases[] = {
        {"an unreadable line", std::vector<std::string>{archer.ToJSON(), "{\"soldierType\":1,\"healthAm"}, {archerCounted, swordsmanRebuilt}, true},
        {"a kind without a line", std::vector<std::string>{archer.ToJSON()}, {archerCounted, swordsmanRebuilt}, true},
        {"an empty file", std::vector<std::string>{}, {archerCounted, swordsmanRebuilt}, true},
        {"no file", std::nullopt, {archerCounted, swordsmanRebuilt}, true},
        {"a good file", std::vector<std::string>{archer.ToJSON(), swordsmanKept.ToJSON()}, {archer, swordsmanKept}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpgradeFixture f;
        // The lines carry no counts here, so this index alone tells the repair that the first two
        // entries were bought.
        f.rt.prefs().SetInt("UpgradeItemIndex", 2);
        // Without a value no file is written at all, while an empty list writes a file with no
        // lines; the two are separate cases.
        if (c.file) f.WriteFile(*c.file);
        // The capture surrounds Start because the file is read and repaired in there.
        testing::internal::CaptureStderr();
        f.Start();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(f.FileRecords(), c.expected);
        EXPECT_EQ(f.Records(), c.expected);
        // Compares two truths, so the message is required where a repair took place and forbidden
        // where none did.
        EXPECT_EQ(err.find(f.FilePath()) != std::string::npos, c.message) << err;
        EXPECT_EQ(f.rt.prefs().GetInt("UpgradeItemIndex"), 2);
        EXPECT_EQ(f.States(), (std::vector<State>{State::Bought, State::Bought, State::Current, State::Locked}));
    }
}

TEST(UpgradeTest, AStoredIndexBeyondTheTrackCountsAsEverythingBought) {
    UpgradeFixture f;
    // The track has four entries, so 9 points past its end and must not be used to look one up.
    f.rt.prefs().SetInt("UpgradeItemIndex", 9);
    f.Start(1000);
    EXPECT_EQ(f.States(), std::vector<State>(4, State::Bought));
    const auto before = f.FileLines();
    // Tries both ways in, the manager directly and a tile's buy button. There is money enough for
    // any entry, so the price is not what stops them.
    f.manager->Upgrade();
    f.Buy(3);
    EXPECT_EQ(f.FileLines(), before);
    EXPECT_EQ(f.money->GetMoneyAmount(), 1000.0f);
    EXPECT_EQ(f.rt.prefs().GetInt("UpgradeItemIndex"), 9) << "left as it was";
}

TEST(UpgradeTest, AFingerBuysTheNextUpgradeInTheMainMenu) {
    test::BattleFixture g;
    g.rt().prefs().SetFloat("MoneyAmount", 100);
    g.rt().LoadSceneNow("MainMenu");
    g.Frames(2);
    g.Tap("Canvas/TabBar/UpgradeButton");
    g.Tap("Canvas/UpgradePanel/Items/Item0/OpenButton");
    // The detail panels hang under Details and not under their tiles, hence the separate path.
    g.Tap("Canvas/UpgradePanel/Details/ItemPanel0/Window/BuyButton");
    const auto bought = g.rt().trace().Events("upgrade_bought");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["index"], 0);
    EXPECT_EQ(g.rt().prefs().GetInt("UpgradeItemIndex"), 1);
    EXPECT_TRUE(g.rt().trace().Events("sound").size() >= 1);
    // Item1 has just become the current entry; before the purchase it was locked and could not be
    // opened.
    g.Tap("Canvas/UpgradePanel/Items/Item1/OpenButton");
    g.Tap("Canvas/UpgradePanel/Details/ItemPanel1/Window/CloseButton");
    EXPECT_FALSE(g.rt().ActiveScene().Find("Canvas/UpgradePanel/Details/ItemPanel1")->ActiveSelf());
}

TEST(UpgradeTest, AStopAtAnyWriteOfAPurchaseLeavesExactlyTheUpgradesPaidFor) {
    // Two purchases from 100: health +10 for 40, speed +0.5 for 50. Every write leaves a state a
    // stop right after it would find; each is started again.
    namespace fs = std::filesystem;
    test::TempDataDir snapshots;
    // Declared outside the block, so that the copies and their paths outlive the first game.
    std::vector<fs::path> states;
    {
        UpgradeFixture f;
        // Started before the hook is set, so that the seeding of the file is not counted among the
        // writes.
        f.Start(100);
        const fs::path data = f.rt.files().PersistentDataPath();
        // Runs at each write and copies the data directory into a folder numbered from 0, so
        // states[i] is what a stop after write i + 1 would leave.
        f.rt.files().SetOnWrite([&] {
            fs::path copy = snapshots.path() / std::to_string(states.size());
            fs::create_directories(copy);
            for (const auto& e : fs::directory_iterator(data))
                if (e.path().extension() != ".tmp") fs::copy_file(e.path(), copy / e.path().filename());
            states.push_back(copy);
            return true;
        });
        f.Open(0);
        f.Buy(0);
        f.Open(1);
        f.Buy(1);
        // Unhooked before the fixture goes, so that nothing written later can add a fifth state.
        f.rt.files().SetOnWrite(nullptr);
        ASSERT_EQ(f.rt.prefs().GetInt("UpgradeItemIndex"), 2);
    }
    ASSERT_EQ(states.size(), 4u) << "each purchase: the upgrade file, then the price and the index in one write";
    const float prices[] = {40, 50};
    // Indexed by the number of upgrades bought: none, health alone, health and speed.
    const std::vector<std::vector<Record>> statsAfter = {
        {Kind(game::SoldierType::Archer, 100, 0.25f, 10, 1, 0), Kind(game::SoldierType::Swordsman, 150, 0.5f, 12, 1.5f, 0)},
        {Kind(game::SoldierType::Archer, 110, 0.25f, 10, 1, 1), Kind(game::SoldierType::Swordsman, 160, 0.5f, 12, 1.5f, 1)},
        {Kind(game::SoldierType::Archer, 110, 0.25f, 10, 1.5f, 2), Kind(game::SoldierType::Swordsman, 160, 0.5f, 12, 2, 2)}};
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE("stopped after write " + std::to_string(i + 1));
        UpgradeFixture g;
        // Puts the snapshot in place of whatever the new fixture already has in its data
        // directory. This must happen before Start, which reads the files.
        for (const auto& e : fs::directory_iterator(states[i]))
            fs::copy_file(e.path(), fs::path(g.rt.files().PersistentDataPath()) / e.path().filename(),
                          fs::copy_options::overwrite_existing);
        // The preferences existed before the snapshot was copied in, so they have to be read again
        // from the disk.
        g.rt.prefs().Load();
        testing::internal::CaptureStderr();
        // Passing nullopt keeps the snapshot's money; the default would overwrite it with 0.
        g.Start(std::nullopt);
        const std::string err = testing::internal::GetCapturedStderr();
        const int bought = g.rt.prefs().GetInt("UpgradeItemIndex");
        // Both bounds are asserted, since the value is used below to index the prices and the
        // expected records.
        ASSERT_GE(bought, 0);
        ASSERT_LE(bought, 2);
        float paid = 0;
        for (int k = 0; k < bought; ++k) paid += prices[k];
        // After the third write the file holds two upgrades, but the store still says one bought
        // and 60 left. The start takes the missing 50, and 10 + 40 + 50 is 100 again.
        EXPECT_EQ(g.rt.prefs().GetFloat("MoneyAmount") + paid, 100.0f) << "what is left and what was paid";
        EXPECT_EQ(g.money->GetMoneyAmount(), g.rt.prefs().GetFloat("MoneyAmount"));
        EXPECT_EQ(g.FileRecords(), statsAfter[bought]) << "exactly the upgrades paid for";
        // Writes 1 and 2 belong to the first purchase and give 1, writes 3 and 4 belong to the
        // second and give 2.
        EXPECT_EQ(bought, static_cast<int>(i / 2 + 1)) << "the file's upgrade counts from the moment it is written";
        // For an even i the stop fell between the upgrade file and the price, so the start has to
        // collect the payment and say so. For an odd i the purchase was complete.
        EXPECT_EQ(err.find("paid now") != std::string::npos, i % 2 == 0) << err;
    }
}

TEST(UpgradeTest, AStoredIndexThatDisagreesWithTheFileTakesTheFilesCountAndAppliesNothingTwice) {
    // A file holding the first three upgrades (health, speed, attack), counted.
    const std::vector<Record> three = {Kind(game::SoldierType::Archer, 110, 0.25f, 12, 1.5f, 3),
                                       Kind(game::SoldierType::Swordsman, 160, 0.5f, 14, 2, 3)};
    struct Case {
        const char* what;
        std::optional<int> index;  // none: the key is absent (a store lost or reset)
        float money;
        float moneyAfter;
        const char* message;
    };
    // The third entry costs 60. An index one behind is charged for it if the money reaches, 100 -
    // 60 = 40; with 10 nothing is taken, yet the index still moves to 3. The other mismatches cost
    // nothing, even with 500 in hand.
    for (const Case& c : {Case{"a store lost or reset", std::nullopt, 0, 0, "disagrees with the 3 upgrades"},
                          Case{"a negative index", -3, 500, 500, "disagrees with the 3 upgrades"},
                          Case{"an index beyond the track", 1000, 500, 500, "disagrees with the 3 upgrades"},
                          Case{"one behind, with the money for it", 2, 100, 40, "paid now"},
                          Case{"one behind, without the money for it", 2, 10, 10, "disagrees with the 3 upgrades"}}) {
        SCOPED_TRACE(c.what);
        UpgradeFixture f;
        // Left unset in the first case, so that the key is truly absent and not 0.
        if (c.index) f.rt.prefs().SetInt("UpgradeItemIndex", *c.index);
        std::vector<std::string> lines;
        for (const Record& r : three) lines.push_back(r.ToJSON());
        // The file and the index are both in place before Start, which is where the two are
        // compared.
        f.WriteFile(lines);
        testing::internal::CaptureStderr();
        f.Start(c.money);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        // Whatever the index was, it ends at the count in the file.
        EXPECT_EQ(f.rt.prefs().GetInt("UpgradeItemIndex"), 3);
        EXPECT_EQ(f.rt.prefs().GetFloat("MoneyAmount"), c.moneyAfter);
        // The records are unchanged, health still 110 and not 120: catching up moves the index and
        // perhaps the money, but applies no stat again.
        EXPECT_EQ(f.FileRecords(), three);
        EXPECT_EQ(f.States(), (std::vector<State>{State::Bought, State::Bought, State::Bought, State::Current}));
    }
}
