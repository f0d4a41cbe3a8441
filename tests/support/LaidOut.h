#pragma once

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// How far a shown document is laid out, read without laying out more.
namespace LaidOut {
// The paragraphs laid out from the start.
inline int paragraphs(const QTextDocument* shown) {
  int count = 0;
  for (QTextBlock block = shown->begin(); block.isValid() && block.layout()->lineCount() > 0;
       block = block.next())
    ++count;
  return count;
}

// True once the last paragraph is laid out (or hidden).
inline bool whole(const QTextDocument* shown) {
  const QTextBlock last = shown->lastBlock();
  return !last.isVisible() || last.layout()->lineCount() > 0;
}
}  // namespace LaidOut
