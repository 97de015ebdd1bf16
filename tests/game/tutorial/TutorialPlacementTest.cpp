// Where the tutorial's hints stand on the real screens: a finger never covers the text or number
// it points at (its hand, drawn from the finger's sprite recipe, and its ring, over a whole bob),
// and the message box covers neither the King nor what its message talks about: in the puzzle the
// whole puzzle panel (the cards, the dice, the slots and the buttons), in a fight the horse and its
// finger, the checkpoint's wave panel and the fight's banners, in the main menu the tab or button
// it points to.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Runtime.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/input/ObjectPath.h"
#include "engine/ui/Text.h"
#include "game/army/CavalryUnit.h"
#include "game/army/PlayerArmyManager.h"
#include "game/puzzle/PuzzleTurn.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialView.h"
#include "support/TestPaths.h"

using game::SoldierType;
using test::PuzzleTurn;

namespace {
// Everything these tests check is reduced to screen rectangles, turned rectangles and one circle,
// which are then tested for overlap. The finger is rebuilt on each frame from the sprite recipes
// and its live transforms. A label is estimated from its font size and text, and a 3D figure is
// projected through the main camera. Each block of a test plays its own battle up to the moment a
// hint is due and then measures. The order of steps matters: an open message has to be closed
// before the next lesson can come, and an area holds only for the camera and layout live when it
// was taken.
struct Area {
    float x0, y0, x1, y1;
    // The comparisons are strict, so areas that merely share an edge do not meet: 0..10 beside
    // 10..20 fails at 10 < 10. A message box may therefore stand flush against a panel.
    bool Meets(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};
std::ostream& operator<<(std::ostream& out, const Area& a) {
    return out << "[" << a.x0 << ", " << a.y0 << " .. " << a.x1 << ", " << a.y1 << "]";
}
Area AreaOf(const engine::Rect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }
Area AreaOf(const engine::GameObject& o) { return AreaOf(o.rect()->WorldRect()); }

// A turned rectangle of the hand's drawing, in screen units.
struct HandPart {
    // The corners run round the outline, so neighbours in the array share a side; the overlap test
    // takes its axes from corners 0, 1 and 2 and relies on that order.
    engine::Vec2 corner[4];
};

// Whether the turned rectangle and the area overlap (no axis of either separates them).
bool Overlaps(const HandPart& q, const Area& a) {
    const engine::Vec2 box[4] = {{a.x0, a.y0}, {a.x1, a.y0}, {a.x1, a.y1}, {a.x0, a.y1}};
    std::vector<engine::Vec2> axes = {{1, 0}, {0, 1}};
    // Opposite sides of a rectangle are parallel, so the normals of two neighbouring sides are
    // enough. They are not brought to unit length, because both shapes are projected onto the same
    // axis and only the order of the results counts.
    for (int i = 0; i < 2; ++i) {
        const engine::Vec2 e = q.corner[i + 1] - q.corner[i];
        axes.push_back({-e.y, e.x});
    }
    for (const engine::Vec2 axis : axes) {
        float qa = 1e9f, qb = -1e9f, ba = 1e9f, bb = -1e9f;
        for (const engine::Vec2 p : q.corner) {
            const float d = p.x * axis.x + p.y * axis.y;
            qa = std::min(qa, d);
            qb = std::max(qb, d);
        }
        for (const engine::Vec2 p : box) {
            const float d = p.x * axis.x + p.y * axis.y;
            ba = std::min(ba, d);
            bb = std::max(bb, d);
        }
        // One axis with a gap proves the shapes apart, so the rest need no look. As in Meets,
        // touching is not overlapping: spans 2..5 and 5..9 count as apart.
        if (qb <= ba || bb <= qa) return false;
    }
    return true;
}

bool Overlaps(engine::Vec2 centre, float radius, const Area& a) {
    // The distance from the centre to the nearest point of the area, one axis at a time; it is 0
    // on an axis where the centre lies within the area's span. For the area 0,0 .. 10,10 and a
    // centre at 13,14 it gives 3 and 4, so a radius of 5 just touches (25 < 25 is false) and does
    // not overlap.
    const float dx = std::max({a.x0 - centre.x, 0.0f, centre.x - a.x1});
    const float dy = std::max({a.y0 - centre.y, 0.0f, centre.y - a.y1});
    return dx * dx + dy * dy < radius * radius;
}

nlohmann::json Recipe(const char* sprite) {
    std::ifstream in(test::AssetsDir() + "/sprites/Tutorial.json");
    // The file is read and parsed anew on every call. An unknown sprite name gives a null value,
    // which loops as an empty list; for the finger that leaves the hand without parts, which
    // ExpectClear reports.
    return nlohmann::json::parse(in)["sprites"][sprite];
}

// Where a finger (the object holding "Ring" and "Hand") draws, as the sprite recipes draw it.
struct FingerDrawing {
    std::vector<HandPart> hand;
    engine::Vec2 ringCentre{};
    float ringRadius = 0;

    explicit FingerDrawing(const engine::GameObject& finger) {
        const engine::GameObject* handGo = finger.Find("Hand");
        const engine::GameObject* ringGo = finger.Find("Ring");
        // With either child missing the drawing stays empty, and an empty drawing would cover
        // nothing; that is why ExpectClear first asserts that the hand has parts.
        if (!handGo || !ringGo) return;
        const engine::Rect local = handGo->rect()->LocalRect();
        for (const auto& shape : Recipe("TutorialFinger")) {
            // Only the recipe's rectangles become parts of the hand; a shape of another kind is
            // not measured.
            if (!shape.contains("rect")) continue;
            const auto& r = shape["rect"];
            HandPart part;
            // The recipe gives x, y, width and height as fractions of the sprite. The arrays u and
            // v pair up to walk round the rectangle: a rect of 0.2, 0.1, 0.5, 0.3 gives (0.2,
            // 0.1), (0.7, 0.1), (0.7, 0.4) and (0.2, 0.4).
            const float u[4] = {r[0], r[0].get<float>() + r[2].get<float>(), r[0].get<float>() + r[2].get<float>(),
                                r[0]};
            const float v[4] = {r[1], r[1], r[1].get<float>() + r[3].get<float>(),
                                r[1].get<float>() + r[3].get<float>()};
            for (int i = 0; i < 4; ++i) {
                // The fraction is first laid into the hand's local rectangle and then sent through
                // its transform, so the hand's turn, its scale and the current height of the bob
                // are all in the result.
                const engine::Vec3 w = handGo->transform().TransformPoint(
                    {local.x + u[i] * local.width, local.y + v[i] * local.height, 0});
                part.corner[i] = {w.x, w.y};
            }
            hand.push_back(part);
        }
        const nlohmann::json ring = Recipe("TutorialTapRing")[0];
        const engine::Rect ringLocal = ringGo->rect()->LocalRect();
        const engine::Vec3 c = ringGo->transform().TransformPoint({ringLocal.Center().x, ringLocal.Center().y, 0});
        // The radius runs to the middle of the ring's stroke, so half the stroke is added to reach
        // its outer rim: a radius of 0.4 with a width of 0.1 gives 0.45 of the sprite's width.
        const float outer = ring["radius"].get<float>() + ring["width"].get<float>() / 2;
        // A point on the rim is transformed as well as the centre, so the distance between the two
        // carries the ring's scale. It is measured along one direction, which suits a ring scaled
        // equally both ways.
        const engine::Vec3 edge = ringGo->transform().TransformPoint(
            {ringLocal.Center().x + outer * ringLocal.width, ringLocal.Center().y, 0});
        ringCentre = {c.x, c.y};
        ringRadius = std::hypot(edge.x - c.x, edge.y - c.y);
    }
    bool Covers(const Area& a) const {
        for (const HandPart& p : hand)
            if (Overlaps(p, a)) return true;
        // The ring counts as a full disc: a number seen through its open middle is still covered.
        return Overlaps(ringCentre, ringRadius, a);
    }
};

// The glyphs of a label, as a bold sans face sets them: 0.6 em a character, 0.72 em high, centred
// in the label's height and placed in its width as the label aligns.
Area GlyphsOf(const engine::GameObject& label) {
    const engine::Text* text = label.GetComponent<engine::Text>();
    const engine::Rect r = label.rect()->WorldRect();
    // An object without a text of its own is measured by its whole rectangle, the stricter choice
    // for a finger that has to stay clear of it.
    if (!text) return AreaOf(r);
    // The estimate never exceeds the label's own width. At font size 20 a four-letter word takes
    // 0.6 * 20 * 4 = 48 by 14.4; centred in a label that starts at 100 and is 200 wide, it begins
    // at 176.
    const float width = std::min(r.width, 0.6f * text->fontSize * static_cast<float>(text->text.size()));
    const float height = 0.72f * text->fontSize;
    float x0 = r.x + (r.width - width) / 2;
    if (text->align == engine::Text::Align::Left) x0 = r.x;
    if (text->align == engine::Text::Align::Right) x0 = r.x + r.width - width;
    const float y0 = r.y + (r.height - height) / 2;
    return {x0, y0, x0 + width, y0 + height};
}

engine::GameObject& Find(engine::Runtime& rt, const std::string& path) {
    engine::GameObject* o = engine::ObjectPath::Find(rt, path);
    if (!o) ADD_FAILURE() << "no " << path;
    return *o;
}

// The finger, over the next bob (a little more than one swing), never covers `pointed`.
void ExpectClear(test::BattleFixture& f, const engine::GameObject& finger, const Area& pointed) {
    // A failed ASSERT here leaves this helper, not the test that called it, so the caller's next
    // steps still run.
    ASSERT_TRUE(finger.ActiveInHierarchy());
    for (int frame = 0; frame < 36; ++frame) {
        // The drawing is built again for each frame because the hand moves with the bob. The
        // pointed area was measured once by the caller, so what it describes has to stand still
        // for these 36 frames.
        const FingerDrawing drawing(finger);
        ASSERT_FALSE(drawing.hand.empty());
        ASSERT_FALSE(drawing.Covers(pointed)) << "at frame " << frame << " over " << pointed;
        f.Frames(1);
    }
}

// The screen area of everything `thing` draws (its meshes' bounds, as the live camera sees them).
Area OnScreen(engine::Runtime& rt, const engine::GameObject& thing) {
    const engine::Camera* camera = engine::CameraSystem::Of(rt).MainCamera();
    std::vector<engine::MeshRenderer*> meshes;
    thing.GetComponentsInChildren<engine::MeshRenderer>(meshes);
    // The area starts inside out so that the first projected corner sets all four sides. Left like
    // this it meets nothing, so a thing without meshes is reported as a failure below instead of
    // passing unnoticed.
    Area a{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::MeshRenderer* m : meshes) {
        if (!m->mesh) continue;
        const engine::Vec3 lo = m->mesh->BoundsMin(), hi = m->mesh->BoundsMax();
        // All eight corners of the mesh's bounds are projected, since a turned or foreshortened
        // box can have its extreme on any of them. The result encloses the bounds rather than the
        // exact outline, so it errs on the large side.
        for (float x : {lo.x, hi.x})
            for (float y : {lo.y, hi.y})
                for (float z : {lo.z, hi.z}) {
                    const engine::Vec3 s = camera->WorldToScreenPoint(m->transform().TransformPoint({x, y, z}));
                    a = {std::min(a.x0, s.x), std::min(a.y0, s.y), std::max(a.x1, s.x), std::max(a.y1, s.y)};
                }
    }
    if (meshes.empty()) ADD_FAILURE() << thing.Name() << " draws nothing";
    return a;
}
Area KingOnScreen(engine::Runtime& rt) { return OnScreen(rt, Find(rt, "King")); }

struct PlacedTurn : PuzzleTurn {
    game::TutorialManager& tutorial() { return *hub().GetTutorialManager(); }
    engine::GameObject& finger() { return *tutorial().tutorialView->GetFingerGo(); }
    engine::GameObject& Panel() { return *tutorial().tutorialView->messagePanel; }
    void CloseMessage() {
        if (tutorial().tutorialView->IsMessagePanelOpen()) Tap("Canvas/TutorialMessage/Window/CloseButton");
    }
    void PickUp(game::Dice* die) {
        // The die's place is read before the press, because the die leaves it once it is dragged.
        // The pointer stays down at the end: the die is in hand until the caller releases it.
        const engine::Vec2 from = At(*die);
        Press(from);
        MoveTo(from + engine::Vec2{0, 20});
        MoveTo(from + engine::Vec2{0, 40});
    }
    // The slot of the dealt cards right above or below the finger's tip.
    game::CardDiceSlot* SlotAtFinger() {
        // Only the horizontal place is compared, within 2 units, because the finger stands above
        // or below its slot and not on it. Slots that are missing or inactive are passed over, and
        // no match gives null, which callers assert against.
        const float x = finger().transform().Position().x;
        for (game::Card* card : cards().Cards())
            for (game::CardDiceSlot* s : {card->cardView->dice_1_Slot.Get(), card->cardView->dice_2_Slot.Get()})
                if (s && s->gameObject().ActiveInHierarchy() &&
                    std::abs(s->gameObject().rect()->WorldRect().Center().x - x) < 2)
                    return s;
        return nullptr;
    }
};
}  // namespace

TEST(TutorialPlacementTest, NoFingerOfTheBattleCoversTheTextOrNumberItPointsAt) {
    {
        SCOPED_TRACE("Roll");
        PlacedTurn f;
        // A new battle opens with the finger already on the roll button, so this block needs no
        // step before measuring.
        ExpectClear(f, f.finger(), GlyphsOf(Find(f.rt(), test::kPanelPath + "RollButton")));
    }
    {
        SCOPED_TRACE("a landed die, a card slot, End turn and the 5+ slot");
        PlacedTurn f;
        f.CloseMessage();
        f.DealAndRoll();
        ASSERT_TRUE(f.finger().ActiveInHierarchy());
        // The test does not assume which die is chosen: it looks for the tray die in the finger's
        // column and measures that one's icon.
        const float x = f.finger().transform().Position().x;
        game::Dice* pointed = nullptr;
        for (game::Dice* d : f.TrayDice())
            if (std::abs(PuzzleTurn::At(*d).x - x) < 2) pointed = d;
        ASSERT_NE(pointed, nullptr) << "the finger stands over a die";
        ExpectClear(f, f.finger(), AreaOf(pointed->GetDiceImageIcon()->gameObject()));

        // Taking a die in hand moves the finger from the tray to a card slot that takes this die,
        // so the slot has to be looked up after the pick-up and before the release.
        f.PickUp(f.Die(3));
        game::CardDiceSlot* slot = f.SlotAtFinger();
        ASSERT_NE(slot, nullptr);
        ExpectClear(f, f.finger(), GlyphsOf(slot->diceNumberText->gameObject()));
        f.Release(PuzzleTurn::At(*slot));
        f.Seconds(0.5);

        f.tutorial().ShowFinger(2);
        ExpectClear(f, f.finger(), GlyphsOf(Find(f.rt(), test::kPanelPath + "EndTurnButton")));
        // The 5+ finger stays away until the tutorial has been told that a card slot was filled,
        // so this call has to come before ShowFinger(4).
        f.tutorial().EnableSpecialSlot();
        f.tutorial().ShowFinger(4);
        ExpectClear(f, f.finger(), GlyphsOf(Find(f.rt(), test::kPanelPath + "SpecialSlot/Label")));
    }
    {
        SCOPED_TRACE("an exact slot");
        PlacedTurn f;
        f.CloseMessage();
        // The third card asks for exactly 5 and the roll is a 5 and a 3. The 3 can go onto the
        // first card's 2, which leaves the 5 to bring the finger to the exact slot.
        f.UseTurn({PuzzleTurn::Plain(SoldierType::Archer, 0, 2), PuzzleTurn::Plain(SoldierType::Swordsman, 1, 4),
                   [] {
                       auto exact = PuzzleTurn::Plain(SoldierType::Spearman, 2, 5);
                       exact.is_dice_1_special = true;
                       return exact;
                   }(),
                   PuzzleTurn::Plain(SoldierType::Axeman, 3, 6)},
                  {{5, 3}, {}});
        f.Deal();
        f.CloseMessage();
        f.Roll();
        // The first die taken in hand spends the general card slot lesson. Without this drop the 5
        // would bring that lesson, and its finger, instead of the one for the exact slot.
        f.DropOn(f.Die(3), f.Slot(0, 0));
        f.CloseMessage();
        f.PickUp(f.Die(5));
        game::CardDiceSlot* slot = f.SlotAtFinger();
        ASSERT_NE(slot, nullptr);
        // Special here means a slot that wants one exact number, not the 5+ slot of the panel. Its
        // number is drawn with images, so their parent is measured and not a text.
        ASSERT_TRUE(slot->IsSpecialSlot());
        ExpectClear(f, f.finger(), AreaOf(*slot->diceNumberImagesParentGo));
    }
}

TEST(TutorialPlacementTest, NoFingerOfTheMainMenuCoversTheLabelItPointsAt) {
    test::BattleFixture f;
    f.rt().LoadSceneNow("MainMenu");
    f.Frames(2);
    game::TutorialManager& tutorial =
        *engine::ObjectPath::Find(f.rt(), "TutorialManager")->GetComponent<game::TutorialManager>();
    // The order has to match the finger targets: the index picks both the label and the holder. It
    // is also the order the lessons need, as the second finger does not come before the first.
    const char* labels[] = {"Canvas/TabBar/UpgradeButton", "Canvas/TabBar/PlayButton", "Canvas/BattleButton"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(labels[i]);
        tutorial.ShowFingerMainMenu(i);
        // In the menu each target holder is itself a finger with its own hand and ring, unlike the
        // battle, where one finger moves between the targets.
        ExpectClear(f, *tutorial.fingerTargetHolders.at(static_cast<size_t>(i)).holderGo,
                    GlyphsOf(Find(f.rt(), labels[i])));
    }
}

TEST(TutorialPlacementTest, TheMessageBoxCoversNeitherTheKingNorWhatItTalksAbout) {
    {
        SCOPED_TRACE("the puzzle");
        PlacedTurn f;
        f.Seconds(1);  // the puzzle camera is live
        const Area panel = AreaOf(Find(f.rt(), "Canvas/PanelArea/PuzzlePanel"));
        const Area king = KingOnScreen(f.rt());
        for (const int lesson : {0, 6}) {
            SCOPED_TRACE(testing::Message() << "message " << lesson);
            // Message 0 is already open from the start of the battle; message 6 has to be asked
            // for, and it brings the picture.
            if (lesson == 6) f.tutorial().ShowPictureMessagePanel(6);
            ASSERT_TRUE(f.tutorial().tutorialView->IsMessagePanelOpen());
            // The picture is measured apart from the box, so a picture that reaches beyond the box
            // is caught too.
            std::vector<Area> drawn = {AreaOf(f.Panel())};
            if (engine::GameObject* picture = f.tutorial().tutorialView->messagePicture.Get();
                picture->ActiveInHierarchy())
                drawn.push_back(AreaOf(*picture));
            for (const Area& a : drawn) {
                EXPECT_FALSE(a.Meets(panel)) << a << " over the puzzle panel " << panel;
                EXPECT_FALSE(a.Meets(king)) << a << " over the King " << king;
            }
        }
    }
    {
        SCOPED_TRACE("a fight with a horse, then the checkpoint");
        PlacedTurn f;
        // The horse lesson needs a horse in the army, so the battle is loaded from a saved
        // checkpoint that holds one.
        f.SaveCheckpoint(0, false, {SoldierType::Archer, SoldierType::HorseSwordsman_Silver});
        f.LoadBattle();
        f.Seconds(2);
        f.Tap(test::kPanelPath + "RollButton");
        f.Seconds(0.6);
        f.Tap(test::kPanelPath + "EndTurnButton");
        f.Seconds(1);  // the panel down, the battle camera live
        ASSERT_TRUE(f.tutorial().tutorialView->IsMessagePanelOpen()) << "the horse lesson";
        const Area box = AreaOf(f.Panel());
        game::CavalryUnit* horse = nullptr;
        for (game::I_Soldier* s : f.hub().GetPlayerArmyManager()->GetSoldierList())
            if (auto* h = dynamic_cast<game::CavalryUnit*>(s)) horse = h;
        ASSERT_NE(horse, nullptr);
        // The King is measured again here: the battle camera shows him elsewhere than the puzzle
        // camera did.
        const Area king = KingOnScreen(f.rt());
        const std::vector<std::string> banners = {"Canvas/NewWaveBanner", "Canvas/BossWaveBanner",
                                                  "Canvas/CheckpointBanner"};
        EXPECT_FALSE(box.Meets(king)) << box;
        EXPECT_FALSE(box.Meets(OnScreen(f.rt(), horse->gameObject()))) << box << " over the horse";
        EXPECT_FALSE(box.Meets(OnScreen(f.rt(), *f.tutorial().tutorialView->worldFingerGo)))
            << box << " over its finger";
        for (const std::string& banner : banners)
            EXPECT_FALSE(box.Meets(AreaOf(Find(f.rt(), banner)))) << box << " over " << banner;
        f.tutorial().ShowCheckpointMessage();
        // The box is measured anew after the checkpoint message opens, since a message may bring
        // its own place; the King's area still holds, as the camera has not changed.
        const Area checkpoint = AreaOf(f.Panel());
        EXPECT_FALSE(checkpoint.Meets(AreaOf(Find(f.rt(), "Canvas/WavePanel")))) << "the checkpoint on the wave panel";
        EXPECT_FALSE(checkpoint.Meets(king)) << checkpoint;
        // The boss's death shows the checkpoint's banner; the boss wave's banner played out when
        // that wave began, and a fight's next banner comes with the puzzle's return, which moves
        // the message.
        EXPECT_FALSE(checkpoint.Meets(AreaOf(Find(f.rt(), "Canvas/CheckpointBanner")))) << checkpoint;
    }
}

TEST(TutorialPlacementTest, TheMainMenuMessagesLeaveTheirTabOrButtonInSight) {
    test::BattleFixture f;
    // The stored values describe a player just past the first conquest. They have to be in place
    // before the scene loads, because the menu opens its first message by itself.
    f.rt().prefs().SetInt("FirstCountryConqured", 1);
    f.rt().prefs().SetInt("CountryConqured0", 1);
    f.rt().prefs().SetInt("TargetCountry", 1);
    f.rt().prefs().SetInt("LevelIndex", 1);
    f.rt().prefs().SetFloat("MoneyAmount", 155);
    f.rt().LoadSceneNow("MainMenu");
    f.Frames(2);
    game::TutorialManager& tutorial =
        *engine::ObjectPath::Find(f.rt(), "TutorialManager")->GetComponent<game::TutorialManager>();
    engine::GameObject& box = *tutorial.tutorialView->messagePanel;
    // The text is compared as well as the place, so a box left open from the step before cannot
    // pass for the new message.
    const auto expectOpenBeside = [&](int message, const char* path) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(box.ActiveInHierarchy());
        EXPECT_EQ(tutorial.tutorialView->messageText->text, tutorial.messageData.GetMessage(message));
        EXPECT_FALSE(AreaOf(box).Meets(AreaOf(Find(f.rt(), path))));
    };
    expectOpenBeside(0, "Canvas/TabBar/UpgradeButton");
    f.Tap("Canvas/TabBar/UpgradeButton");
    // The purchase, not the opening of the tab, brings message 1, so the test goes through the
    // item's details to its buy button.
    f.Tap("Canvas/UpgradePanel/Items/Item0/OpenButton");
    f.Seconds(0.5);
    f.Tap("Canvas/UpgradePanel/Details/ItemPanel0/Window/BuyButton");
    expectOpenBeside(1, "Canvas/TabBar/PlayButton");
    f.Tap("Canvas/TabBar/PlayButton");
    f.Seconds(0.5);
    expectOpenBeside(2, "Canvas/BattleButton");
}
