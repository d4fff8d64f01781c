// The corners of a figure rounded by an ellipse, in whole pixels: how many
// pixels each of the rows nearest the top and the bottom loses at both ends.
// The painter fills figures by this rule, and pictures that must match what
// it paints (an SVG of a maze) draw their corners by it too. Inline, as the
// painter asks it for every corner row it fills.
#pragma once

#include <algorithm>
#include <cmath>

struct RoundedCorner {
    // A figure `width` by `height` pixels whose corners are rounded by an
    // ellipse of ew by eh pixels, at most as big as the figure.
    RoundedCorner(int width, int height, int ew, int eh)
        : ew(std::min(ew, width)), eh(std::min(eh, height)),
          rows(this->ew < 2 || this->eh < 2 ? 0 : (this->eh + 1) / 2)
    {
    }

    // Pixels cut off each end of the row k rows from the top or the bottom:
    // a pixel stays when its centre lies on or inside the ellipse drawn
    // through the centres of the edge pixels, so a 2 by 2 corner drops just
    // the corner pixel. 0 from `rows` on.
    int Inset(int k) const
    {
        if (k >= rows)
            return 0;
        if (ew == 2 && eh == 2)
            return 1;  // the corner of every maze block at a pixel ratio of 1
        const double rx = ew / 2.0, ry = eh / 2.0, ex = rx - 0.5, ey = ry - 0.5;
        const double v = (ry - k - 0.5) / ey;
        const double cut = std::ceil(rx - 0.5 - ex * std::sqrt(std::max(0.0, 1.0 - v * v)) - 1e-9);
        return static_cast<int>(std::clamp(cut, 0.0, std::ceil(rx)));
    }

    int ew, eh;
    int rows;  // rows at the top (and the bottom) that a corner narrows
};
