// Rasters, colours and encoders shared by the picture generator.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct TRgb {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;
    bool operator==(const TRgb&) const = default;
};

namespace Colours {
constexpr TRgb Black{0, 0, 0};
constexpr TRgb DarkGreen{0, 128, 0};
constexpr TRgb Olive{128, 128, 0};
constexpr TRgb Grey{128, 128, 128};
constexpr TRgb Blue{0, 0, 255};
constexpr TRgb Cyan{0, 255, 255};
constexpr TRgb White{255, 255, 255};
} // namespace Colours

// The 16 colours of the VGA palette in their usual index order.
const std::array<TRgb, 16>& VgaPalette();

// A picture with (0, 0) at the top left.
class TRaster {
public:
    TRaster(int width, int height, TRgb fill);
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    TRgb At(int x, int y) const { return FPixels[Index(x, y)]; }
    void Set(int x, int y, TRgb colour) { FPixels[Index(x, y)] = colour; }
    // Corners inclusive.
    void FillRect(int left, int top, int right, int bottom, TRgb colour);

private:
    std::size_t Index(int x, int y) const;
    int FWidth;
    int FHeight;
    std::vector<TRgb> FPixels;
};

using TBytes = std::vector<std::uint8_t>;

// Tile v: the digit v on white, 32 x 32 times scale.
TRaster DrawTile(int digit, int scale);

// Bitmap file, 24 bits per pixel.
TBytes EncodeBmp24(const TRaster& raster);
// Bitmap file, 4 bits per pixel with the VGA palette.
TBytes EncodeBmp4(const TRaster& raster);
// PNG, 8-bit RGB, stored (uncompressed) deflate blocks.
TBytes EncodePng(const TRaster& raster);
// Icon file holding one 4-bit image with an all-opaque mask.
TBytes EncodeIco4(const TRaster& raster);
