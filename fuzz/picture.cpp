// A downloaded picture, overlay or thumbnail, decoded as the level loader and the library
// decode them.
#include "engine/media/Texture.h"
#include "fuzz/FuzzSupport.h"

// The decoder keeps its last error text per thread, made on the first error and kept until
// the thread ends: made once here, it is no leak of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::uint8_t cutShort[] = {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1, 1, 1};
    engine::Texture::Decode(cutShort);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto texture = engine::Texture::Decode({data, size});
    if (texture) FUZZ_CHECK(texture->width() > 0 && texture->height() > 0);
    return 0;
}
