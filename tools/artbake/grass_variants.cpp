#include "grass_variants.h"

namespace artbake {

namespace {

const GrassVariant kVariants[] = {
    // Deep woods: dark leaves, rich soil, pines behind.
    {"forest", 0x4fae3a, 0x2c7a2a, 0x8a5a36, 0x5e3c24, 0x6e4426, 0xb08a60,
     0x3f8fd8, 0xbfe6d8, 0x6f9fb8, 0xd6ecf0, 0x3f8f4a, 0x2a6a36, 0x2f8a32, 0x1f5e26, 0x2a6a36, 0xeef8f4,
     0x7a4a2a, 0x5a3420, 0x4fae3a, 0xc89a6a, true, false, false},
    // Open downs: bright yellow-green, chalky soil, rolling hills.
    {"hills", 0x9ad84a, 0x64a83a, 0xc8945a, 0x9a6a3e, 0xb07a48, 0xe8d0a0,
     0x5cc0ff, 0xe8f8ff, 0x8fd070, 0xc8ecb0, 0xa8dc6a, 0x78b84a, 0x8ad05a, 0x5a9a3a, 0x4a9a3a, 0xffffff,
     0xb07a48, 0x8a5a33, 0x9ad84a, 0xf0d8a8, false, true, false},
    // Under the hill: mossy stone, dark rock behind, a roof of hanging points.
    {"caves", 0x6a9a5a, 0x44704a, 0x6e6472, 0x4a4252, 0x5a5262, 0x9a90a0,
     0x1e1a2a, 0x4a3e58, 0x3a3248, 0x5a4e6a, 0x4a4058, 0x342c40, 0x52485e, 0x3a3046, 0x5a7a4a, 0x6a5e7a,
     0x7a7080, 0x4a4252, 0x6a9a5a, 0x8ad0c8, false, false, true},
    // Evening: a warm sky, violet peaks, the grass in shade.
    {"dusk", 0x5aa83a, 0x356e2a, 0x8e5a3a, 0x603a28, 0x74462a, 0xc08a68,
     0x3a3a7a, 0xffa868, 0x8a6aa0, 0xf0c0c8, 0x5a7a58, 0x3e5a44, 0x3e7a38, 0x28522a, 0x2e5a34, 0xffd0c0,
     0x8a5436, 0x603a28, 0x5aa83a, 0xffb870, false, false, false},
};

}  // namespace

std::span<const GrassVariant> GrassVariants() { return kVariants; }

const GrassVariant* FindGrassVariant(const std::string& theme) {
  for (const GrassVariant& v : kVariants) {
    if (theme == v.name) return &v;
  }
  return nullptr;
}

}  // namespace artbake
