#pragma once
// The player's graphics quality: low, medium or high. What each level
// costs a frame is set here, in one table:
//   low     no shadows, nothing drawn past 220 m, no multisampling, the 3D
//           scene drawn at three quarters of the window's width and height
//           (the HUD at full size), pictures for textures (the minimap,
//           the mirrors) redrawn every other frame
//   medium  1024-texel shadows, nothing past 350 m, no multisampling,
//           texture pictures every other frame
//   high    2048-texel shadows, drawn out to the fog, 4x multisampling
// Fog already hides what lies past its end, so nothing beyond it is drawn
// at any level. Multisampling belongs to the window and takes effect at the
// next start; the rest at once.
#include <optional>
#include <string_view>

namespace platform {

enum class GraphicsLevel { Low = 0, Medium = 1, High = 2 };

struct GraphicsQuality {
    bool shadows = true;
    int shadowMapSize = 2048;
    float drawDistance = 0;  // metres; 0: as far as the camera and the fog reach
    int msaaSamples = 4;     // 0: off
    float renderScale = 1;   // of the window's width and height, for the 3D scene
    // Cameras drawing into a texture draw every n-th frame (staggered by
    // camera); the texture shows its last picture in between.
    int textureCameraEvery = 1;

    static GraphicsQuality of(GraphicsLevel level) {
        switch (level) {
            case GraphicsLevel::Low: return {false, 1024, 220.0f, 0, 0.75f, 2};
            case GraphicsLevel::Medium: return {true, 1024, 350.0f, 0, 1, 2};
            case GraphicsLevel::High: break;
        }
        return {true, 2048, 0.0f, 4};
    }
    static const char* name(GraphicsLevel level) {
        return level == GraphicsLevel::Low ? "LOW" : level == GraphicsLevel::Medium ? "MEDIUM" : "HIGH";
    }
    // A saved number back to a level; nothing for a number that is not one.
    static std::optional<GraphicsLevel> fromNumber(int n) {
        if (n < 0 || n > 2) return std::nullopt;
        return GraphicsLevel(n);
    }
    // What a machine sustains when the player has not chosen: a software
    // renderer (the GL renderer's name says so) gets low, the rest high.
    static GraphicsLevel defaultFor(std::string_view glRenderer) {
        for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software", "swrast"})
            if (glRenderer.find(soft) != std::string_view::npos) return GraphicsLevel::Low;
        return GraphicsLevel::High;
    }
};

}  // namespace platform
