/*
 * Checks the Main Character's Domain against the approach answer and keeps the signposts in
 * Globals::nx up to date. mcDomainWarning decides from plain numbers, and CheckMCDomain feeds it
 * from the window and shows the result. Signposts come by two routes: SDSaveSignpostsTL takes the
 * captions now on show, SDGetSignpostsJourneys reads them from the catalogue for the stored
 * choices.
 */
#include "core/questions/ThroughlineChecks.h"

#include "core/app/Db.h"
#include "core/app/Dialogs.h"
#include "core/app/Globals.h"
#include "core/model/Narvex.h"
#include "core/model/NarvexView.h"
#include "core/model/ThroughlineConstruction.h"

#include <QStringList>

namespace ThroughlineChecks {

std::optional<Warning> mcDomainWarning(int approach, int domainIndex) {
  if (approach != 0 && approach != 1) return std::nullopt;
  const bool external = domainIndex == 0 || domainIndex == 1;
  const bool internal = domainIndex == 2 || domainIndex == 3;
  if ((approach == 0 && external) || (approach == 1 && internal)) return std::nullopt;
  static const char* const kType[2] = {"Do'er", "Be'er"};
  static const char* const kDomains[2] = {"external domain (Situation or Activity)",
                                          "internal domain (Manipulation or Fixed Attitude)"};
  // The approach picks both texts, so the message names the domain that would fit, not the chosen
  // one: approach 0 with Domain 2 speaks of a Do'er and advises Situation or Activity.
  return Warning{
      QStringLiteral("Are you sure?"),
      QStringLiteral("You selected your Main Character to be a ") +
          QString::fromUtf8(kType[approach]) + QStringLiteral(". Therefore you should select an ") +
          QString::fromUtf8(kDomains[approach]) + QStringLiteral(" in your MC Throughline.")};
}

void CheckMCDomain(int domainIndex) {
  const NarvexView* view = NarvexView::current();
  if (!view) return;
  if (const auto warning = mcDomainWarning(view->mainCharacterAnswer(2).selected, domainIndex))
    Globals::MsgBox(warning->message, warning->explanation);
}

void SDSaveSignpostsTL(int throughline) {
  if (throughline < 0 || throughline > 3 || !Globals::nx) return;
  const NarvexView* view = NarvexView::current();
  const QStringList captions = view ? view->throughlineLevel(1).captions : QStringList();
  // throughline only picks the slot. The captions are whatever the Concern level shows at this
  // moment, so call this while it shows that throughline; without a view an empty list is stored.
  Globals::nx->Signposts[std::size_t(throughline)] = QVariant(captions);
}

void SDGetSignpostsJourneys() {
  Db* db = Globals::db.get();
  if (!Globals::nx || !db || !db->isOpen()) return;
  // Each throughline's signposts are the concerns under its chosen domain, as the
  // Throughlines page's Concern level offers them; they are read from the catalogue rather
  // than by replaying every row of the page's chooser.
  const auto failed = [](const OpResult& read) {
    if (read) return false;
    reportQueryError(read.message());
    return true;
  };
  QStringList domains;
  if (failed(ThroughlineConstruction::levelCaptions(*db, 0, {}, domains))) return;
  for (std::size_t row = 0; row < 4; ++row) {
    const Throughline& tl = Globals::nx->Q3TL[row];
    // Domain and Concern count from 1, so Domain 2 is domains.at(1), and values below 1 mean no
    // choice. A skipped row keeps the signposts it had.
    if (tl.Domain < 1 || tl.Domain > domains.size() || tl.Concern < 1) continue;
    QStringList concerns;
    // A failed read ends the whole run, but rows already handled keep their new signposts.
    if (failed(ThroughlineConstruction::levelCaptions(*db, 1, domains.at(tl.Domain - 1), concerns)))
      return;
    if (tl.Concern <= concerns.size()) Globals::nx->Signposts[row] = QVariant(concerns.mid(0, 4));
  }
}

}  // namespace ThroughlineChecks
