#include "platform/render/DrawStep.h"

namespace platform {

bool SameWrite(const DrawStep& a, const DrawStep& b) {
    const auto rect = [](const SDL_Rect& x, const SDL_Rect& y) { return SDL_RectEquals(&x, &y); };
    // A picture is known by its serial, not its address: a later texture may get a freed one's.
    const bool samePixels =
        a.serial == b.serial && (a.kind == DrawStep::Kind::Fill || a.serial != 0);
    return a.kind == b.kind && samePixels && a.hasSource == b.hasSource &&
           (!a.hasSource || rect(a.source, b.source)) && a.target.x == b.target.x &&
           a.target.y == b.target.y && a.target.w == b.target.w && a.target.h == b.target.h &&
           a.degrees == b.degrees && a.hasPivot == b.hasPivot &&
           (!a.hasPivot || (a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y)) &&
           a.flip == b.flip && a.tint == b.tint && a.blend == b.blend && a.filter == b.filter &&
           rect(a.clip, b.clip) && rect(a.area, b.area);
}

}  // namespace platform
