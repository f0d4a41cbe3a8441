// The web view's printed copy of the page shown, made anew from its parts, and its printing.
#include "gui/report/HtmlView.h"

#include "core/app/Busy.h"
#include "core/app/Dialogs.h"
#include "core/pages/PageDocument.h"

#include <QColor>
#include <QElapsedTimer>
#include <QPalette>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <utility>

std::unique_ptr<QTextDocument> HtmlView::printedCopy() {
  readWaiting();
  QTextDocument* shown = document();
  const QString preparing = QStringLiteral("Preparing the pages ...");
  if (m_shownCut.page().isNull()) {
    // Text the view was given otherwise, copied as it stands. Within an edit block the copy's
    // cursor leaves the shown page's layout alone.
    QTextCursor editing(shown);
    editing.beginEditBlock();
    std::unique_ptr<QTextDocument> copy(shown->clone(this));
    editing.endEditBlock();
    return copy;
  }
  // Made as the view makes what it shows, as the view's child so that it loads its images
  // through the view.
  auto copy = std::make_unique<QTextDocument>(this);
  copy->setUndoRedoEnabled(false);
  copy->setDefaultFont(shown->defaultFont());
  copy->setDefaultTextOption(shown->defaultTextOption());
  copy->setDefaultStyleSheet(shown->defaultStyleSheet());
  copy->setIndentWidth(shown->indentWidth());
  copy->setBaseUrl(shown->baseUrl());
  copy->setMetaInformation(QTextDocument::DocumentUrl,
                           shown->metaInformation(QTextDocument::DocumentUrl));
  copy->setHtml(m_shownCut.html());
  PageDocument::Filling filling;
  if (!filling.start(*copy, m_shownCut)) {
    copy->setHtml(m_shownCut.page());
    PageDocument::partLongParagraphs(*copy);
  }
  const QColor pen = palette().color(QPalette::Text);
  m_emoji.picture(*copy, pen);
  // The texts go in as the view puts them in on its later turns, a part of kPrintedPerPut
  // characters at a time, the window painted between: a text of millions of characters put in
  // at once held it still for more than a second. The paragraphs of a text put in in parts are
  // pictured once the next part has parted them for good.
  if (!filling.isDone()) {
    Busy::step(preparing);
    if (Dialogs::ending()) return {};
  }
  bool emoji = false;
  int unpictured = 0;
  QElapsedTimer since;
  since.start();
  while (!filling.isDone()) {
    if (filling.nextPut() == 0) {
      emoji = InlineEmoji::mayHoldEmoji(filling.next());
      unpictured = copy->findBlock(filling.nextAt()).position();
    }
    int from = 0;
    int to = 0;
    if (filling.putNext(from, to, kPrintedPerPut) && emoji) {
      if (filling.nextPut() == 0) {
        m_emoji.picture(*copy, pen, std::min(unpictured, from), to);
      } else {
        const int next = copy->findBlock(filling.nextAt()).position();
        if (next - 1 >= unpictured) m_emoji.picture(*copy, pen, unpictured, next - 1);
        unpictured = next;
      }
    }
    if (since.elapsed() < PagePrint::kStepMs) continue;
    Busy::step(preparing);
    if (Dialogs::ending()) return {};
    since.restart();
  }
  return copy;
}

void HtmlView::printPage(QPagedPaintDevice* device) {
  PagePrint::printPages([this] { return printedCopy(); }, device);
}

void HtmlView::setPrintDialog(PrintDialog dialog) { PagePrint::setDialog(std::move(dialog)); }

bool HtmlView::print(bool showDialog, const QString& name) {
  return PagePrint::print([this] { return printedCopy(); }, PagePrint::titleOf(*document()), this,
                          showDialog, name);
}

bool HtmlView::printToPdf(const QString& path) {
  return PagePrint::printToPdf([this] { return printedCopy(); }, PagePrint::titleOf(*document()),
                               this, path);
}
