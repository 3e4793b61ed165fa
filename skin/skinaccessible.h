#pragma once

// The window skin as assistive technology sees it: the title-bar buttons as push buttons named
// by their role ("关闭", "最小化", "最大化" or "还原", "帮助") whose press action raises what a
// left click raises, and the frame as the window's client area without its drawn pieces (the
// window itself carries the caption as its name).
namespace skin {

// Registers the skin's accessible faces with Qt. Safe to call more than once.
void installAccessibility();

} // namespace skin
