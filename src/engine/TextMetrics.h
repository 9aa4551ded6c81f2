#pragma once

namespace slidefall {

class Label;

// How much room text takes once laid out, for views that arrange themselves around it (a
// scrolling text needs to know how far it can scroll). The renderer answers, since only it lays
// text out.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // The height, in the units of the label's node, of its text wrapped to the node's width (a
    // node of no height lets it grow as tall as it needs); 0 for empty text or a missing font.
    virtual float WrappedHeight(const Label& label) = 0;
};

}  // namespace slidefall
