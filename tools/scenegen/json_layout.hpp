#pragma once
// Writes JSON the way the hand-written scene files look: a value that fits on the rest of
// its line stays on one line, longer objects and lists open one member per line, and lists
// of short plain values (numbers, vectors, names) are packed into lines. Keys keep the
// order they were inserted in, so the same document always gives the same bytes.
#include <nlohmann/json.hpp>
#include <string>

namespace scenegen {

using Json = nlohmann::ordered_json;

// `width` is the column no line should pass unless a single value is longer than that.
std::string layout_json(const Json& document, int width = 100);

// The one-line form: {"a": 1, "b": [1, 2]} written as { "a": 1, "b": [1, 2] }.
std::string compact_json(const Json& value);

}  // namespace scenegen
