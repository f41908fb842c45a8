// Image loading through our wrapper: any bytes give a bitmap within the pixel limits, or none.
#include <cstdlib>

#include "fuzz/scratch.h"
#include "platform/imaging/image_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto bitmap = orv::plat::decodeImage({data, size});
  if (!bitmap) return 0;
  const int64_t width = bitmap->width(), height = bitmap->height();
  if (width <= 0 || height <= 0 || width > orv::plat::kMaxPictureSide || height > orv::plat::kMaxPictureSide ||
      width * height > orv::plat::kMaxPicturePixels) {
    std::abort();
  }
  return 0;
}
