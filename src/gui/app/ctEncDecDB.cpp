/*
 * Builds a small panel whose button hands the work to DbMaintenance. Opening runs from the panel
 * to the button, whose signal sets both captions before the panel raises its own.
 */
#include "gui/app/ctEncDecDB.h"

#include "gui/app/App.h"

#include "core/app/DbMaintenance.h"
#include "core/app/EncDecDB.h"

#include <QLabel>

EncDecDBButton::EncDecDBButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
  connect(this, &QPushButton::clicked, this, &EncDecDBButton::PerformEncDec);
}

void EncDecDBButton::RunOpening() {
  setVisible(false);
  emit Opening();
}

void EncDecDBButton::PerformEncDec() {
  // The staging comes from EncDecDB, not from the label or caption, which are display only.
  DbMaintenance::PerformEncDec(EncDecDB::Staging, {App::MajorVersion(), App::BugVersion()});
}

ctEncDecDB::ctEncDecDB(QWidget* parent) : QWidget(parent) {
  resize(238, 24);
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TranslucentBackground);

  btnEncDecDB = new EncDecDBButton(this);
  btnEncDecDB->setGeometry(117, 0, 120, 20);
  btnEncDecDB->setObjectName(QStringLiteral("btnEncDecDB"));
  btnEncDecDB->setText(QStringLiteral("Enc/Dec"));

  lblStaging = new QLabel(this);
  lblStaging->setGeometry(0, 0, 118, 20);
  lblStaging->setObjectName(QStringLiteral("lblStaging"));
  lblStaging->setText(QStringLiteral("Staging: DEPLOY"));
  lblStaging->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblStaging->setWordWrap(false);
  lblStaging->setTextInteractionFlags(Qt::NoTextInteraction);
  // The palette is a copy, so the colour takes effect only once it is set back.
  QPalette palette = lblStaging->palette();
  palette.setColor(QPalette::WindowText, QColor(255, 38, 0));
  lblStaging->setPalette(palette);

  connect(btnEncDecDB, &EncDecDBButton::Opening, this,
          [this] { btnEncDecDB_Opening(btnEncDecDB); });
}

void ctEncDecDB::RunOpening() {
  btnEncDecDB->RunOpening();
  emit Opening();
}

void ctEncDecDB::btnEncDecDB_Opening(EncDecDBButton* button) {
  // The caption is read before it is replaced, and decides both texts: the constructor's "Enc/Dec"
  // does not match, so the first opening shows "Staging: DEPLOY" and "Decrypt DB ...".
  if (button->text().compare(QLatin1String("TESTING: Encrypt DB ..."), Qt::CaseInsensitive) == 0) {
    lblStaging->setText(QStringLiteral("Staging: TESTING"));
    button->setText(QStringLiteral("Encrypt DB ..."));
  } else {
    lblStaging->setText(QStringLiteral("Staging: DEPLOY"));
    button->setText(QStringLiteral("Decrypt DB ..."));
  }
}
