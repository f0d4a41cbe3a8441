#pragma once

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QString>
#include <QStringView>

class QFont;
class QMimeData;
class QRawFont;
class QTextCursor;
class QTextDocument;
class QTextFormat;

// Colour emoji kept as pictures in a shown document. The toolkit draws a colour emoji from a
// picture in its font, which it decodes anew each time it measures the emoji: laying out a
// text with many of them took several times as long as the text alone. And a PDF takes a font
// by the outlines of its glyphs, which such a font does not have. Each grapheme cluster that
// the screen draws with a colour font is therefore put into the document as one image
// character: its picture, drawn once per cluster, font and colour and kept as a resource of the
// document, is measured and printed as any image, sized and placed as the screen shows the
// cluster as text. The image's format keeps the cluster's characters, which copying gives back.
class InlineEmoji {
public:
  // Puts pictures in place of the colour emoji in the paragraphs from the one at position from
  // to the one at position to (the last when to is -1). textColour is the pen of the parts of a
  // cluster drawn without colour where the text has no colour of its own.
  void picture(QTextDocument& document, const QColor& textColour, int from = 0, int to = -1);

  // False when text holds no character an emoji may have: it then holds no emoji.
  static bool mayHoldEmoji(QStringView text);
  // The cluster an image character of the document stands for; empty for any other format.
  static QString clusterOf(const QTextFormat& format);
  // A selection of at most this many characters is copied in one call.
  static constexpr int kCopiedAtOnceUpTo = 100000;
  // The selection for the clipboard or a drag: as plain text and HTML, with each picture back
  // as its characters. Both are made when asked for, from a copy of the selection made at
  // once. A longer selection (more than atOnceUpTo characters; tests choose another bound) is
  // copied a few paragraphs at a time, in steps that the busy display shows (see
  // core/app/Busy.h), and its text and HTML are made at once, aside: the copy then takes
  // seconds, but whoever asks for it later (another program's paste) has it at once. A run
  // that ends meanwhile gets an empty copy.
  static QMimeData* copied(const QTextCursor& selection, int atOnceUpTo = kCopiedAtOnceUpTo);
  // Draws the document's pictures anew, scale times as fine as the screen's, for a device of
  // that many dots to the screen's pixel (a printer's); the colour emoji stay as sharp as the
  // rest of the print. The parts drawn without colour are black, as the printed text is.
  static void sharpen(QTextDocument& document, qreal scale);

private:
  // What the screen shows of a cluster in one font and colour.
  struct Shown {
    // Whether a colour font draws it: only then is it a picture.
    bool pictured = false;
    QString name;
    QPixmap picture;
    int width = 0;
    int height = 0;
  };
  // Of ofFont, the cluster's in font and pen.
  const Shown& shown(QHash<QString, Shown>& ofFont, const QString& cluster, const QFont& font,
                     const QColor& pen);
  bool isColourFont(const QRawFont& font);
  // By the font and colour's key, then by the cluster.
  QHash<QString, QHash<QString, Shown>> m_shown;
  // By the font's family and style: whether it draws in colour, which a font does from a table
  // of pictures (CBLC, sbix) or of coloured layers (COLR).
  QHash<QString, bool> m_colourFonts;
  int m_named = 0;
};
