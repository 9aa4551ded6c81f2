// The natural size of an SVG picture, read from its root tag: any text gives a size within the
// picture limit or none.

#include "FuzzInput.h"
#include "engine/SvgSize.h"

using namespace slidefall;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SvgSize read = ReadSvgSize(fuzz::AsText(data, size));
    if (read.status == SvgSize::Status::Declared &&
        (read.width < 1 || read.height < 1 || read.width > kLargestPictureSide ||
         read.height > kLargestPictureSide)) {
        fuzz::Fail("a declared size outside the picture limit");
    }
    return 0;
}
