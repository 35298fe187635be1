// The catalogue's order is the families' order, so a fresh generation lists the models the
// same way every time; a name given twice is a mistake caught here, not a file overwritten.
#include "tools/modelgen/catalogue.hpp"

#include <fstream>
#include <set>
#include <stdexcept>

#include "tools/modelgen/gltf_writer.hpp"

namespace modelgen {

// Gathers the models of every family into one list, turns each into .glb bytes, and reads the list
// of hand-made names. Both generate_all and authored_models call all_models, so each builds all
// the geometry afresh and stops on a duplicate name. The names in that list are also what
// authored.txt is checked against.
std::vector<Model> all_models() {
    std::vector<Model> all;
    for (auto family : {car_models, vehicle_models, bike_models, heli_models, building_models,
                        city_tile_models, people_models, prop_models, station_models}) {
        for (Model& m : family()) all.push_back(std::move(m));
    }
    std::set<std::string> names;
    for (const Model& m : all) {
        if (!names.insert(m.name).second)
            throw std::logic_error("modelgen: two models named " + m.name);
    }
    return all;
}

std::vector<Generated> generate_all() {
    std::vector<Generated> out;
    for (const Model& m : all_models()) out.push_back({m.name, write_glb(m)});
    return out;
}

std::set<std::string> authored_models(const std::filesystem::path& content) {
    std::set<std::string> known;
    for (const Model& m : all_models()) known.insert(m.name);
    std::set<std::string> out;
    // If the file cannot be opened, the first getline fails and the result is an empty set, so
    // nothing counts as hand-made.
    std::ifstream in(content / "models" / "authored.txt");
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        // For "  lamp \r" first is 2 and the last kept character is 5, giving length 4, "lamp".
        const std::string name = line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
        if (!known.count(name)) {
            throw std::runtime_error("modelgen: authored.txt:" + std::to_string(number) +
                                     ": no model is named " + name);
        }
        out.insert(name);
    }
    return out;
}

std::filesystem::path model_path(const std::filesystem::path& content, const std::string& name) {
    return content / "models" / (name + ".glb");
}

}  // namespace modelgen
