// Writes the tile pictures, the animation frames and the application icon into one folder.
#include "pictures.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct TSpan {
    int First;
    int Last;
};

// The small board of the progress animation, in frame pixels.
constexpr std::array<TSpan, 3> FrameColumns{{{4, 15}, {18, 29}, {32, 43}}};
constexpr std::array<TSpan, 3> FrameRows{{{5, 16}, {19, 29}, {32, 42}}};
// Frame n + 1 leaves this cell empty; the empty cell walks a figure of eight round the centre.
constexpr std::array<int, 8> FrameEmptyCells{4, 1, 0, 3, 4, 7, 8, 5};

TRaster DrawFrame(int emptyCell) {
    TRaster frame(48, 48, Colours::White);
    frame.FillRect(2, 3, 45, 44, Colours::Black);
    frame.FillRect(3, 4, 44, 43, Colours::White);
    for (int cell = 0; cell < 9; ++cell) {
        if (cell == emptyCell)
            continue;
        const TSpan columns = FrameColumns[cell % 3];
        const TSpan rows = FrameRows[cell / 3];
        frame.FillRect(columns.First, rows.First, columns.Last, rows.Last, Colours::Blue);
    }
    return frame;
}

// Eight blue squares of 8 pixels in a 2-pixel olive frame, one pixel apart, lower right empty.
TRaster DrawIcon() {
    TRaster icon(32, 32, Colours::Olive);
    icon.FillRect(2, 2, 29, 29, Colours::White);
    for (int cell = 0; cell < 8; ++cell) {
        const int left = 3 + 9 * (cell % 3);
        const int top = 3 + 9 * (cell / 3);
        icon.FillRect(left, top, left + 7, top + 7, Colours::Blue);
    }
    return icon;
}

void Write(const fs::path& path, const TBytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

void WriteAll(const fs::path& folder) {
    for (int digit = 1; digit <= 8; ++digit)
        Write(folder / "tiles" / (std::to_string(digit) + ".bmp"), EncodeBmp24(DrawTile(digit)));
    for (int frame = 1; frame <= 8; ++frame)
        Write(folder / "ani" / ("ANI" + std::to_string(frame) + ".bmp"),
              EncodeBmp4(DrawFrame(FrameEmptyCells[frame - 1])));
    const TRaster icon = DrawIcon();
    Write(folder / "icons" / "mosaro.png", EncodePng(icon));
    Write(folder / "icons" / "mosaro.ico", EncodeIco4(icon));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mosaro_pictures FOLDER\n";
        return 2;
    }
    try {
        WriteAll(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "mosaro_pictures: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
