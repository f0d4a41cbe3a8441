/*
 * Serves an act card's segmented buttons: it resets them to their placeholder state and builds the
 * question page for a pressed segment from the catalogue. It displays nothing itself; the page
 * goes back to the caller as text.
 */
#include "gui/encoding/nxBtnSPPSR.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/encoding/EncodingTexts.h"
#include "core/encoding/QuestionPage.h"

nxBtnSPPSR::nxBtnSPPSR(QWidget* parent) : SegmentedButton(parent) {}

void nxBtnSPPSR::ClearCaption() {
  static const QStringList captions{QStringLiteral("Select"), QStringLiteral("domain"),
                                    QStringLiteral("and"), QStringLiteral("concern")};
  // Both bounds are checked, so fewer segments than captions is harmless and extra segments keep
  // their text.
  for (int i = 0; i < segmentCount() && i < captions.size(); ++i)
    setSegmentCaption(i, captions.at(i));
  setSelectedIndex(-1);
  setEnabled(false);
}

QString nxBtnSPPSR::ShowPopupInfo(const QString& caption, const QString& table,
                                  const QString& actCaption, const QString& actText) {
  const QString name = EncodingTexts::signpostName(caption);
  if (!Globals::db) {
    reportQueryError(QStringLiteral("database is not open"));
    return {};
  }
  bool ok = true;
  const QString question = QuestionPage::question(*Globals::db, fldThroughline, table, name, &ok);
  if (!ok) return {};
  // The last argument is true for the signpost button alone, so renaming that widget changes its
  // page.
  return QuestionPage::page(fldThroughline, name, actCaption, actText, question,
                            objectName() == QLatin1String("sbtnSignposts"));
}
