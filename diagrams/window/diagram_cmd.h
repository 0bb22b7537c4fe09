// diagrams/window/diagram_cmd.h: the command ids of the Diagram window, its menus and status
// panes, and of the shell commands that open it.
#pragma once

#include "platform/base/types.h"

/// The command ids of the window and of the shell commands that open it.
namespace diagram_cmd {
inline constexpr UINT kShowAncestors = 32856, kShowDescendants = 32857;
inline constexpr UINT kZoomIn = 32788, kZoomOut = 32789, kViewWhole = 32825, kCentre = 32784;
inline constexpr UINT kSelectArea = 32824, kGrabber = 33028;
inline constexpr UINT kOverrideText = 32804, kClearOverride = 32807, kSetMark = 33030,
                      kClearMark = 32841, kProperties = 32802, kMarkRepeated = 32840;
inline constexpr UINT kHideTitle = 32801, kTitleOptions = 32958;
inline constexpr UINT kUnderlineOverridden = 32827, kTitle1 = 32945, kPrintSize = 32957,
                      kSaveCustom = 32949, kColours = 32791, kOptions = 32963;
inline constexpr UINT kRemoveAllMarks = 33031, kMarksByQuery = 33032, kSaveAsDefaults = 32964;
inline constexpr UINT kShowPageBoundaries = 32910, kAvoidPageBoundaries = 32956, kPageSetup = 32872,
                      kRestoreInstallation = 33046;
inline constexpr UINT kMoveUp = 32833, kMoveDown = 32834, kDelete = 32801;
inline constexpr UINT kPanePos = 59401, kPaneSize = 59400, kTreeStatusBar = 59398;
} // namespace diagram_cmd
