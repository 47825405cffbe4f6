// The pattern table generator: builds the 4x4 and 5x5 boards' tables and writes them to the file
// given.
#include <chrono>
#include <cstdio>
#include <string>

#include "pattern.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mkpatterns FILE\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    const std::optional<TPatternTables> tables = TPatternTables::Build();
    std::string error;
    if (!tables || !tables->Save(argv[1], error)) {
        std::fprintf(stderr, "mkpatterns: %s\n", error.c_str());
        return 1;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("mkpatterns: %s written in %.1f s\n", argv[1], took.count());
    return 0;
}
