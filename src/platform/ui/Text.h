#pragma once
// Text: a label. TrueType glyphs (DejaVu Sans by default), a size in
// canvas units, the colour of the Graphic, one of nine alignments, line
// breaks at '\n' ("65\n KM/H" is two lines, the second starting with a
// space), optional word wrap and best fit (the largest size from
// resizeTextMinSize to resizeTextMaxSize that fits the rectangle).
//
// Scene data: {"type": "Text", "text": " 02:05", "font": "DejaVuSans-Bold",
//   "fontSize": 40, "alignment": "MiddleCenter", "color": "#FFFFFFFF",
//   "horizontalOverflow": "Wrap", "lineSpacing": 1,
//   "resizeTextForBestFit": false, "resizeTextMinSize": 10,
//   "resizeTextMaxSize": 40}
// Fonts are looked up by name in data/fonts, then in Debian's DejaVu folder.
#include <string>

#include "platform/render/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace platform {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic {
    TRUCK_COMPONENT(Text)
public:
    std::string text;
    std::string font = FontLibrary::defaultName();
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    void draw(Overlay& overlay, const UIElement& placed) override;

    // The style the label draws with at a canvas scale (best fit applied).
    TextStyle styleFor(const Rect& screenRect, float canvasScale) const;
    // The label laid out as it is drawn now: lines and glyphs in screen pixels.
    TextLayoutResult layoutNow() const;
    // The font size best fit chose last (fontSize without best fit).
    int fontSizeUsed() const;

private:
    int bestFitSize(const Rect& screenRect, float canvasScale) const;
    // Best fit measures several sizes; the answer is kept until the label changes.
    struct FitCache {
        std::string text;
        float w = -1, h = -1, scale = 0;
        int minSize = 0, maxSize = 0, size = 0;
        std::string font;
        bool wrap = false;
        float lineSpacing = 0;
    };
    mutable FitCache fit_;
};

}  // namespace platform
