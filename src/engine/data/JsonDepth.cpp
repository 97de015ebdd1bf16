/*
 * Scans the text once, tracking depth and whether it is inside a string, and stops at the first
 * bracket beyond the limit. With a limit of 2, "[[[" returns offset 2.
 */
#include "engine/data/JsonDepth.h"

namespace engine {

std::optional<std::size_t> JsonNestedTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // An escaped character is skipped, so \" does not end the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine
