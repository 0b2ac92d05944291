#pragma once
// The interface's enumerations, with the names scene files use for them.
#include "platform/runtime/Reflect.h"

#include <array>
#include <cstdint>

namespace hp {

/// Overlay canvases cover the screen; camera canvases cover their camera's viewport and are drawn
/// right after that camera.
enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

enum class ImageType : std::uint8_t { Simple, Filled };

/// What an image draws inside its rect: the whole rect, or the ellipse inscribed in it, solid or as
/// a band along its edge. Round shapes need no texture and get a soft one-pixel edge.
enum class ImageShape : std::uint8_t { Rect, Disc, Ring };

/// Fill origins, as seen on screen. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
/// Radial90, the corner: 0 bottom left, 1 top left, 2 top right, 3 bottom right. Radial180, the
/// edge: 0 bottom, 1 left, 2 top, 3 right. Radial360, where the sweep starts: 0 bottom, 1 right,
/// 2 top, 3 left.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Which way a slider or scrollbar grows from its minimum.
enum class UiDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// The desktop stand-in axis a widget follows: Vertical is W/S or Up/Down, Horizontal A/D or
/// Left/Right.
enum class KeyControl : std::uint8_t { None, Vertical, Horizontal };

/// The keys the desktop stand-ins for touch listen to.
enum class UiKey : std::uint8_t { W, S, A, D, Up, Down, Left, Right };

template <> struct EnumNames<RenderMode> {
    static constexpr std::array names{"ScreenSpaceOverlay", "ScreenSpaceCamera"};
};
template <> struct EnumNames<ScaleMode> {
    static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"};
};
template <> struct EnumNames<ImageType> { static constexpr std::array names{"Simple", "Filled"}; };
template <> struct EnumNames<ImageShape> { static constexpr std::array names{"Rect", "Disc", "Ring"}; };
template <> struct EnumNames<FillMethod> {
    static constexpr std::array names{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
};
template <> struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
};
template <> struct EnumNames<UiDirection> {
    static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
template <> struct EnumNames<KeyControl> {
    static constexpr std::array names{"None", "Vertical", "Horizontal"};
};

} // namespace hp
