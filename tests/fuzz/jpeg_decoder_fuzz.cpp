// libFuzzer entry for the JPEG decoder: whatever the bytes, it must stay
// inside its tables and buffers and hand back a picture of the size it says.
#include "assets/jpeg_decoder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    JpegDecodeResult result = decodeJpeg({data, size});
    const JpegPicture& picture = result.picture;
    if (result.ok() && picture.pixels.size() != size_t(picture.width) * size_t(picture.height) * 4)
        std::abort();
    return 0;
}
