// Every shipped model, family by family. A family's file builds its models from the shapes and
// the palette; the catalogue lists them in one order and writes each as content/models/NAME.glb.
#pragma once
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tools/modelgen/mesh.hpp"

namespace modelgen {

std::vector<Model> car_models();        // police and traffic cars
std::vector<Model> vehicle_models();    // bus, trucks, the wheel
std::vector<Model> bike_models();       // the biker's motorbike and its rider
std::vector<Model> heli_models();       // the helicopter and its two rotors
std::vector<Model> building_models();   // the city's block styles
std::vector<Model> city_tile_models();  // road, crossing, sidewalk, ground
std::vector<Model> people_models();     // officer, soldier, pedestrians
std::vector<Model> prop_models();       // street furniture, trees, lamp, arrow
std::vector<Model> station_models();    // police station, its gate, the garage stage

std::vector<Model> all_models();

struct Generated {
    std::string name;
    std::string bytes;  // the .glb file
};
std::vector<Generated> generate_all();

// Names listed in content/models/authored.txt, one a line ("#" starts a comment): models made
// in a 3D tool that the generator leaves alone. Throws on a name the catalogue does not know.
std::set<std::string> authored_models(const std::filesystem::path& content);

std::filesystem::path model_path(const std::filesystem::path& content, const std::string& name);

}  // namespace modelgen
