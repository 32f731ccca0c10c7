#pragma once
// Ground collision from tile layers: the solid shapes of every tile, merged
// into closed outlines for chain colliders, so that a body sliding along the
// ground never catches on the seam between two tiles.
#include <vector>

#include "engine/data/tiled.h"

namespace engine::tiled {

using Polygon = std::vector<Vec2>;

/// The solid shapes of a tile as counter-clockwise polygons in the tile's own
/// frame (origin bottom-left, y up, world units): rectangles and polygons as
/// they are, ellipses as 16-gons. Points, polylines and texts are not solid.
std::vector<Polygon> SolidPolygons(const Tile& tile);

/// The boundary of the union of `polygons` (any winding), as closed loops
/// with the solid on the left: outer outlines counter-clockwise, holes
/// clockwise. Shared and overlapping edges vanish, collinear points are
/// dropped, and where two solids touch at a corner only they stay separate
/// loops. Coordinates are snapped to 1/4096 of a unit; the result is the
/// same for any order of the input. Throws std::out_of_range beyond 100000
/// units from the origin.
std::vector<Polygon> MergeOutlines(const std::vector<Polygon>& polygons);

/// Every tile of `layer` whose tile has collision shapes in its tileset,
/// flipped as placed, merged by MergeOutlines, in world coordinates. Throws
/// Error when a tile lies beyond MergeOutlines' reach.
std::vector<Polygon> TileLayerOutlines(const Map& map, const TileLayer& layer);

}  // namespace engine::tiled
