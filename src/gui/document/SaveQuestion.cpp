#include "gui/document/SaveQuestion.h"

#include "gui/document/PendingSave.h"
#include "gui/text/TextAreas.h"

#include "core/app/Dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMessageBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

namespace {
// The saves a question stands for: a settle within it (a page shown for the question loads)
// leaves them to that one.
QList<const PendingSave*> g_asked;

const QString kNotSaved = QStringLiteral("What you typed has not been saved.");
const QString kFullWhatToDo = QStringLiteral(
    "The disk that holds the database is full: free some space on it (delete or move files "
    "you no longer need), then try again.");
const QString kTryAgain = QStringLiteral("Try Again saves it once the database takes it.");
const QString kCopy = QStringLiteral(
    "Copy puts it on the clipboard, so that you can paste it elsewhere while this question "
    "stands.");
const QString kDiscard = QStringLiteral("Discard leaves it unsaved.");
const QString kFailedAgain = QStringLiteral("Tried again: it could not be saved this time either.");
const QString kCopied = QStringLiteral("What you typed is on the clipboard now.");
// Between the parts of a page's name, from the window's tabs inwards.
const QString kPageStep = QStringLiteral(" \u25B8 ");

// The tabs that lead to the control, outermost first: each tab panel with the index of the
// page that holds the control.
QList<std::pair<QTabWidget*, int>> tabsTo(const QWidget* control) {
  QList<std::pair<QTabWidget*, int>> tabs;
  for (const QWidget* w = control; w; w = w->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
    auto* panel = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    const int index = panel ? panel->indexOf(const_cast<QWidget*>(w)) : -1;
    if (index >= 0) tabs.prepend({panel, index});
  }
  return tabs;
}

// The tab panels within the widget that no other tab panel within it holds.
void outermostTabs(QWidget* within, QList<QTabWidget*>& panels) {
  for (QObject* child : within->children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget) continue;
    if (auto* panel = qobject_cast<QTabWidget*>(widget))
      panels << panel;
    else
      outermostTabs(widget, panels);
  }
}

// The widgets that show parts of a page no tab leads to, and how.
QList<std::pair<QPointer<QWidget>, SaveQuestion::ShowParts>>& partShowers() {
  static QList<std::pair<QPointer<QWidget>, SaveQuestion::ShowParts>> showers;
  return showers;
}

// The control of that name within the widget: the one the name was given to, else a box of
// that title.
QWidget* fieldNamed(QWidget* within, const QString& field) {
  QWidget* box = nullptr;
  for (QWidget* w : within->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(within)) continue;
    if (w->accessibleName() == field) return w;
    if (auto* group = qobject_cast<QGroupBox*>(w); group && !box && group->title() == field)
      box = group;
  }
  return box;
}

// Brings the place named to the front: the tabs of its name, from the window's inwards (the
// field "Notes" on Characters, Protagonist, Motivation (Need); the page Characters,
// Protagonist), and the parts that no tab leads to as the widgets that hold them show them (the
// throughline on Encoding, with its act); then the field, scrolled into view in the pages that
// scroll it. What puts back what showed before goes into putBack, the last first.
void showPlaceNamed(const QString& place, QList<std::function<void()>>& putBack) {
  QString path = place;
  QString field;
  if (const qsizetype on = place.indexOf(QStringLiteral("\u201D on ")); on >= 0) {
    path = place.mid(on + 5);
    // The name in quotes: what stands before it says what waits there ("Add! … in “…”").
    const QString named = place.left(on);
    field = named.mid(named.lastIndexOf(QChar(0x201C)) + 1);
  } else if (place.startsWith(QChar(0x201C)) && place.endsWith(QChar(0x201D))) {
    path.clear();
    field = place.mid(1, place.size() - 2);
  }
  const QStringList parts = path.isEmpty() ? QStringList() : path.split(kPageStep);
  QWidgetList scopes = QApplication::topLevelWidgets();
  for (qsizetype at = 0; at < parts.size(); ++at) {
    const QString& part = parts.at(at);
    bool shown = false;
    for (QWidget* scope : std::as_const(scopes)) {
      QList<QTabWidget*> panels;
      outermostTabs(scope, panels);
      QTabWidget* found = nullptr;
      int index = -1;
      for (QTabWidget* panel : std::as_const(panels)) {
        for (int i = 0; i < panel->count() && !found; ++i)
          if (panel->tabText(i).remove(QLatin1Char('&')) == part) {
            found = panel;
            index = i;
          }
        if (found) break;
      }
      if (!found) continue;
      if (const int before = found->currentIndex(); before != index) {
        putBack.prepend([panel = QPointer<QTabWidget>(found), before] {
          if (panel) panel->setCurrentIndex(before);
        });
        found->setCurrentIndex(index);
      }
      scopes = {found->widget(index)};
      shown = true;
      break;
    }
    if (shown) continue;
    // No tab: a widget within shows it, and maybe the parts after it.
    for (const auto& [holder, show] : std::as_const(partShowers())) {
      if (!holder || std::none_of(scopes.begin(), scopes.end(), [&](const QWidget* scope) {
            return scope == holder || scope->isAncestorOf(holder);
          }))
        continue;
      const SaveQuestion::PartsShown done = show(parts.mid(at));
      if (done.parts <= 0) continue;
      if (done.putBack) putBack.prepend(done.putBack);
      at += done.parts - 1;
      // The parts after it stand within the page that holds it, as tabs or parts of its own.
      scopes = {holder};
      break;
    }
  }
  if (field.isEmpty() || scopes.size() != 1) return;
  QWidget* control = fieldNamed(scopes.first(), field);
  if (!control) return;
  for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(w);
    if (!area) continue;
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()})
      putBack.prepend([bar = QPointer<QScrollBar>(bar), value = bar->value()] {
        if (bar) bar->setValue(value);
      });
    area->ensureWidgetVisible(control, 0, 0);
  }
}

// Takes the question's box away while it stands, unanswered: the box of the message service
// that shows its texts.
void closeShown(const MessageDialog& question) {
  const QWidgetList windows = QApplication::topLevelWidgets();
  for (QWidget* window : windows)
    if (auto* box = qobject_cast<QMessageBox*>(window);
        box && box->isVisible() && box->text() == question.Message &&
        box->informativeText() == question.Explanation)
      box->done(QDialog::Rejected);
}

}  // namespace

QString SaveQuestion::placeOf(const QWidget* control) {
  QStringList page;
  for (const auto& [panel, index] : tabsTo(control))
    page << panel->tabText(index).remove(QLatin1Char('&'));
  QString field = control->accessibleName();
  for (const QWidget* w = control->parentWidget(); field.isEmpty() && w; w = w->parentWidget())
    if (auto* box = qobject_cast<const QGroupBox*>(w)) field = box->title();
  if (field.isEmpty()) return page.join(kPageStep);
  field = QStringLiteral("\u201C%1\u201D").arg(field);
  return page.isEmpty() ? field : field + QStringLiteral(" on ") + page.join(kPageStep);
}

void SaveQuestion::showsParts(QWidget* holder, ShowParts show) {
  QList<std::pair<QPointer<QWidget>, ShowParts>>& showers = partShowers();
  showers.removeIf([](const auto& shower) { return !shower.first; });
  showers.append({holder, std::move(show)});
}

void SaveQuestion::settle(const QObject* within) { settle(PendingSave::pending(within)); }

void SaveQuestion::settle(const QList<PendingSave*>& saves) {
  QList<PendingSave*> left;
  for (PendingSave* save : saves)
    if (save && save->isPending() && !g_asked.contains(save)) left << save;
  if (left.isEmpty()) return;
  SaveQuestion question(left);
  question.ask();
}

SaveQuestion::SaveQuestion(const QList<PendingSave*>& saves) {
  for (PendingSave* save : saves) {
    m_saves << save;
    m_asked << save;
    g_asked << save;
  }
}

SaveQuestion::~SaveQuestion() {
  // By address: a save destroyed meanwhile leaves its entry too.
  for (const PendingSave* save : std::as_const(m_asked)) g_asked.removeOne(save);
}

void SaveQuestion::tryWrites(QStringList& reasons, bool& full) {
  QList<QPointer<PendingSave>> failing;
  for (const QPointer<PendingSave>& save : std::as_const(m_saves)) {
    if (!save || !save->isPending()) continue;
    QStringList its;
    const PendingSave::Outcome outcome = save->retry(its);
    if (outcome == PendingSave::Outcome::Written) continue;
    if (outcome == PendingSave::Outcome::Gone) {
      for (const QString& reason : std::as_const(its)) Dialogs::plain(reason);
      continue;
    }
    // Gone or discarded meanwhile: nothing of it waits.
    if (!save || !save->isPending()) continue;
    failing << save;
    full = full || outcome == PendingSave::Outcome::Full;
    for (const QString& reason : std::as_const(its))
      if (!reasons.contains(reason)) reasons << reason;
  }
  m_saves = failing;
}

QStringList SaveQuestion::places() const {
  QStringList places;
  for (const QPointer<PendingSave>& save : m_saves) {
    if (!save) continue;
    for (const PendingSave::Described& value : save->described())
      if (!value.place.isEmpty() && !places.contains(value.place)) places << value.place;
  }
  return places;
}

QStringList SaveQuestion::texts() const {
  QList<std::pair<QString, QString>> typed;
  for (const QPointer<PendingSave>& save : m_saves) {
    if (!save) continue;
    for (const PendingSave::Described& value : save->described())
      if (!value.text.isEmpty()) typed << std::pair{value.place, value.text};
  }
  QStringList texts;
  for (const auto& [where, text] : std::as_const(typed))
    texts << (typed.size() > 1 && !where.isEmpty() ? where + QStringLiteral(":\n") + text : text);
  return texts;
}

void SaveQuestion::discardAll() {
  for (const QPointer<PendingSave>& save : std::as_const(m_saves))
    if (save) save->discard();
}

void SaveQuestion::ask() {
  QList<std::function<void()>> putBack;
  QDeadlineTimer ending(QDeadlineTimer::Forever);
  // What the question says first: how the last answer went.
  QString said;
  for (;;) {
    QStringList reasons;
    bool full = false;
    QElapsedTimer pass;
    pass.start();
    tryWrites(reasons, full);
    if (m_saves.isEmpty()) break;
    if (Dialogs::ending()) {
      // Nobody is left to answer: the writes are tried again, as often as they are while the
      // window runs, for as long as a logout allows; then the run ends without them, and
      // nothing that follows (a page emptied) writes into their rows.
      if (ending.isForever()) ending.setRemainingTime(EndingWaitMs);
      if (ending.hasExpired()) {
        discardAll();
        break;
      }
      if (pass.elapsed() < PendingSave::BusyWaitMs) QThread::msleep(PendingSave::BusyWaitMs);
      continue;
    }
    // Without anyone to ask, nothing can be tried again.
    if (!Dialogs::service()) {
      discardAll();
      break;
    }
    const QStringList where = places();
    const QStringList typed = texts();
    if (!where.isEmpty()) {
      showPlaceNamed(where.first(), putBack);
      // Showing it may have stored it (a row left stores what was typed in it).
      if (std::none_of(m_saves.begin(), m_saves.end(),
                       [](const QPointer<PendingSave>& save) { return save && save->isPending(); }))
        continue;
    }
    QStringList explanation;
    if (!said.isEmpty()) explanation << said;
    if (!where.isEmpty())
      explanation << QStringLiteral("Not saved: ") + where.join(QLatin1Char('\n'));
    if (!reasons.isEmpty()) explanation << reasons.join(QLatin1Char('\n'));
    if (full) explanation << kFullWhatToDo;
    explanation << (typed.isEmpty() ? QStringList{kTryAgain, kDiscard}
                                    : QStringList{kTryAgain, kCopy, kDiscard})
                       .join(QLatin1Char(' '));
    MessageDialog question;
    question.icon = MessageDialog::Icon::Caution;
    question.Message = kNotSaved;
    question.Explanation = explanation.join(QStringLiteral("\n\n"));
    question.ActionButton.Caption = QStringLiteral("Try Again");
    question.AlternateActionButton = {QStringLiteral("Discard"), false, true, true};
    if (!typed.isEmpty()) question.CancelButton = {QStringLiteral("Copy"), false, true};
    // The writes go on being tried while the question stands (each save's own pause); once
    // none waits, the question has nothing left to ask.
    QList<QMetaObject::Connection> watching;
    bool withdrawn = false;
    const auto stored = [this, &question, &withdrawn] {
      for (const QPointer<PendingSave>& save : std::as_const(m_saves))
        if (save && save->isPending()) return;
      withdrawn = true;
      closeShown(question);
    };
    for (const QPointer<PendingSave>& save : std::as_const(m_saves))
      if (save) {
        watching << QObject::connect(save, &PendingSave::settled, save, stored);
        watching << QObject::connect(save, &QObject::destroyed, save, stored);
      }
    const DialogButton* answer = question.ShowModal();
    for (const QMetaObject::Connection& connection : std::as_const(watching))
      QObject::disconnect(connection);
    // Closed by itself: the next pass finds every write stored. A signal to end came while
    // the question stood: taken as unanswered.
    if (withdrawn || Dialogs::ending()) continue;
    if (answer == &question.AlternateActionButton) {
      discardAll();
      break;
    }
    if (answer == &question.CancelButton) {
      QApplication::clipboard()->setText(typed.join(QStringLiteral("\n\n")));
      said = kCopied;
    } else {
      said = kFailedAgain;
    }
  }
  // Back to where the writer was.
  for (const std::function<void()>& back : std::as_const(putBack)) back();
}
