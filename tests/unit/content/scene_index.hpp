#pragma once
// The committed "Game Play" scene as authored, indexed by object id: each object's JSON,
// its parent and whether it starts active. Read as data, so the checks see the scene as
// the file sets it up, before any component's set-up has switched things around.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace content_test {

inline std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::filesystem::path game_play_file() {
    return std::filesystem::path(POLICE_TEST_CONTENT_DIR) / "scenes" / "game_play.json";
}

struct SceneIndex {
    struct Entry {
        const nlohmann::json* node = nullptr;
        std::string parent;  // id of the parent object, "" for a root or a parent without id
        const nlohmann::json* parent_node = nullptr;
    };
    nlohmann::json doc;
    std::map<std::string, Entry> by_id;
    std::vector<const nlohmann::json*> all;  // every object, depth first

    explicit SceneIndex(const std::filesystem::path& file)
        : doc(nlohmann::json::parse(read_file(file))) {
        for (const nlohmann::json& o : doc.at("objects")) add(o, nullptr);
    }

    const nlohmann::json& at(const std::string& id) const {
        auto it = by_id.find(id);
        if (it == by_id.end()) throw std::out_of_range("no object with id \"" + id + "\"");
        return *it->second.node;
    }
    bool has(const std::string& id) const { return by_id.count(id) != 0; }

    // Its own active flag, as the file gives it.
    static bool active(const nlohmann::json& o) { return o.value("active", true); }

    // Whether `ancestor` is the object or lies above it.
    bool under(const std::string& id, const std::string& ancestor) const {
        for (const nlohmann::json* o = &at(id); o; o = parent_of(*o)) {
            if (o->value("id", "") == ancestor) return true;
        }
        return false;
    }
    const nlohmann::json* parent_of(const nlohmann::json& o) const {
        auto it = parents_.find(&o);
        return it == parents_.end() ? nullptr : it->second;
    }
    // Active from the start: it and every object above it.
    bool active_in_hierarchy(const nlohmann::json& o) const {
        for (const nlohmann::json* p = &o; p; p = parent_of(*p))
            if (!active(*p)) return false;
        return true;
    }

    static const nlohmann::json* component(const nlohmann::json& o, const std::string& type) {
        if (!o.contains("components")) return nullptr;
        for (const nlohmann::json& c : o["components"])
            if (c.at("type") == type) return &c;
        return nullptr;
    }
    static std::vector<const nlohmann::json*> children(const nlohmann::json& o) {
        std::vector<const nlohmann::json*> out;
        if (o.contains("children"))
            for (const nlohmann::json& c : o["children"]) out.push_back(&c);
        return out;
    }

private:
    void add(const nlohmann::json& o, const nlohmann::json* parent) {
        all.push_back(&o);
        parents_[&o] = parent;
        if (o.contains("id")) {
            by_id[o["id"].get<std::string>()] =
                Entry{&o, parent ? parent->value("id", "") : "", parent};
        }
        for (const nlohmann::json& c : children_list(o)) add(c, &o);
    }
    static const nlohmann::json& children_list(const nlohmann::json& o) {
        static const nlohmann::json none = nlohmann::json::array();
        return o.contains("children") ? o["children"] : none;
    }
    std::map<const nlohmann::json*, const nlohmann::json*> parents_;
};

}  // namespace content_test
