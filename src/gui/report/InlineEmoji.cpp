#include "gui/report/InlineEmoji.h"

#include "core/app/Busy.h"
#include "core/app/Dialogs.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QMimeData>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextList>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {
// The characters an image character stands for.
constexpr int kCluster = QTextFormat::UserProperty + 1;

// Emoji are symbols, most of them beyond the first plane of characters, some made so by a
// variation selector: a cluster without any of these is text.
bool mayBeEmoji(QChar c) {
  return c.isSurrogate() || c.unicode() == 0xFE0F ||
         (c.unicode() >= 0xA9 && c.category() == QChar::Symbol_Other);
}

// The cluster laid out alone in font, as the document lays it out on the screen.
QTextLine layOut(QTextLayout& layout) {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  return line;
}

// The cluster drawn in font into a picture of size, its baseline where the text's stands in
// a line of that height, with scale times the pixels.
QPixmap drawn(const QString& cluster, const QFont& font, const QColor& pen, QSize size,
              qreal scale) {
  QTextLayout layout(cluster, font);
  const QTextLine line = layOut(layout);
  QImage image((QSizeF(size) * scale).toSize().expandedTo(QSize(1, 1)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setPen(pen);
  // The picture stands on the line's foot (see picture), the text's baseline the font's
  // descent above it.
  const qreal baseline = size.height() - QFontMetricsF(font).descent();
  layout.draw(&painter, QPointF(0, baseline - line.ascent()));
  painter.end();
  return QPixmap::fromImage(image);
}

// The pen of a cluster's parts drawn without colour: the text's colour, else the given one.
QColor penOf(const QTextCharFormat& format, const QColor& otherwise) {
  return format.foreground().style() == Qt::NoBrush ? otherwise : format.foreground().color();
}

// Puts back, in the paragraphs of the document from the one at position from on, each picture
// as the characters it stands for.
void restorePictures(QTextDocument& document, int from) {
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  for (QTextBlock block = document.findBlock(from); block.isValid(); block = block.next()) {
    if (!block.text().contains(QChar::ObjectReplacementCharacter)) continue;
    QList<QTextFragment> pictures;
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (!InlineEmoji::clusterOf(it.fragment().charFormat()).isEmpty()) pictures << it.fragment();
    // From the last to the first, so that the places before stay where they are.
    for (auto picture = pictures.crbegin(); picture != pictures.crend(); ++picture) {
      QTextCharFormat text = picture->charFormat();
      const QString cluster = InlineEmoji::clusterOf(text);
      for (const int property :
           {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
            int(QTextFormat::ImageHeight), int(QTextFormat::TextVerticalAlignment), kCluster})
        text.clearProperty(property);
      // Equal pictures side by side are one fragment.
      for (int at = picture->position() + picture->length() - 1; at >= picture->position(); --at) {
        cursor.setPosition(at);
        cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
        cursor.insertText(cluster, text);
      }
    }
  }
  cursor.endEditBlock();
}

// An empty document of the font, which is never laid out.
std::unique_ptr<QTextDocument> emptyDocument(const QFont& font) {
  auto document = std::make_unique<QTextDocument>();
  document->setUndoRedoEnabled(false);
  document->setDefaultFont(font);
  return document;
}

// The document of fragment, with each picture back as the characters it stands for.
std::unique_ptr<QTextDocument> restored(const QTextDocumentFragment& fragment, const QFont& font) {
  std::unique_ptr<QTextDocument> document = emptyDocument(font);
  QTextCursor(document.get()).insertFragment(fragment);
  restorePictures(*document, 0);
  return document;
}

// A paragraph where a long selection's copy can be parted: one of the top frame, outside any
// list, that follows another such (the character before it ends a paragraph). Copied from the
// end of the one before, the part takes it with its format, as a copy of the whole does.
bool partsCopyAt(const QTextBlock& block) {
  const QTextDocument* document = block.document();
  const QTextBlock before = block.previous();
  const auto plain = [document](const QTextBlock& b) {
    return !b.textList() && QTextCursor(b).currentFrame() == document->rootFrame();
  };
  return before.isValid() && plain(block) && plain(before) &&
         document->characterAt(block.position() - 1) == QChar::ParagraphSeparator;
}

// The document of a long selection, with each picture back as its characters, copied a few
// paragraphs at a time, the busy display stepped between; null when the run ends meanwhile.
std::unique_ptr<QTextDocument> restoredInSteps(const QTextCursor& selection, const QFont& font) {
  // Parts of about this many characters.
  constexpr int kPart = 20000;
  std::unique_ptr<QTextDocument> document = emptyDocument(font);
  QTextCursor end(document.get());
  const QTextDocument* source = selection.document();
  const int stop = selection.selectionEnd();
  QElapsedTimer since;
  since.start();
  for (int from = selection.selectionStart(); from < stop;) {
    QTextBlock next = source->findBlock(std::min(from + kPart, stop)).next();
    while (next.isValid() && next.position() <= stop && !partsCopyAt(next)) next = next.next();
    const int to = next.isValid() && next.position() <= stop ? next.position() - 1 : stop;
    QTextCursor part(const_cast<QTextDocument*>(source));
    // Within an edit block the part's cursor does not ask the source for its layout.
    part.beginEditBlock();
    part.setPosition(from);
    part.setPosition(to, QTextCursor::KeepAnchor);
    const QTextDocumentFragment fragment(part);
    part.endEditBlock();
    const int at = document->characterCount() - 1;
    end.movePosition(QTextCursor::End);
    end.insertFragment(fragment);
    restorePictures(*document, at);
    from = to;
    if (since.elapsed() < Busy::kAsideStepMs) continue;
    Busy::step(QStringLiteral("Copying ..."));
    if (Dialogs::ending()) return nullptr;
    since.restart();
  }
  return document;
}

// The cluster of each object character of the selection, in order: empty for an object that
// is no emoji's picture. Null for cells of a table, which do not follow one another.
std::optional<QStringList> clustersOf(const QTextCursor& selection) {
  if (selection.hasComplexSelection()) return std::nullopt;
  QStringList clusters;
  const int start = selection.selectionStart();
  const int end = selection.selectionEnd();
  const QTextDocument* document = selection.document();
  for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    if (!block.text().contains(QChar::ObjectReplacementCharacter)) continue;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.charFormat().objectType() == QTextFormat::NoObject) continue;
      const QString cluster = InlineEmoji::clusterOf(fragment.charFormat());
      const int last = std::min(end, fragment.position() + fragment.length());
      for (int at = std::max(start, fragment.position()); at < last; ++at) clusters << cluster;
    }
  }
  return clusters;
}

// A selection on the clipboard, as plain text and HTML, made from the fragment when asked for.
class CopiedSelection final : public QMimeData {
public:
  explicit CopiedSelection(const QTextCursor& selection)
      : m_fragment(selection.selection()), m_clusters(clustersOf(selection)),
        m_font(selection.document()->defaultFont()) {}
  // A copy made already, as UTF-8.
  CopiedSelection(const QByteArray& plain, const QByteArray& html)
      : m_made(true), m_plain(plain), m_html(html) {}
  QStringList formats() const override {
    return {QStringLiteral("text/plain"), QStringLiteral("text/html")};
  }
  bool hasFormat(const QString& type) const override { return formats().contains(type); }

protected:
  QVariant retrieveData(const QString& type, QMetaType as) const override {
    if (!hasFormat(type)) return {};
    const bool plain = type == QLatin1String("text/plain");
    if (m_made) {
      // Another program asks for bytes, which are given as they are.
      const QByteArray& made = plain ? m_plain : m_html;
      if (as.id() == QMetaType::QByteArray) return made;
      return QString::fromUtf8(made);
    }
    const QString made = plain ? plainText() : QTextDocumentFragment(restoredDocument()).toHtml();
    if (as.id() == QMetaType::QByteArray) return made.toUtf8();
    return made;
  }

private:
  // The fragment's text with each picture's object character in it as the cluster: at once
  // where the clusters are known in order, else from the document with the clusters in.
  QString plainText() const {
    const QString text = m_fragment.toPlainText();
    if (!m_clusters || text.count(QChar::ObjectReplacementCharacter) != m_clusters->size())
      return restoredDocument()->toPlainText();
    QString made;
    qsizetype from = 0;
    for (const QString& cluster : *m_clusters) {
      const qsizetype at = text.indexOf(QChar::ObjectReplacementCharacter, from);
      made += QStringView(text).sliced(from, at - from);
      made += cluster.isEmpty() ? QString(QChar::ObjectReplacementCharacter) : cluster;
      from = at + 1;
    }
    made += QStringView(text).sliced(from);
    return made;
  }
  const QTextDocument* restoredDocument() const {
    if (!m_restored) m_restored = restored(m_fragment, m_font);
    return m_restored.get();
  }
  QTextDocumentFragment m_fragment;
  std::optional<QStringList> m_clusters;
  // The font of the text that sets none.
  QFont m_font;
  mutable std::unique_ptr<QTextDocument> m_restored;
  // Of a copy made already.
  bool m_made = false;
  QByteArray m_plain;
  QByteArray m_html;
};
}  // namespace

bool InlineEmoji::mayHoldEmoji(QStringView text) {
  return std::any_of(text.begin(), text.end(), mayBeEmoji);
}

QString InlineEmoji::clusterOf(const QTextFormat& format) {
  return format.isImageFormat() ? format.stringProperty(kCluster) : QString();
}

QMimeData* InlineEmoji::copied(const QTextCursor& selection, int atOnceUpTo) {
  if (selection.selectionEnd() - selection.selectionStart() <= atOnceUpTo ||
      selection.hasComplexSelection())
    return new CopiedSelection(selection);
  const std::unique_ptr<QTextDocument> document =
      restoredInSteps(selection, selection.document()->defaultFont());
  if (!document) return new CopiedSelection(QByteArray(), QByteArray());
  QByteArray plain;
  QByteArray html;
  // The document is the copy's own: its text and HTML are made on another thread, the
  // window painted meanwhile. Its root frame, which the document makes when a cursor first
  // moves in it, is made here: an object made on another thread could not be its child.
  document->rootFrame();
  Busy::aside(QStringLiteral("Copying ..."), [&] {
    plain = document->toPlainText().toUtf8();
    html = QTextDocumentFragment(document.get()).toHtml().toUtf8();
  });
  return new CopiedSelection(plain, html);
}

bool InlineEmoji::isColourFont(const QRawFont& font) {
  const QString name = font.familyName() + QLatin1Char('/') + font.styleName();
  auto known = m_colourFonts.find(name);
  if (known == m_colourFonts.end())
    known = m_colourFonts.insert(name, !font.fontTable("CBLC").isEmpty() ||
                                           !font.fontTable("sbix").isEmpty() ||
                                           !font.fontTable("COLR").isEmpty());
  return *known;
}

const InlineEmoji::Shown& InlineEmoji::shown(QHash<QString, Shown>& ofFont, const QString& cluster,
                                             const QFont& font, const QColor& pen) {
  auto known = ofFont.find(cluster);
  if (known != ofFont.end()) return *known;
  Shown made;
  QTextLayout layout(cluster, font);
  const QTextLine line = layOut(layout);
  const QList<QGlyphRun> runs = layout.glyphRuns();
  made.pictured = std::any_of(runs.begin(), runs.end(),
                              [this](const QGlyphRun& run) { return isColourFont(run.rawFont()); });
  if (made.pictured) {
    // As wide as the cluster and as high as a line of the text, so that the lines keep their
    // heights; the picture stands on the line's foot (see picture).
    const QFontMetricsF metrics(font);
    made.width = qRound(line.naturalTextWidth());
    made.height = qRound(metrics.ascent() + metrics.descent());
    made.pictured = made.width > 0 && made.height > 0;
  }
  if (made.pictured) {
    made.name = QStringLiteral("narvex-emoji:%1").arg(++m_named);
    made.picture =
        drawn(cluster, font, pen, QSize(made.width, made.height), qGuiApp->devicePixelRatio());
  }
  return *ofFont.insert(cluster, made);
}

void InlineEmoji::picture(QTextDocument& document, const QColor& textColour, int from, int to) {
  struct Put {
    int at = 0;
    int length = 0;
    QTextImageFormat format;
  };
  QTextCursor cursor(&document);
  // Follows the changes, so that it stays where to was.
  QTextCursor stop(&document);
  stop.setPosition(to < 0 ? document.characterCount() - 1
                          : std::min(to, document.characterCount() - 1));
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  cursor.beginEditBlock();
  QSet<QString> kept;
  for (QTextBlock block = document.findBlock(from);
       block.isValid() && block.position() <= stop.position(); block = block.next()) {
    const QString text = block.text();
    if (!mayHoldEmoji(text)) continue;
    std::optional<QTextBoundaryFinder> clusters;
    QList<Put> puts;
    int done = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      const QTextCharFormat format = fragment.charFormat();
      if (format.isImageFormat() || format.objectType() != QTextFormat::NoObject) continue;
      const int start = fragment.position() - block.position();
      const int end = start + fragment.length();
      QHash<QString, Shown>* ofFont = nullptr;
      QFont font;
      QColor pen;
      QHash<QString, QTextImageFormat> images;
      for (int i = std::max(start, done); i < end; ++i) {
        if (!mayBeEmoji(text.at(i))) continue;
        if (!clusters) clusters.emplace(QTextBoundaryFinder::Grapheme, text);
        clusters->setPosition(i);
        const int first = clusters->isAtBoundary() ? i : int(clusters->toPreviousBoundary());
        clusters->setPosition(first);
        const int last = int(clusters->toNextBoundary());
        done = last;
        i = last - 1;
        // A cluster begun in the fragment before stays text.
        if (first < start || last <= first) continue;
        if (!ofFont) {
          font = format.font();
          pen = penOf(format, textColour);
          ofFont = &m_shown[font.key() + QLatin1Char('/') + pen.name(QColor::HexArgb)];
        }
        const QString cluster = text.sliced(first, last - first);
        const Shown& seen = shown(*ofFont, cluster, font, pen);
        if (!seen.pictured) continue;
        if (!kept.contains(seen.name)) {
          document.addResource(QTextDocument::ImageResource, QUrl(seen.name), seen.picture);
          kept.insert(seen.name);
        }
        // One format for the equal clusters of the fragment.
        auto image = images.find(seen.name);
        if (image == images.end()) {
          image = images.insert(seen.name, QTextCharFormat(format).toImageFormat());
          image->setObjectType(QTextFormat::ImageObject);
          image->setName(seen.name);
          image->setWidth(seen.width);
          image->setHeight(seen.height);
          // Its foot on the foot of the line, as high as the line: its baseline on the text's.
          image->setVerticalAlignment(QTextCharFormat::AlignBottom);
          image->setProperty(kCluster, cluster);
        }
        puts << Put{first, last - first, *image};
      }
    }
    // From the last to the first, so that the places before stay where they are.
    for (auto put = puts.crbegin(); put != puts.crend(); ++put) {
      cursor.setPosition(block.position() + put->at);
      cursor.setPosition(block.position() + put->at + put->length, QTextCursor::KeepAnchor);
      cursor.insertText(QString(QChar::ObjectReplacementCharacter), put->format);
    }
  }
  cursor.endEditBlock();
  document.setUndoRedoEnabled(undo);
}

void InlineEmoji::sharpen(QTextDocument& document, qreal scale) {
  QSet<QString> done;
  const QList<QTextFormat> formats = document.allFormats();
  for (const QTextFormat& format : formats) {
    const QString cluster = clusterOf(format);
    const QTextImageFormat image = format.toImageFormat();
    if (cluster.isEmpty() || done.contains(image.name())) continue;
    done.insert(image.name());
    const QSize size(qRound(image.width()), qRound(image.height()));
    document.addResource(QTextDocument::ImageResource, QUrl(image.name()),
                         drawn(cluster, image.font(), penOf(image, Qt::black), size, scale));
  }
}
