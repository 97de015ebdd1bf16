// Placing a country's scenery (see SceneryLayout.h).
#include "scenes/SceneryLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace scenes {
namespace {
// A small fixed sequence of numbers (splitmix64).
class Sequence {
public:
    // The seed is multiplied and shifted so that neighbouring seeds start from states far apart.
    explicit Sequence(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // In [0, 1).
    float Next() {
        // The state steps by a fixed odd amount and wraps at 64 bits; the lines below mix a copy
        // and leave the state itself alone.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the top 24 bits, which a float holds exactly: the largest result is 16777215 /
        // 16777216, so 1 is never reached by rounding.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Between(float a, float b) { return a + (b - a) * Next(); }

private:
    std::uint64_t state_;
};

// Tries at a place before a scattered prop settles for one close to another.
constexpr int kTries = 6;
}  // namespace

// The road has a near end but no far one. With a width of 4 and a margin of 0.2, a point counts as
// on it up to 2.2 either side of x = 0.
bool SceneryLayout::OnRoad(const FieldDressing::Field& field, engine::Vec2 at, float margin) {
    return field.road && at.y >= field.road->from - margin && std::abs(at.x) <= field.road->width * 0.5f + margin;
}

std::vector<PlacedProp> SceneryLayout::Place(const FieldDressing& dressing, const FieldDressing::Field& field,
                                             const FieldLanes& lanes, int countryIndex) {
    std::vector<PlacedProp> out;
    auto place = [&](const std::vector<FieldDressing::Group>& groups, bool detail, std::uint64_t salt) {
        for (std::size_t gi = 0; gi < groups.size(); ++gi) {
            const FieldDressing::Group& g = groups[gi];
            auto it = dressing.kinds.find(g.kind);
            if (it == dressing.kinds.end()) continue;
            const FieldDressing::PropKind& kind = it->second;
            // Country, salt and group index fill separate bits, so the first group of props and
            // the first group of details draw different numbers. Reordering groups changes their
            // seeds and moves their props.
            Sequence seq((static_cast<std::uint64_t>(countryIndex) << 32) ^ (salt << 24) ^ gi);
            if (!g.scattered) {
                // A jitter of 0.1 gives a shade from 0.9 up to 1.1.
                out.push_back({&kind, g.at, g.turn, g.scale, 1 + seq.Between(-1, 1) * field.jitter, detail});
                continue;
            }
            // Marks where this group starts in the list, so that distances are measured within the
            // group alone.
            const std::size_t first = out.size();
            for (int n = 0; n < g.count; ++n) {
                // Braces evaluate from left to right, which fixes the order of the draws: turn,
                // scale, shade. Changing it would change every scattered field.
                PlacedProp p{&kind,
                             {},
                             seq.Between(0, 360),
                             seq.Between(g.scaleRange.x, g.scaleRange.y),
                             1 + seq.Between(-1, 1) * field.jitter,
                             detail};
                // Of a few places tried, the one with the most room from the group's props so
                // far (details, small and many, take the first place off the road).
                bool found = false;
                float best = 0;
                for (int t = 0; t < kTries; ++t) {
                    const engine::Vec2 at{seq.Between(g.area[0], g.area[2]), seq.Between(g.area[1], g.area[3])};
                    if (detail) {
                        // A detail with no free place after six tries is left out.
                        if (OnRoad(field, at, 0.2f) || (at - lanes.King()).Length() < FieldLanes::kKingRoom) continue;
                        p.at = at;
                        found = true;
                        break;
                    }
                    // For the group's first prop nothing lowers this value, so its first try is
                    // accepted.
                    float room = 1e9f;
                    for (std::size_t k = first; k < out.size(); ++k)
                        room = std::min(room, (out[k].at - at).Length() - out[k].kind->radius * out[k].scale);
                    if (!found || room > best) {
                        best = room;
                        p.at = at;
                        found = true;
                    }
                    // Clear of its neighbours, so the search stops early: 3 from a prop of radius
                    // 1 leaves a room of 2, enough for a radius of 1.5.
                    if (room > kind.radius * p.scale) break;
                }
                if (found) out.push_back(p);
            }
        }
    };
    place(field.props, false, 1);
    place(field.details, true, 2);
    return out;
}

}  // namespace scenes
