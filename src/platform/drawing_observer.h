#pragma once
// A watcher of the drawing services: after each primitive it is told what was drawn and which
// pixels that changed. Exporters turn a replay into other formats through it.
#include <cstdint>
#include <span>

enum class PrimitiveKind {
    line,        // x1,y1 to x2,y2 (end points as clamped)
    box,         // outline of left,top to right,bottom
    filled_box,  // left,top to right,bottom
    point,       // x1,y1
    ellipse,     // centre x1,y1, radii x2 (across) and y2 (down)
    flood_fill,  // seed x1,y1; the changed pixels are what it painted
    block,       // a block put over x1,y1 to x2,y2; the changed pixels are what it changed
    characters,  // text printed on the picture
    clear,       // the whole screen cleared
    image        // a screen image loaded into display memory
};

struct DrawnPrimitive {
    PrimitiveKind kind = PrimitiveKind::point;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int colour = 0;  // the pixel value drawn with (lines, boxes, points, ellipses, fills)
};

struct PixelChange {
    std::uint16_t x;
    std::uint8_t y;
    std::uint8_t value;  // the pixel's new value
};

class DrawingObserver {
  public:
    virtual ~DrawingObserver() = default;
    virtual void drawn(const DrawnPrimitive& primitive, std::span<const PixelChange> changed) = 0;
    // Whether the pixels a primitive of this kind changes are wanted, asked as it starts: one
    // whose pixels are not is told of with none, and watching it costs nothing.
    virtual bool wants_pixels(PrimitiveKind) const { return true; }
};
