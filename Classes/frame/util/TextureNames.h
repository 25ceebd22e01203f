// The names screens let go of in the texture cache when they close. A few names came down with
// slips (a doubled ".png", or none at all); the release reads what each one meant.
#pragma once

#include <string>

namespace TextureNames {

// The image file a texture name means: a doubled ".png" counts once, and a name with no
// extension at all gets ".png".
std::string imageFile(const std::string& name);
// Drops each named texture from the cache (a sprite using one keeps it).
void release(const char* const* first, const char* const* last);

}  // namespace TextureNames
