#include "gui/controls/HtmlView.h"

#include "core/app/AppPaths.h"
#include "core/app/WebLinks.h"
#include "core/pages/PageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextFrame>

namespace {
bool isInside(const QString& path, const QString& folder) {
  const QString dir = QFileInfo(folder).canonicalFilePath();
  const QString file = QFileInfo(path).canonicalFilePath();
  return !dir.isEmpty() && !file.isEmpty() && file.startsWith(dir + QLatin1Char('/'));
}
}  // namespace

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::linkClicked);
}

QString HtmlView::showPage(const QString& page) {
  const QString path = PageFiles::write(page);
  if (path.isEmpty()) {
    m_pageUrl.clear();
    setHtml(page);
    applyBottomMargin();
    return {};
  }
  m_pageUrl = QUrl::fromLocalFile(path);
  setSource(m_pageUrl, QTextDocument::HtmlResource);
  applyBottomMargin();
  return path;
}

void HtmlView::setBottomMargin(int pixels) {
  m_bottomMargin = qMax(0, pixels);
  applyBottomMargin();
}

// Loading a page replaces the document's content and with it the root frame's format.
void HtmlView::applyBottomMargin() {
  QTextFrame* root = document()->rootFrame();
  QTextFrameFormat format = root->frameFormat();
  format.setBottomMargin(document()->documentMargin() + m_bottomMargin);
  root->setFrameFormat(format);
}

void HtmlView::printPage(QPagedPaintDevice* device) const { document()->print(device); }

QVariant HtmlView::loadResource(int type, const QUrl& name) {
  // A blocked resource answers an empty value: a null answer would let the document
  // read the file by itself.
  const QVariant blocked = QVariant(QByteArray());
  if (type == QTextDocument::HtmlResource) {
    if (m_pageUrl.isEmpty() || name.adjusted(QUrl::RemoveFragment) != m_pageUrl) return blocked;
    QFile file(m_pageUrl.toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) return blocked;
    return QString::fromUtf8(file.readAll());
  }
  if (type == QTextDocument::ImageResource) {
    // Relative image names are resolved against the page's folder; they name files of
    // the resource folder.
    QString path;
    if (name.isRelative()) {
      path = AppPaths::resourceDir() + QLatin1Char('/') + name.path();
    } else if (name.isLocalFile()) {
      path = name.toLocalFile();
      const QString pages = PageFiles::folder();
      if (!pages.isEmpty() && path.startsWith(pages + QLatin1Char('/')))
        path = AppPaths::resourceDir() + path.mid(pages.size());
    }
    if (path.isEmpty() || !isInside(path, AppPaths::resourceDir())) return blocked;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return blocked;
    return file.readAll();
  }
  return blocked;
}

void HtmlView::linkClicked(const QUrl& url) {
  if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
    scrollToAnchor(url.fragment());
    return;
  }
  WebLinks::open(url);
}
