// modelgen: writes every shipped model into content/models as NAME.glb.
//
//   cmake --build build/release --target regenerate_models
//   ./build/release/tools/modelgen/modelgen content          (the same by hand)
//   ./build/release/tools/modelgen/modelgen --check content  (writes nothing; 1 when stale)
//
// Models named in content/models/authored.txt were made in a 3D tool and are left alone.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/console/command_line.hpp"
#include "tools/modelgen/catalogue.hpp"

// Builds every model in memory, then either writes each one to disk or, with --check, compares it
// with the file already there. Since generation comes first, a bad authored list or a duplicate
// name ends the run before any model file is touched. After that, a stale or unwritable file is
// reported and the loop goes on, so one run names them all. The exit code is 2 for a missing
// content folder and 1 for any later failure.
int main(int argc, char** argv) {
    bool check = false;
    std::string content;
    const auto command_line = engine::cli::make_app(
        "modelgen", "modelgen: writes the generated models into the content folder");
    engine::cli::add_flag(*command_line, "--check", check,
                          "write nothing; exit 1 when a committed model differs from what "
                          "would be written");
    command_line->add_option("content", content, "the content folder the models go into")
        ->type_name("DIR");
    // A negative code means carry on; zero or more ends the program with that code.
    if (const int code = engine::cli::parse_or_exit(*command_line, argc, argv); code >= 0)
        return code;
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as no directory instead
    // of throwing.
    if (content.empty() || !std::filesystem::is_directory(content, ec)) {
        std::cerr << "modelgen: give the content folder, as in: modelgen content\n";
        return 2;
    }

    std::vector<modelgen::Generated> models;
    std::set<std::string> authored;
    try {
        authored = modelgen::authored_models(content);
        models = modelgen::generate_all();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    std::filesystem::create_directories(std::filesystem::path(content) / "models", ec);
    int result = 0;
    std::size_t total = 0;
    for (const modelgen::Generated& m : models) {
        if (authored.count(m.name)) continue;
        const std::filesystem::path file = modelgen::model_path(content, m.name);
        total += m.bytes.size();
        if (check) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream current;
            current << in.rdbuf();
            // A missing file leaves `in` failed and so counts as out of date. Both sides are raw
            // bytes, hence the binary mode.
            if (!in || current.str() != m.bytes) {
                std::cerr << "modelgen: " << file.string() << " is out of date\n";
                result = 1;
            }
            continue;
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << m.bytes;
        // Closing flushes what is still buffered, so a failure at that late point is also seen by
        // the test below.
        out.close();
        if (!out) {
            std::cerr << "modelgen: cannot write " << file.string() << "\n";
            result = 1;
        }
    }
    if (!check && result == 0) {
        // The subtraction is exact because authored names are unique and each is known to the
        // catalogue.
        std::cout << "modelgen: wrote " << models.size() - authored.size() << " models (" << total
                  << " bytes) under " << content << "/models\n";
    }
    return result;
}
