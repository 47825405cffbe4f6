// The tile digits: bold strokes on a 32 x 32 square with outline and shadow, at any whole scale.
#include "pictures.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// Glyphs are drawn in a unit box (u right, v down) that maps onto the strokes' centre lines.
// Only +, -, *, / and sqrt are used, so every machine rounds the same way. Lengths are in pixels
// of the 32 x 32 tile; a larger tile samples the same shapes at finer points.
constexpr int Size = 32;
constexpr double HalfWidth = 2;
constexpr double BoxLeft = 8;
constexpr double BoxRight = 23;
constexpr double BoxTop = 4;
constexpr double BoxBottom = 25;
constexpr int ShadowOffset = 2;

struct TPoint {
    double U = 0;
    double V = 0;
};

enum class TCap { Butt, Square, Round };

struct TBar {
    TPoint A;
    TPoint B;
    TCap Cap = TCap::Square;
};

// A piece of an elliptic ring, swept clockwise on screen from direction From to direction To;
// equal directions sweep the whole ring. Directions are taken in the ellipse's own unit
// circle, so (1, -1) is the upper-right point at 45 degrees of the circle it stretches.
struct TArc {
    TPoint Centre;
    double Ru = 0;
    double Rv = 0;
    TPoint From;
    TPoint To;
};

struct TGlyph {
    std::vector<TBar> Bars;
    std::vector<TArc> Arcs;
};

TPoint ToPixels(TPoint p) {
    return {BoxLeft + p.U * (BoxRight - BoxLeft), BoxTop + p.V * (BoxBottom - BoxTop)};
}

double Cross(TPoint a, TPoint b) {
    return a.U * b.V - a.V * b.U;
}

bool InBar(const TBar& bar, TPoint p) {
    const TPoint a = ToPixels(bar.A);
    const TPoint b = ToPixels(bar.B);
    const TPoint d{b.U - a.U, b.V - a.V};
    const TPoint ap{p.U - a.U, p.V - a.V};
    const double length = std::sqrt(d.U * d.U + d.V * d.V);
    const double along = (ap.U * d.U + ap.V * d.V) / length;
    const double across = Cross(d, ap) / length;
    if (bar.Cap == TCap::Round) {
        const double t = along < 0 ? 0 : (along > length ? length : along);
        const double du = ap.U - d.U * t / length;
        const double dv = ap.V - d.V * t / length;
        return du * du + dv * dv <= HalfWidth * HalfWidth;
    }
    const double reach = bar.Cap == TCap::Square ? HalfWidth : 0;
    return std::abs(across) <= HalfWidth && along >= -reach && along <= length + reach;
}

bool InSweep(const TArc& arc, TPoint q) {
    const TPoint a = arc.From;
    const TPoint b = arc.To;
    if (Cross(a, b) == 0 && a.U * b.U + a.V * b.V > 0)
        return true;
    if (Cross(a, b) > 0)
        return Cross(a, q) >= 0 && Cross(q, b) >= 0;
    return !(Cross(b, q) > 0 && Cross(q, a) > 0);
}

bool InArc(const TArc& arc, TPoint p) {
    const TPoint c = ToPixels(arc.Centre);
    const double ru = arc.Ru * (BoxRight - BoxLeft);
    const double rv = arc.Rv * (BoxBottom - BoxTop);
    const double du = p.U - c.U;
    const double dv = p.V - c.V;
    const auto inside = [&](double grow) {
        const double eu = du / (ru + grow);
        const double ev = dv / (rv + grow);
        return eu * eu + ev * ev <= 1;
    };
    return inside(HalfWidth) && !inside(-HalfWidth) && InSweep(arc, {du / ru, dv / rv});
}

// The point of an arc's centre line in the direction given, for joining bars to it.
TPoint OnArc(TPoint centre, double ru, double rv, TPoint direction) {
    const double length = std::sqrt(direction.U * direction.U + direction.V * direction.V);
    return {centre.U + ru * direction.U / length, centre.V + rv * direction.V / length};
}

TGlyph One() {
    return {{{{0.6, 0}, {0.6, 1}, TCap::Butt},
             {{0.6, 0}, {0.12, 0.3}, TCap::Round},
             {{0.1, 1}, {0.9, 1}, TCap::Square}},
            {}};
}

TGlyph Two() {
    const TPoint centre{0.5, 0.27};
    const TPoint end = OnArc(centre, 0.5, 0.27, {1, 0.7});
    return {{{end, {0, 1}, TCap::Round}, {{0, 1}, {1, 1}, TCap::Square}},
            {{centre, 0.5, 0.27, {-1, -0.2}, {1, 0.7}}}};
}

TGlyph Three() {
    return {{{{0.3, 0.47}, {0.5, 0.47}, TCap::Butt}},
            {{{0.5, 0.235}, 0.47, 0.235, {-1, -0.5}, {0, 1}},
             {{0.5, 0.735}, 0.5, 0.265, {0, -1}, {-1, 0.5}}}};
}

TGlyph Four() {
    return {{{{0.75, 0}, {0.75, 1}, TCap::Square},
             {{0.75, 0}, {0, 0.7}, TCap::Round},
             {{0, 0.7}, {1, 0.7}, TCap::Square}},
            {}};
}

TGlyph Five() {
    const TPoint centre{0.5, 0.68};
    const TPoint start = OnArc(centre, 0.5, 0.32, {-1, -1});
    return {{{{start.U, 0}, {1, 0}, TCap::Square}, {{start.U, 0}, start, TCap::Square}},
            {{centre, 0.5, 0.32, {-1, -1}, {-1, 0.6}}}};
}

TGlyph Six() {
    return {{{{0, 0.5}, {0, 0.68}, TCap::Butt}},
            {{{0.5, 0.68}, 0.5, 0.32, {1, 0}, {1, 0}}, {{0.6, 0.5}, 0.6, 0.5, {-1, 0}, {0.6, -1}}}};
}

TGlyph Seven() {
    return {{{{0, 0}, {1, 0}, TCap::Square}, {{1, 0}, {0.35, 1}, TCap::Butt}}, {}};
}

TGlyph Eight() {
    return {{},
            {{{0.5, 0.24}, 0.42, 0.24, {1, 0}, {1, 0}}, {{0.5, 0.72}, 0.5, 0.28, {1, 0}, {1, 0}}}};
}

TGlyph Glyph(int digit) {
    switch (digit) {
    case 1:
        return One();
    case 2:
        return Two();
    case 3:
        return Three();
    case 4:
        return Four();
    case 5:
        return Five();
    case 6:
        return Six();
    case 7:
        return Seven();
    case 8:
        return Eight();
    default:
        throw std::invalid_argument("tile digit outside 1..8");
    }
}

// Which pixels of a square raster are set, with a test that treats the outside as unset.
class TMask {
public:
    explicit TMask(int size) : FSize(size), FBits(static_cast<std::size_t>(size) * size) {}
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < FSize && y < FSize && FBits[Index(x, y)];
    }
    void Set(int x, int y) { FBits[Index(x, y)] = true; }
    // Whether a set pixel lies within reach in any of the eight directions (a square of side
    // 2 * reach + 1 centred on (x, y)).
    bool Near(int x, int y, int reach) const {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (At(x + dx, y + dy))
                    return true;
        return false;
    }

private:
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * FSize + x; }
    int FSize;
    std::vector<bool> FBits;
};

bool Covered(const TGlyph& glyph, TPoint centre) {
    for (const TBar& bar : glyph.Bars)
        if (InBar(bar, centre))
            return true;
    for (const TArc& arc : glyph.Arcs)
        if (InArc(arc, centre))
            return true;
    return false;
}

} // namespace

TRaster DrawTile(int digit, int scale) {
    if (scale < 1)
        throw std::invalid_argument("tile scale below 1");
    const TGlyph glyph = Glyph(digit);
    const int size = Size * scale;
    TMask body(size);
    // Pixel centres in tile units; dividing by 1, 2, 4 ... is exact, so scale 1 samples
    // exactly the points it always did.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (Covered(glyph, {(x + 0.5) / scale, (y + 0.5) / scale}))
                body.Set(x, y);

    // The outline is one tile pixel wide and the shadow falls two tile pixels away, at every
    // scale, so a larger tile shows the same picture, only finer.
    TRaster tile(size, size, Colours::White);
    const int shadow = ShadowOffset * scale;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (body.At(x, y))
                tile.Set(x, y, Colours::DarkGreen);
            else if (body.Near(x, y, scale))
                tile.Set(x, y, Colours::Cyan);
            else if (body.Near(x - shadow, y - shadow, scale))
                tile.Set(x, y, Colours::Grey);
        }
    }
    return tile;
}
