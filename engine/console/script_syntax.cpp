/*
 * Turns console text into words, values and references without touching any game state.
 * split_words leaves quotes, escapes and parentheses in the words it cuts, because parse_literal
 * and parse_reference expect to find them there. Both parsers report failure through a message
 * string, and parse_literal answers not_literal for text that may still be a reference. The
 * quoted-string reader is shared, so strings, object names, tags and store keys follow the same
 * escape rules. Nothing is kept between calls.
 */
#include "engine/console/script_syntax.hpp"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
// The cast matters: plain char may be negative for bytes above 127, and std::isalpha is undefined
// for such values.
bool is_ident_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_ident_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The result is a view into the caller's text, so it lives no longer than that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Reads the quoted string starting at text[pos] == '"'; pos ends just past the closing quote.
bool read_quoted(std::string_view text, std::size_t& pos, std::string& out, std::string& error) {
    // A backslash is stepped over together with the character after it, so an escaped quote does
    // not end the scan. That step can jump past the end: for "a\" the scan goes 1, 2, 4 and stops
    // at the size, 4, which counts as unclosed.
    std::size_t end = pos + 1;
    while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
    if (end >= text.size()) {
        error = "the string " + std::string(text.substr(pos)) + " has no closing quote";
        return false;
    }
    // The slice keeps its quotes because it is parsed as a complete JSON string. Exceptions are
    // turned off, so bad input gives a discarded value that is_string() refuses. Raw control
    // characters and invalid UTF-8 fail this way too, not just bad escapes.
    const std::string_view quoted = text.substr(pos, end + 1 - pos);
    const auto parsed = nlohmann::json::parse(quoted, nullptr, false);
    if (!parsed.is_string()) {
        error = "bad escape in the string " + std::string(quoted);
        return false;
    }
    out = parsed.get<std::string>();
    pos = end + 1;
    return true;
}

// Numbers as written: [+-]digits[.digits][e[+-]digits], at least one digit before the exponent.
bool parse_number(std::string_view text, Value& out) {
    std::size_t i = 0, digits = 0;
    bool decimal = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        decimal = true;
        ++i;
        while (i < text.size() && is_digit(text[i])) ++i, ++digits;
    }
    // Refuses a bare sign or point, while 5. and .5 both pass with one digit.
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        decimal = true;
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        // Once an e is written it needs digits, so 1e and 1e+ are refused.
        std::size_t exponent_digits = 0;
        while (i < text.size() && is_digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return false;
    }
    if (i != text.size()) return false;
    // std::from_chars accepts a leading minus but not a plus.
    if (text.front() == '+') text.remove_prefix(1);
    if (!decimal) {
        // Read into a wider type and then checked against int. 2147483648 is refused here instead
        // of turning into a decimal, while 2147483648.0 takes the decimal branch below.
        long long whole = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
        if (ec != std::errc() || end != text.data() + text.size() ||
            whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max())
            return false;
        out = Value(static_cast<int>(whole));
        return true;
    }
    // strtod needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtod follows the C locale: where the decimal point is another character it stops early,
    // and the end check refuses the number. Text such as 1e999 comes back as infinity and fails
    // the range check.
    const double number = std::strtod(copy.c_str(), &end);
    // Every decimal the game keeps is a 32-bit float; a larger one would turn into infinity.
    if (end != copy.c_str() + copy.size() ||
        !(std::fabs(number) <= std::numeric_limits<float>::max()))
        return false;
    out = Value(number);
    return true;
}

}  // namespace

// Walks the line once. Inside quotes, blanks and parentheses are plain text; outside, the count of
// open parentheses decides whether a blank ends the word. The line set a (1, "x y") gives the
// words set, a and (1, "x y"). On failure `words` holds the ones finished so far.
bool split_words(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::string word;
    bool in_word = false, quoted = false;
    int depth = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            word += c;
            // Takes the escaped character along, so a backslash-quote does not leave the quoted
            // state.
            if (c == '\\' && i + 1 < line.size()) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            }
            continue;
        }
        if (is_blank(c) && depth == 0) {
            if (in_word) words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is cleared before the next word.
            word.clear();
            in_word = false;
            continue;
        }
        in_word = true;
        word += c;
        if (c == '"') quoted = true;
        if (c == '(') ++depth;
        // A stray ')' stays in the word and leaves the depth at 0, so later blanks still split.
        if (c == ')' && depth > 0) --depth;
    }
    if (quoted) {
        error = "a string has no closing quote";
        return false;
    }
    if (depth > 0) {
        error = "a '(' is not closed";
        return false;
    }
    // The last word has no blank after it to push it.
    if (in_word) words.push_back(std::move(word));
    return true;
}

// A '#' later in the line does not make it a comment.
bool is_skipped_line(std::string_view line) {
    line = trim(line);
    return line.empty() || line.front() == '#';
}

// The first character settles the form: text that starts like a string, vector or number is either
// a value or malformed, and is not passed on as a possible reference. `out` is written on success
// alone.
LiteralKind parse_literal(std::string_view text, Value& out, std::string& error) {
    if (text.empty()) return LiteralKind::not_literal;
    // The whole text must match, so a name such as trueish falls through to not_literal.
    if (text == "true" || text == "false") {
        out = Value(text == "true");
        return LiteralKind::value;
    }
    if (text == "null") {
        out = Value();
        return LiteralKind::value;
    }
    const char first = text.front();
    if (first == '"') {
        std::size_t pos = 0;
        std::string s;
        if (!read_quoted(text, pos, s, error)) return LiteralKind::malformed;
        // Catches text glued to the closing quote, as in "a"b.
        if (pos != text.size()) {
            error = "unexpected text after the string: " + std::string(text.substr(pos));
            return LiteralKind::malformed;
        }
        out = Value(std::move(s));
        return LiteralKind::value;
    }
    if (first == '(') {
        const std::string bad =
            "a vector is written (x, y, z) with three numbers, not " + std::string(text);
        // A lone '(' fails here as well, so at least two characters remain when the parentheses
        // are cut off.
        if (text.back() != ')') {
            error = bad;
            return LiteralKind::malformed;
        }
        std::string_view inner = text.substr(1, text.size() - 2);
        float parts[3];
        for (int k = 0; k < 3; ++k) {
            const std::size_t comma = inner.find(',');
            // The first two parts need a comma after them and the third must have none. (1, 2)
            // fails at k = 1 and (1, 2, 3, 4) at k = 2.
            if ((k < 2) == (comma == std::string_view::npos)) {
                error = bad;
                return LiteralKind::malformed;
            }
            Value n;
            if (!parse_number(trim(inner.substr(0, comma)), n)) {
                error = bad;
                return LiteralKind::malformed;
            }
            // parse_number has already refused decimals beyond the float range, so the narrowing
            // cannot overflow.
            parts[k] = static_cast<float>(n.as_number());
            inner = comma == std::string_view::npos ? std::string_view() : inner.substr(comma + 1);
        }
        out = Value(glm::vec3(parts[0], parts[1], parts[2]));
        return LiteralKind::value;
    }
    if (is_digit(first) || first == '-' || first == '+' || first == '.') {
        if (parse_number(text, out)) return LiteralKind::value;
        error = std::string(text) +
                " is not a number (integers fit in 32 bits, decimals within +-3.4e38)";
        return LiteralKind::malformed;
    }
    return LiteralKind::not_literal;
}

namespace {

// A name after '.', an object name after '@' or '/', or a tag: quoted, or plain up to a
// character that starts the next part.
bool read_name(std::string_view text, std::size_t& pos, std::string& out, std::string_view stops,
               const char* what, std::string& error) {
    // A quoted name may contain the stop characters, and it may be empty; the plain form below may
    // not.
    if (pos < text.size() && text[pos] == '"') return read_quoted(text, pos, out, error);
    const std::size_t start = pos;
    while (pos < text.size() && stops.find(text[pos]) == std::string_view::npos) ++pos;
    if (pos == start) {
        error = std::string("expected ") + what + " at \"" + std::string(text.substr(start)) + "\"";
        return false;
    }
    out = std::string(text.substr(start, pos - start));
    return true;
}

bool read_identifier(std::string_view text, std::size_t& pos, std::string& out, const char* what,
                     std::string& error) {
    // A digit cannot come first: for 9a `pos` does not move, and that is what marks the failure.
    const std::size_t start = pos;
    if (pos < text.size() && is_ident_start(text[pos])) {
        while (pos < text.size() && is_ident_char(text[pos])) ++pos;
    }
    if (pos == start) {
        error = std::string("expected ") + what + " at \"" + std::string(text.substr(start)) + "\"";
        return false;
    }
    out = std::string(text.substr(start, pos - start));
    return true;
}

}  // namespace

// Picks the root from the first characters, then reads a chain of steps. @Car#Motor.speeds[2]
// gives the object root Car and the steps component Motor, name speeds and index 2, which start at
// 4, 10 and 17. On failure `out` may be partly filled.
bool parse_reference(std::string_view text, Reference& out, std::string& error) {
    out = Reference{};
    std::size_t pos = 0;
    auto fail = [&](const std::string& what) {
        error = "bad reference " + std::string(text) + ": " + what;
        return false;
    };
    // Carries the message of the small readers, which fail() then wraps with the whole reference
    // text.
    std::string part;
    if (text.empty()) return fail("it is empty");

    if (text.front() == '$') {
        ++pos;
        out.root = Reference::Root::let;
        if (!read_identifier(text, pos, out.name, "a name after '$'", part)) return fail(part);
    } else if (text.front() == '@') {
        ++pos;
        std::vector<std::string> segments;
        // Each '/' demands another name, so a trailing slash as in @Root/ is an error.
        for (;;) {
            std::string segment;
            if (!read_name(text, pos, segment, "./[#\"", "an object name", part)) return fail(part);
            segments.push_back(std::move(segment));
            if (pos < text.size() && text[pos] == '/') {
                ++pos;
                continue;
            }
            break;
        }
        // One segment goes into `name` and several into `path`, so a reader must check `root`
        // before using either.
        if (segments.size() == 1) {
            out.root = Reference::Root::object;
            out.name = std::move(segments.front());
        } else {
            out.root = Reference::Root::path;
            out.path = std::move(segments);
        }
    } else if (text.starts_with("tag:")) {
        pos = 4;
        out.root = Reference::Root::tag;
        // Unlike after '@', a '/' does not stop the name: tag:a/b is the single tag a/b.
        if (!read_name(text, pos, out.name, ".[#\"", "a tag after tag:", part)) return fail(part);
    } else {
        if (!read_identifier(text, pos, out.name,
                             "a type name, $name, @object, tag:, store. or engine.", part))
            return fail(part);
        out.root = Reference::Root::name;
        // If none of the kinds below matches, this stays an ordinary name root and the text after
        // it is read as steps.
        if (out.name == "store") {
            for (const char* kind : {"int", "float", "string"}) {
                const std::string lead = std::string(".") + kind;
                if (!text.substr(pos).starts_with(lead)) continue;
                const std::size_t after = pos + lead.size();
                if (after == text.size())
                    return fail("store." + std::string(kind) + " needs a key: store." + kind +
                                ".KEY");
                // store.integer also begins with .int; the missing '.' after the kind sends it on
                // to the general steps.
                if (text[after] != '.') continue;
                pos = after + 1;
                out.root = Reference::Root::store;
                out.store_kind = kind;
                if (pos < text.size() && text[pos] == '"') {
                    if (!read_quoted(text, pos, out.name, part)) return fail(part);
                    if (pos != text.size()) return fail("a store reference ends with its key");
                } else {
                    // The whole rest is the key, dots and brackets included: store.int.level.1 has
                    // the key level.1 and no steps.
                    out.name = std::string(text.substr(pos));
                    pos = text.size();
                }
                if (out.name.empty()) return fail("the store key is empty");
                return true;
            }
        }
    }

    // Every pass consumes at least the character that opens the step, so the loop ends.
    while (pos < text.size()) {
        RefStep step;
        step.start = pos;
        const char c = text[pos++];
        if (c == '.') {
            step.kind = RefStep::Kind::name;
            if (pos < text.size() && text[pos] == '"') {
                if (!read_quoted(text, pos, step.name, part)) return fail(part);
            } else {
                const std::size_t start = pos;
                while (pos < text.size() && is_ident_char(text[pos])) ++pos;
                if (pos == start) return fail("expected a name after '.'");
                step.name = std::string(text.substr(start, pos - start));
            }
        } else if (c == '[') {
            step.kind = RefStep::Kind::index;
            // Digits must follow at once, so a sign or a blank inside the brackets is refused.
            const std::size_t start = pos;
            while (pos < text.size() && is_digit(text[pos])) ++pos;
            if (pos == start || pos >= text.size() || text[pos] != ']')
                return fail("an index is written [i] with a whole number from 0");
            // The index is an int, so [2147483648] is reported as too large.
            auto [end, ec] = std::from_chars(text.data() + start, text.data() + pos, step.index);
            if (ec != std::errc() || end != text.data() + pos)
                return fail("the index is too large");
            ++pos;
        } else if (c == '#') {
            step.kind = RefStep::Kind::component;
            if (!read_identifier(text, pos, step.name, "a type name after '#'", part))
                return fail(part);
        } else {
            return fail(std::string("unexpected '") + c + "'");
        }
        out.steps.push_back(std::move(step));
    }
    return true;
}

}  // namespace engine
