#pragma once

// Text drawn inside its node's rectangle (the box), with a font size in canvas units, a colour and
// an alignment. Text wider than the box wraps at spaces; a word alone wider than the box, or lines
// taller than it, make the text smaller until it fits (to half its size). A box of no width or
// height leaves that side unbounded. Revision() changes whenever anything that shapes the text
// changes, so the renderer can keep its texture while it stays the same. Does not catch touches by
// default.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Geometry.h"
#include "engine/Graphic.h"

namespace slidefall {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Label final : public GraphicOf<Label> {
public:
    Label() : GraphicOf(false) {}
    explicit Label(std::string_view text) : GraphicOf(false), text_(text) {}

    GraphicKind Kind() const override { return GraphicKind::Label; }

    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) {
        if (text_ == text) return;
        text_.assign(text);
        ++revision_;
    }
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) {
        if (size == fontSize_) return;
        fontSize_ = size > 0 ? size : 1;
        ++revision_;
    }
    // Font resource name under assets/; empty is the game's default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string_view font) {
        if (font_ == font) return;
        font_.assign(font);
        ++revision_;
    }
    Color TextColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    HorizontalAlign HAlign() const { return hAlign_; }
    VerticalAlign VAlign() const { return vAlign_; }
    void SetAlignment(HorizontalAlign h, VerticalAlign v) {
        if (h == hAlign_ && v == vAlign_) return;
        hAlign_ = h;
        vAlign_ = v;
        ++revision_;
    }

    std::uint64_t Revision() const { return revision_; }

private:
    std::string text_;
    std::string font_;
    int fontSize_ = 40;
    Color color_{};
    HorizontalAlign hAlign_ = HorizontalAlign::Center;
    VerticalAlign vAlign_ = VerticalAlign::Middle;
    std::uint64_t revision_ = 0;
};

}  // namespace slidefall
