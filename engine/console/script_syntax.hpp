#pragma once
// The written forms of the automation console: how a line splits into words, what a value
// literal looks like, and the grammar of references. Nothing here looks at the running
// game; resolving a parsed reference is the console's job.
//
// Words are separated by spaces and tabs, except inside double quotes (JSON escapes, so a
// backslash-quote does not end the string) and inside parentheses, so `(1, 0, -2.5)` and
// `@"A name"/Child` are one word each.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.hpp"

namespace engine {

// Splits one line into words. False, with a message, for an unclosed quote or parenthesis.
bool split_words(std::string_view line, std::vector<std::string>& words, std::string& error);

// A blank line or one whose first non-blank character is '#'.
bool is_skipped_line(std::string_view line);

enum class LiteralKind {
    value,        // `out` holds it
    not_literal,  // not a value literal: it may be a reference
    malformed,    // looked like a literal but is not one; `error` says why
};
// true, false, null, integers, decimals, "strings" with JSON escapes, vectors (x, y, z).
LiteralKind parse_literal(std::string_view text, Value& out, std::string& error);

struct RefStep {
    enum class Kind { name, index, component };
    Kind kind = Kind::name;
    std::string name;       // .name, or the TypeName of #TypeName
    int index = 0;          // [i]
    std::size_t start = 0;  // offset of the step in the reference text, for messages
};

struct Reference {
    enum class Root {
        name,    // a TypeName, or a prefix such as engine: decided when resolving
        let,     // $name
        object,  // @Name: the first object of that name
        path,    // @Root/Child/Leaf
        tag,     // tag:Tag
        store,   // store.int.KEY, store.float.KEY, store.string.KEY
    };
    Root root = Root::name;
    std::string name;               // root name, let name, object name, tag, or the store key
    std::vector<std::string> path;  // Root::path segments
    std::string store_kind;         // "int", "float" or "string"
    std::vector<RefStep> steps;
};

// Parses a reference; false with a message naming what is wrong where.
bool parse_reference(std::string_view text, Reference& out, std::string& error);

}  // namespace engine
