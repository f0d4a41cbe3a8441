#include "gui/report/HtmlView.h"

#include "core/pages/PageFiles.h"

#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>

#include <chrono>
#include <future>
#include <utility>
#include <vector>

// How the view is given a page: made on another thread or at hand, written to its file, read
// at once or on the next turn.

QString HtmlView::showPage(const QString& page) {
  if (page.size() >= kReadNextTurnFrom) return showPage([page] { return page; });
  dropWaiting();
  if (showsAlready(page)) return pageFile();
  const QString path = PageFiles::writeSoon(page);
  read(page, path);
  return path;
}

QString HtmlView::showPage(const std::function<QString()>& make) {
  dropWaiting();
  m_making = std::async(std::launch::async, [make] {
               Made made;
               made.page = make();
               made.cut = PageCut(made.page);
               return made;
             }).share();
  // The file is written once the page is made.
  m_toReadPath = PageFiles::writeSoon([making = m_making] { return making.get().page; });
  m_readTimer->start();
  return m_toReadPath;
}

void HtmlView::dropWaiting() {
  m_readTimer->stop();
  // A page that was being made is not shown now.
  PageFiles::remove(std::exchange(m_toReadPath, QString()));
  if (!m_making.valid()) return;
  abandoned().push_back(std::exchange(m_making, {}));
}

std::vector<std::shared_future<HtmlView::Made>>& HtmlView::abandoned() {
  static std::vector<std::shared_future<Made>> pages;
  std::erase_if(pages, [](const std::shared_future<Made>& page) {
    return page.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  return pages;
}

void HtmlView::readWhenMade() {
  if (m_making.valid() && m_making.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return;
  readWaiting();
}

void HtmlView::read(const QString& page, const QString& path, const PageCut* cut) {
  // A page put into a document that has its size is laid out whole at once. Without the
  // size it is only read; giving the size back then lays out the part in view first and
  // the rest on the next turns of the event loop, as for a document shown the first time.
  QTextDocument* shown = document();
  const QSizeF size = shown->pageSize();
  m_toTheEnd = false;
  // The height per character of the page shown so far foretells whether the new one needs
  // the scroll bar.
  if (!size.isNull() && shown->characterCount() > 1)
    m_heightPerCharacter = m_laidOutHeight / shown->characterCount();
  shown->setPageSize(QSizeF(0, 0));
  // The page in hand, which is the file's, is read with its long texts cut out.
  m_cut = cut ? *cut : PageCut(page);
  m_fillTimer->stop();
  m_filling.clear();
  const QString before = pageFile();
  if (path.isEmpty()) {
    m_pageUrl.clear();
    setHtml(m_cut.html());
    fillIn();
  } else {
    m_pageUrl = QUrl::fromLocalFile(path);
    setSource(m_pageUrl, QTextDocument::HtmlResource);
  }
  // The page shown before is shown no more.
  if (before != path) PageFiles::remove(before);
  // A page laid out at the width of the one before and then found to need the scroll bar
  // the other did not (or the reverse) is laid out once more at the new width. When the
  // foretelling says so, the bar is put in place first, which lays the page out at its width
  // right away; the bar then goes back to showing as needed.
  QScrollBar* bar = verticalScrollBar();
  if (isVisible() && verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded &&
      m_heightPerCharacter > 0) {
    const bool needed = shown->characterCount() * m_heightPerCharacter > viewport()->height();
    if (needed != bar->isVisible()) {
      setVerticalScrollBarPolicy(needed ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
      setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
  }
  if (shown->pageSize().isNull()) shown->setPageSize(size);
}

void HtmlView::doSetSource(const QUrl& name, QTextDocument::ResourceType type) {
  QTextBrowser::doSetSource(name, type);
  fillIn();
}

void HtmlView::readWaiting() {
  m_readTimer->stop();
  if (!m_making.valid()) return;
  const std::shared_future<Made> making = std::exchange(m_making, {});
  const Made& made = making.get();
  if (showsAlready(made.page)) {
    PageFiles::remove(std::exchange(m_toReadPath, QString()));
    return;
  }
  read(made.page, std::exchange(m_toReadPath, QString()), &made.cut);
}

bool HtmlView::showsAlready(const QString& page) const {
  // The page shown is dropped once the document is given other text (see contentsChanged).
  return !m_shownCut.page().isNull() && m_shownCut.page() == page;
}
