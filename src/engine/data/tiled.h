#pragma once
// Levels made in the Tiled editor: JSON maps (.tmj), external JSON tilesets
// (.tsj) and JSON object templates (.tj, or .tx holding JSON), read into plain
// structs. Files are written in the format Tiled 1.8 reads and writes; newer
// spellings ("class" for an object's type) are accepted too.
//
// Units are converted here and nowhere else: one map tile is one world unit,
// world y points up and the map's bottom edge is y = 0. Every position, size,
// offset and point below is in world units; angles are degrees,
// counter-clockwise positive (Tiled's clockwise rotation changes sign).
//
// Only what a level needs is supported: orthogonal, finite maps; tile data as
// JSON arrays or uncompressed Base64. Anything else, and any malformed field,
// throws Error naming the file, the layer or object and the field.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::tiled {

/// A map, tileset or template that cannot be used. what() reads
/// "<file>: <layer/object/tile>: field '<name>': <problem>".
class Error : public std::runtime_error {
 public:
  Error(std::string file, int objectId, const std::string& message)
      : std::runtime_error(message), file(std::move(file)), objectId(objectId) {}
  /// The file at fault.
  const std::string& File() const { return file; }
  /// The id of the object at fault; 0 when the problem is not in an object.
  int ObjectId() const { return objectId; }

 private:
  std::string file;
  int objectId;
};

struct Vec2 {
  float x = 0;
  float y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Color {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};

enum class PropertyType { String, Int, Float, Bool, Color, File, Object };

/// Tiled's name of a property type ("string", "int", "float", "bool", "color",
/// "file", "object").
std::string_view PropertyTypeName(PropertyType type);
/// `s` in single quotes, as the loader's and the checker's messages name things.
std::string Quote(std::string_view s);
/// The type of a Tiled type name; nullopt for names this loader does not know.
std::optional<PropertyType> ParsePropertyType(std::string_view name);

/// A custom property. The value's alternative follows the type: String and
/// File hold a string (a file is resolved against the file that holds it),
/// Int and Object an integer (an object property holds the target's id, 0 for
/// none), Float a double, Bool a bool, Color a Color.
struct Property {
  std::string name;
  PropertyType type = PropertyType::String;
  std::variant<std::string, std::int64_t, double, bool, Color> value;
};

/// Custom properties in file order. The typed reads return `def` when the
/// property is absent and throw Error when it has another type (GetFloat also
/// takes an int).
struct Properties {
  std::vector<Property> items;

  const Property* Find(std::string_view name) const;
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  /// Adds the property, or replaces the one of the same name.
  void Set(Property property);

  std::string GetString(std::string_view name, std::string_view def = {}) const;
  std::int64_t GetInt(std::string_view name, std::int64_t def = 0) const;
  double GetFloat(std::string_view name, double def = 0) const;
  bool GetBool(std::string_view name, bool def = false) const;
  Color GetColor(std::string_view name, Color def = {}) const;
  /// The target id of an object property; 0 when absent.
  int GetObject(std::string_view name) const;
};

// The top bits of a global tile id (GID) in tile layers and tile objects.
inline constexpr std::uint32_t kFlipHorizontal = 0x80000000u;
inline constexpr std::uint32_t kFlipVertical = 0x40000000u;
inline constexpr std::uint32_t kFlipDiagonal = 0x20000000u;  ///< swaps x and y; applied before the other two
inline constexpr std::uint32_t kRotateHex120 = 0x10000000u;  ///< hexagonal maps only; masked off
inline constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

/// A tile reference with its flip bits taken apart.
struct TileRef {
  std::uint32_t gid = 0;  ///< without flip bits; 0 is no tile
  bool flipH = false;
  bool flipV = false;
  bool flipD = false;
  bool Empty() const { return gid == 0; }
  friend bool operator==(const TileRef&, const TileRef&) = default;
};

/// Splits a raw GID into the tile id and its flips; the hexagonal bit is dropped.
TileRef DecodeGid(std::uint32_t raw);

enum class Shape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

/// A placed object, in world units. `position` is Tiled's origin of the shape:
/// the top-left corner of a rectangle, ellipse or text, the bottom-left corner
/// of a tile object, the point itself, or the anchor of a polygon's points.
/// The shape turns by `rotation` about that origin. In the object's own frame
/// (y up) a rectangle spans x 0..width and y -height..0, a tile object x
/// 0..width and y 0..height.
struct Object {
  int id = 0;
  std::string name;
  std::string className;  ///< "type" in Tiled 1.8 files, "class" in newer ones
  Shape shape = Shape::Rectangle;
  Vec2 position;
  float width = 0;
  float height = 0;
  float rotation = 0;
  TileRef tile;                ///< Shape::Tile only
  std::vector<Vec2> points;    ///< polygon and polyline points relative to position; polygons counter-clockwise
  bool visible = true;         ///< with the visibility of its layer and groups
  Properties properties;       ///< the template's, overridden by the instance's
  std::string templateFile;    ///< resolved path of the template it was made from, or empty
};

/// A point of the object's own frame (relative to position, y up, unrotated)
/// in world coordinates.
Vec2 ToWorld(const Object& object, Vec2 local);
/// The world position of the middle of the object's shape (its bounding box
/// for polygons and polylines), rotation included. Prefabs are placed here.
Vec2 Center(const Object& object);

/// What every layer has. Layers inside groups are flattened: `offset` sums the
/// offsets of the layer and its groups, `visible` and `opacity` combine them.
struct Layer {
  int id = 0;
  std::string name;
  std::string path;  ///< group names and its own name joined by '/'
  Vec2 offset;
  float opacity = 1;
  bool visible = true;
  Properties properties;
};

struct TileLayer : Layer {
  int width = 0;   ///< in tiles
  int height = 0;  ///< in tiles
  std::vector<std::uint32_t> gids;  ///< raw GIDs row by row, top row first, as in Tiled

  /// The tile at column `col` and row `row` (row 0 is the top row).
  TileRef At(int col, int row) const { return DecodeGid(gids[static_cast<std::size_t>(row) * width + col]); }
};

struct ObjectLayer : Layer {
  std::vector<Object> objects;
};

/// A tile that carries data in its tileset.
struct Tile {
  int id = 0;  ///< local id within the tileset
  std::string className;
  Properties properties;
  /// Collision shapes in the tile's own frame: origin at its bottom-left
  /// corner, y up, world units.
  std::vector<Object> collision;
  std::string image;  ///< image collections only: resolved path
  int imageWidth = 0;
  int imageHeight = 0;
};

struct Tileset {
  int firstGid = 1;
  std::string name;
  std::string file;  ///< resolved path of the .tsj, or of the map that embeds it
  int tileWidth = 0;   ///< pixels
  int tileHeight = 0;  ///< pixels
  int tileCount = 0;
  int columns = 0;
  int margin = 0;
  int spacing = 0;
  Vec2 tileOffset;     ///< drawing offset of every tile
  std::string image;   ///< resolved path; empty for an image collection
  int imageWidth = 0;
  int imageHeight = 0;
  Properties properties;
  std::vector<Tile> tiles;  ///< only tiles that carry data, ascending id

  /// Local ids run from 0 to GidSpan() - 1.
  int GidSpan() const;
  /// Where tile `localId` is drawn from in `image`, in pixels from its
  /// top-left corner (x, y, width, height); the whole picture of an image
  /// collection tile.
  std::array<int, 4> ImageRect(int localId) const;
  const Tile* FindTile(int localId) const;
};

struct Map {
  std::string file;
  int width = 0;         ///< in tiles = world units
  int height = 0;        ///< in tiles = world units
  int tileWidth = 0;     ///< pixels (square tiles only)
  int tileHeight = 0;
  float pixelsPerUnit = 0;  ///< Tiled pixels in one world unit: the tile size
  std::optional<Color> backgroundColor;
  Properties properties;
  std::vector<Tileset> tilesets;         ///< ascending firstGid
  std::vector<TileLayer> tileLayers;     ///< document order, groups flattened
  std::vector<ObjectLayer> objectLayers; ///< document order, groups flattened

  const TileLayer* FindTileLayer(std::string_view name) const;
  const ObjectLayer* FindObjectLayer(std::string_view name) const;
  /// The tileset that holds `gid` (flip bits ignored); nullptr when none.
  const Tileset* FindTileset(std::uint32_t gid) const;
  /// The data of the tile `gid` refers to; nullptr when it carries none.
  const Tile* FindTile(std::uint32_t gid) const;
  /// World position of the bottom-left corner of a cell of a layer.
  Vec2 CellOrigin(const TileLayer& layer, int col, int row) const;
};

/// Reads a .tmj map with its tilesets and templates. Throws Error.
Map LoadMap(const std::filesystem::path& file);
/// Reads a .tsj tileset on its own, with `pixelsPerUnit` pixels to a world
/// unit (0: its own tile width). Throws Error.
Tileset LoadTileset(const std::filesystem::path& file, int firstGid = 1, float pixelsPerUnit = 0);

}  // namespace engine::tiled
