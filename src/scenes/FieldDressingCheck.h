// The checks of a country's field dressing beyond its values' own ranges (see FieldDressing.h),
// run when the battle is built and so by the start-up check and `kingsroll --check-config`:
//   - every group names a prop kind of "propKinds", and every palette role its kinds colour by is
//     in the field's palette;
//   - a detail is low enough at its largest to lie on the lanes (FieldDressing::kDetailHeight);
//   - no prop stands on the lanes (FieldLanes): a prop's reach (its kind's, times its scale) keeps
//     clear of the monsters' path, the soldiers' points, the King's spot and the horse points; a
//     scattered group's whole area does;
//   - a field holds at most kMostProps props and kMostDetails details, of at most kMostVertices
//     corners in all (what the one-off build of its meshes may cost).
// Each fault names the file and the path of the value inside it.
#pragma once

#include <string_view>

#include "engine/data/DataFaults.h"
#include "scenes/FieldDressing.h"
#include "scenes/FieldLanes.h"

namespace scenes {

class FieldDressingCheck {
public:
    static constexpr int kMostProps = 2000, kMostDetails = 4000;
    static constexpr long kMostVertices = 400000;

    static void Check(const FieldDressing& dressing, const FieldDressing::Field& field, const FieldLanes& lanes,
                      std::string_view file, engine::DataFaults& faults);
};

}  // namespace scenes
