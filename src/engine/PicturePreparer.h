#pragma once

#include <string_view>

namespace slidefall {

class Image;

// Pictures a component will show later in one of its images (the next level's sky), made ready
// without holding up a frame, and let go of once they will not be shown for a while.
class PicturePreparer {
public:
    virtual ~PicturePreparer() = default;
    // Whether preparing ahead happens off the main thread; where it cannot, a picture prepared
    // ahead is made at once, so it is better prepared with the rest while loading.
    virtual bool PreparesInBackground() const = 0;
    // Readies sprite for drawing in image, placed and sized as the image is now.
    virtual void PrepareAhead(const Image& image, std::string_view sprite) = 0;
    virtual void ReleasePicture(std::string_view sprite) = 0;
};

}  // namespace slidefall
