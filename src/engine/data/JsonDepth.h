// How deep the lists and objects of a JSON text nest, counted on the text before it is parsed.
// The JSON library parses and copies nested values recursively, so a text nested thousands of
// levels deep would exhaust the stack; readers refuse such text before parsing it.
//   if (auto at = engine::JsonNestedTooDeep(line, engine::kMaxJsonNesting)) ... refuse, *at is the offset
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The nesting our data files and scripts are allowed: they nest a few levels only.
inline constexpr int kMaxJsonNesting = 64;

// The 0-based offset at which a list or object opens more than `limit` levels deep, if one does.
// Brackets inside strings (escapes included) do not count; the text need not be valid JSON.
std::optional<std::size_t> JsonNestedTooDeep(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace engine
