/*
 * Gives templates the names of the UI enumerations and the members of three small structs:
 * RectOffset, ColorBlock and Rect. It holds only macro declarations, with no state or logic of its
 * own. EngineTypes.cpp includes it so that the component properties it registers can take values
 * of these types.
 */
#pragma once
// Names of the engine's enumerations for templates ("alignment": "MiddleCenter"). Include it where a
// component has a field of one of these types.
#include "engine/template/Fields.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace qiv {

// Some names occur in more than one list, such as Overflow for both Text overflow types and
// Horizontal for FillMethod and Axis, so a name has a meaning only together with the type of its
// field.
QIV_ENUM_NAMES(Image::Type, Simple, Sliced, Tiled, Filled)
QIV_ENUM_NAMES(Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
QIV_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
               LowerLeft, LowerCenter, LowerRight)
QIV_ENUM_NAMES(FontStyle, Normal, Bold, Italic, BoldAndItalic)
QIV_ENUM_NAMES(Text::HorizontalOverflow, Wrap, Overflow)
QIV_ENUM_NAMES(Text::VerticalOverflow, Truncate, Overflow)
QIV_ENUM_NAMES(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize)
QIV_ENUM_NAMES(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)
QIV_ENUM_NAMES(Selectable::Transition, None, ColorTint)
QIV_ENUM_NAMES(InputField::ContentType, Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name,
               EmailAddress, Password, Pin)
QIV_ENUM_NAMES(InputField::LineType, SingleLine, MultiLine)
QIV_ENUM_NAMES(ScrollRect::MovementType, Unrestricted, Elastic, Clamped)
QIV_ENUM_NAMES(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
QIV_ENUM_NAMES(GridLayoutGroup::Axis, Horizontal, Vertical)
QIV_ENUM_NAMES(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)
QIV_ENUM_NAMES(ContentSizeFitter::FitMode, Unconstrained, MinSize, PreferredSize)

QIV_TEMPLATE_FIELDS(RectOffset, left, right, top, bottom)
QIV_TEMPLATE_FIELDS(ColorBlock, normalColor, highlightedColor, pressedColor, disabledColor, colorMultiplier)
QIV_TEMPLATE_FIELDS(Rect, x, y, width, height)

}  // namespace qiv
