// One line of a save file seen as a record: reads the record's members from the line's JSON object,
// and writes numbers and positions the way every save file stores them. A line that is not a valid
// record (not a JSON object, a member missing, of the wrong type or out of its range) is reported
// to the trace once as "save_line_skipped" with the file, the line (its 1-based number, or its
// text when the number is not known) and the reason, so the caller can skip it without losing the
// rest of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/data/NumberLimits.h"
#include "engine/math/Vec.h"
#include "engine/services/JsonRecord.h"

namespace game {

class SaveLine {
public:
    // `fileName` as the savers append it to the data directory ("/ArmyData.json").
    SaveLine(const std::string& text, std::string_view fileName, int lineNumber = 0);

    // Each read gives 0 when the member cannot be read; IsValid() then tells.
    int Int(const char* member);
    float Float(const char* member);
    // A number that must also lie in `range` ("member "healthAmount" is -5, must be more than 0 and
    // at most 100000").
    float Float(const char* member, const engine::NumberLimits& range);
    engine::Vec3 Position(const char* member);
    // True when the line is an object that has the member (for members a record may lack).
    bool Has(const char* member) const;
    // Marks the line as not a valid record, for a value its record cannot take.
    void Refuse(std::string reason) { Fail(std::move(reason)); }

    // True when the line is a JSON object and every member read so far was there with its type;
    // otherwise reports the line (the first fault found) and returns false.
    bool IsValid();

    // A single-precision number as stored: a whole value as an integer ("0", "-2"), any other by
    // its shortest decimal text ("0.1").
    static engine::json::Record FloatValue(float value);
    // A position as the nested object {"x":…,"y":…,"z":…}.
    static engine::json::Record PositionValue(engine::Vec3 position);

private:
    const engine::json::Record* Member(const engine::json::Record& object, const std::string& path,
                                       const char* name);
    float FloatIn(const engine::json::Record& object, const std::string& path, const char* name);
    void Fail(std::string reason);

    std::string text_;
    std::string fileName_;
    int lineNumber_;
    std::optional<engine::json::Record> object_;
    std::string fault_;
    bool reported_ = false;
};

}  // namespace game
