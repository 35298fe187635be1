#pragma once
// What the benchmarks that run the shipped game share: where its content is, and a sink for
// the console's output.
#include <cstdlib>
#include <filesystem>
#include <streambuf>

namespace bench {

// The repository's content folder (found from this file), or POLICE_CONTENT_DIR.
inline std::filesystem::path content_dir() {
    if (const char* dir = std::getenv("POLICE_CONTENT_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path() / "content";
}

// Swallows what is written to it.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

}  // namespace bench
