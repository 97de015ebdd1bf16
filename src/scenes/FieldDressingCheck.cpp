// Checking a country's field dressing (see FieldDressingCheck.h).
#include "scenes/FieldDressingCheck.h"

#include <set>
#include <string>

#include "engine/data/FloatText.h"
#include "engine/graphics/PrimitiveMesh.h"

namespace scenes {
namespace {
// The names come in the map's sorted order, as in "Pine, Rock", to show in a fault what could have
// been written.
std::string KindNames(const FieldDressing& dressing) {
    std::string names;
    for (const auto& [name, kind] : dressing.kinds) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

// Counts the corners of one prop by asking for the very meshes its shapes use, so "segments"
// counts as well as the kind.
long Corners(const FieldDressing::PropKind& kind) {
    long n = 0;
    for (const FieldDressing::PropShape& s : kind.shapes)
        n += static_cast<long>(engine::PrimitiveMesh::Get(s.shape.kind, s.shape.segments).size());
    return n;
}
}  // namespace

// Needs kinds filled by FieldDressing::ReadKinds, which works out the radius and height used here.
// Faults are collected rather than ending the check, so one run reports on all the groups.
void FieldDressingCheck::Check(const FieldDressing& dressing, const FieldDressing::Field& field,
                               const FieldLanes& lanes, std::string_view file, engine::DataFaults& faults) {
    long props = 0, details = 0, corners = 0;
    // Shared by both lists, so a role the palette lacks is reported once per field, under the
    // first kind found using it.
    std::set<std::string> rolesReported;
    auto group = [&](const FieldDressing::Group& g, bool detail) {
        auto it = dressing.kinds.find(g.kind);
        if (it == dressing.kinds.end()) {
            faults.Add(file, g.path + ".kind",
                       "is \"" + g.kind + "\", no kind of propKinds (" + KindNames(dressing) + ")");
            // Without a kind there is nothing to measure, so the group is left out of the totals
            // as well.
            return;
        }
        const FieldDressing::PropKind& kind = it->second;
        for (const FieldDressing::PropShape& s : kind.shapes)
            if (!s.role.empty() && !field.palette.count(s.role) && rolesReported.insert(s.role).second)
                faults.Add(file, field.path + ".palette",
                           "has no colour for \"" + s.role + "\", which the prop kind " + g.kind + " is coloured by");
        (detail ? details : props) += g.scattered ? g.count : 1;
        // Added before the details return below, so that props and details both count towards the
        // corners.
        corners += Corners(kind) * (g.scattered ? g.count : 1);
        // The largest scale a scattered prop may get, so the tests hold for whichever scale is
        // picked.
        const float scale = g.scattered ? g.scaleRange.y : g.scale;
        if (detail) {
            // A kind 0.5 tall scattered at up to 1.5 reaches 0.75, over the 0.6 allowed.
            if (kind.height * scale > FieldDressing::kDetailHeight)
                faults.Add(file, g.path + ".kind",
                           "is " + g.kind + ", " + engine::FloatText(kind.height * scale) +
                               " tall at its largest: a detail lies on the lanes, so at most " +
                               engine::FloatText(FieldDressing::kDetailHeight) +
                               " (a taller kind is a prop, kept off them)");
            return;
        }
        // The radius is measured around the prop's origin, so the reach holds for any turn about
        // the up axis and "turn" needs no test.
        const float reach = kind.radius * scale;
        // A scattered group is refused if even one place in its area would touch a lane, whatever
        // spots are drawn later.
        const std::string on = g.scattered
                                   ? lanes.Blocked(FieldLanes::Area{g.area[0], g.area[1], g.area[2], g.area[3]}, reach)
                                   : lanes.Blocked(g.at, reach);
        if (!on.empty())
            faults.Add(file, g.path + (g.scattered ? ".area" : ".at"),
                       std::string(g.scattered ? "lets its " : "puts its ") + g.kind + " (reaching " +
                           engine::FloatText(reach) + " from the middle) onto " + on +
                           ": scenery must keep off the lanes");
    };
    for (const auto& g : field.props) group(g, false);
    for (const auto& g : field.details) group(g, true);
    // The totals are tested after both lists, since groups within their own caps can exceed them
    // together: six prop groups of 400 make 2400.
    if (props > kMostProps)
        faults.Add(file, field.path + ".props",
                   "places " + std::to_string(props) + " props, at most " + std::to_string(kMostProps));
    if (details > kMostDetails)
        faults.Add(file, field.path + ".details",
                   "places " + std::to_string(details) + " details, at most " + std::to_string(kMostDetails));
    // Props and details share this sum, so the fault names the field rather than either list.
    if (corners > kMostVertices)
        faults.Add(
            file, field.path,
            "makes scenery of " + std::to_string(corners) + " corners, at most " + std::to_string(kMostVertices));
}

}  // namespace scenes
