// How the layout works: every value is first written in its one-line form. If that fits
// between the column it starts at and `width`, it is used. Otherwise an object puts each
// member on its own line, indented two more, and lays the member's value out the same way
// starting after its key; a list of objects or long values does the same per element; a
// list of short plain values is filled into as few lines as fit. Scalars always come from
// nlohmann's own dump, so numbers print in their shortest form that reads back the same.
#include "tools/scenegen/json_layout.hpp"

#include <cstddef>

namespace scenegen {

namespace {

constexpr std::size_t kPackedElement = 28;  // longest one-line value a packed list takes

std::string spaces(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

bool packable(const Json& list) {
    if (list.empty()) return false;
    for (const Json& e : list) {
        if (e.is_object()) return false;
        if (compact_json(e).size() > kPackedElement) return false;
    }
    return true;
}

void write(const Json& value, int indent, int column, int width, std::string& out);

void write_members(const Json& object, int indent, int width, std::string& out) {
    out += "{\n";
    bool first = true;
    for (const auto& [key, member] : object.items()) {
        if (!first) out += ",\n";
        first = false;
        const std::string head = spaces(indent + 2) + Json(key).dump() + ": ";
        out += head;
        write(member, indent + 2, static_cast<int>(head.size()), width, out);
    }
    out += "\n" + spaces(indent) + "}";
}

void write_elements(const Json& list, int indent, int width, std::string& out) {
    out += "[\n";
    bool first = true;
    for (const Json& element : list) {
        if (!first) out += ",\n";
        first = false;
        out += spaces(indent + 2);
        write(element, indent + 2, indent + 2, width, out);
    }
    out += "\n" + spaces(indent) + "]";
}

void write_packed(const Json& list, int indent, int width, std::string& out) {
    out += "[\n";
    std::string line = spaces(indent + 2);
    bool line_empty = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string item = compact_json(list[i]) + (i + 1 < list.size() ? "," : "");
        if (!line_empty && static_cast<int>(line.size() + 1 + item.size()) > width) {
            out += line + "\n";
            line = spaces(indent + 2);
            line_empty = true;
        }
        if (!line_empty) line += " ";
        line += item;
        line_empty = false;
    }
    out += line + "\n" + spaces(indent) + "]";
}

void write(const Json& value, int indent, int column, int width, std::string& out) {
    const std::string one_line = compact_json(value);
    if (column + static_cast<int>(one_line.size()) + 1 <= width ||
        !(value.is_object() || value.is_array()) || value.empty()) {
        out += one_line;
    } else if (value.is_object()) {
        write_members(value, indent, width, out);
    } else if (packable(value)) {
        write_packed(value, indent, width, out);
    } else {
        write_elements(value, indent, width, out);
    }
}

}  // namespace

std::string compact_json(const Json& value) {
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string out = "{ ";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            if (!first) out += ", ";
            first = false;
            out += Json(key).dump() + ": " + compact_json(member);
        }
        return out + " }";
    }
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (i) out += ", ";
            out += compact_json(value[i]);
        }
        return out + "]";
    }
    return value.dump();
}

std::string layout_json(const Json& document, int width) {
    std::string out;
    write(document, 0, 0, width, out);
    return out + "\n";
}

}  // namespace scenegen
