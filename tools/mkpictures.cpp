// Writes the tile pictures and animation frames (1x and 2x), the application icon and the
// desktop icons at every size into a source tree.
#include "pictures.h"

#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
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

// Fills the cells of a picture drawn on a grid of scale x scale pixel cells; corners inclusive.
void FillCells(TRaster& raster, int scale, int left, int top, int right, int bottom, TRgb colour) {
    raster.FillRect(left * scale, top * scale, (right + 1) * scale - 1, (bottom + 1) * scale - 1,
                    colour);
}

TRaster DrawFrame(int emptyCell, int scale) {
    TRaster frame(48 * scale, 48 * scale, Colours::White);
    FillCells(frame, scale, 2, 3, 45, 44, Colours::Black);
    FillCells(frame, scale, 3, 4, 44, 43, Colours::White);
    for (int cell = 0; cell < 9; ++cell) {
        if (cell == emptyCell)
            continue;
        const TSpan columns = FrameColumns[cell % 3];
        const TSpan rows = FrameRows[cell / 3];
        FillCells(frame, scale, columns.First, rows.First, columns.Last, rows.Last, Colours::Blue);
    }
    return frame;
}

// The icon at one size, in whole pixels: an olive frame, a white margin inside it, then three
// rows of three blue squares with gaps between them.
struct TIconLayout {
    int Size;
    int Frame;
    int Margin;
    int Cell;
    int Gap;
};

// Each size is laid out on its own pixel grid, so no size is a blurred copy of another. 32 is
// the application's own icon; below 24 the margin goes so that the squares stay large enough
// to read.
constexpr std::array<TIconLayout, 8> IconLayouts{{
    {16, 1, 0, 4, 1},
    {22, 1, 0, 6, 1},
    {24, 1, 1, 6, 1},
    {32, 2, 1, 8, 1},
    {48, 3, 1, 12, 2},
    {64, 4, 2, 16, 2},
    {128, 8, 4, 32, 4},
    {256, 16, 8, 64, 8},
}};

// Eight blue squares in an olive frame, lower right empty.
TRaster DrawIcon(const TIconLayout& layout) {
    const int size = layout.Size;
    if (2 * (layout.Frame + layout.Margin + layout.Gap) + 3 * layout.Cell != size)
        throw std::logic_error("icon layout does not add up to its size");
    TRaster icon(size, size, Colours::Olive);
    icon.FillRect(layout.Frame, layout.Frame, size - 1 - layout.Frame, size - 1 - layout.Frame,
                  Colours::White);
    const int first = layout.Frame + layout.Margin;
    const int pitch = layout.Cell + layout.Gap;
    for (int cell = 0; cell < 8; ++cell) {
        const int left = first + pitch * (cell % 3);
        const int top = first + pitch * (cell / 3);
        icon.FillRect(left, top, left + layout.Cell - 1, top + layout.Cell - 1, Colours::Blue);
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

// Qt's naming: a picture for twice the pixel density sits beside the plain one as NAME@2x.
std::string At2x(const std::string& stem) {
    return stem + "@2x.bmp";
}

void WriteAll(const fs::path& tree) {
    const fs::path resources = tree / "resources";
    for (int digit = 1; digit <= 8; ++digit) {
        const std::string stem = std::to_string(digit);
        Write(resources / "tiles" / (stem + ".bmp"), EncodeBmp24(DrawTile(digit, 1)));
        Write(resources / "tiles" / At2x(stem), EncodeBmp24(DrawTile(digit, 2)));
    }
    for (int frame = 1; frame <= 8; ++frame) {
        const std::string stem = "ANI" + std::to_string(frame);
        const int emptyCell = FrameEmptyCells[frame - 1];
        Write(resources / "ani" / (stem + ".bmp"), EncodeBmp4(DrawFrame(emptyCell, 1)));
        Write(resources / "ani" / At2x(stem), EncodeBmp4(DrawFrame(emptyCell, 2)));
    }
    for (const TIconLayout& layout : IconLayouts) {
        const TRaster icon = DrawIcon(layout);
        const std::string size = std::to_string(layout.Size);
        Write(tree / "data" / "icons" / (size + "x" + size) / "mosaro.png", EncodePng(icon));
        if (layout.Size != 32)
            continue;
        Write(resources / "icons" / "mosaro.png", EncodePng(icon));
        Write(resources / "icons" / "mosaro.ico", EncodeIco4(icon));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mosaro_pictures SOURCE_TREE\n";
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
