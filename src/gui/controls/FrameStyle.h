#pragma once

#include <QProxyStyle>

// The application's style, with the frames of text areas, lists and views drawn whole at
// a fractional scaling too. The platform style draws such a frame as a line one logical
// pixel wide along the edge; at 150 % a control that starts at an odd logical pixel starts
// half way into a device pixel, and the line falls on the device pixels cut off at the
// control's edge or covered by its view: the frame shows on one side or none. Here the
// frame takes the outermost whole device pixels of the control, in the style's colour.
// The cell of a list or table that has the keyboard is framed plainly, two pixels of the
// selection's colour, where the platform style draws a faint dotted line.
class FrameStyle final : public QProxyStyle {
  Q_OBJECT
public:
  using QProxyStyle::QProxyStyle;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
