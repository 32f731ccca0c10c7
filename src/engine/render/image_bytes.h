#pragma once
// Still pictures that arrive as bytes (downloads): PNG only, its size read from
// the header and capped before anything is decoded.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

/// The picture in `bytes`, or nullptr (with `error` set) when it is not a PNG
/// of at most `maxSide` pixels a side.
std::shared_ptr<Texture> TextureFromPngBytes(std::string_view bytes, int maxSide, std::string* error = nullptr);

}  // namespace engine
