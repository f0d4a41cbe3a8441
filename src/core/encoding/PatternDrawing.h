#pragma once

#include <QList>
#include <QString>

class QPainter;

// The picture of a throughline's signpost order: the four signposts as a two-by-two grid of
// grey quadrants (1 top left, 2 top right, 3 bottom left, 4 bottom right), the act numbers in
// the quadrants of the signposts that the acts treat, and a path through them in act order.
namespace PatternDrawing {
// The acts of an order text ("2-1-4-3"), one value per part: a part's leading whole number
// (2.9 reads 2); a part that does not start with one, or whose number is not a quadrant 1 to
// 4, reads 0 (no signpost). The empty text has no acts.
QList<int> acts(const QString& order);

// Draws the order on a square area of the given width from the painter's origin.
void DrawPattern(QPainter& painter, int width, const QString& order);
}  // namespace PatternDrawing
