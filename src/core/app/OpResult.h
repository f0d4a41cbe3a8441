#pragma once

#include <QString>

#include <utility>

// The outcome of a core operation that can fail: success, or failure with a message that
// says why (for the user or the log, never holding a secret). Operations return it
// instead of throwing; exceptions are left to the unhandled-error handler.
//
// An operation that also yields a value returns OpResult and hands the value out through
// a reference parameter (CatalogEdit::load fills its entry); each operation says what
// that parameter holds after a failure.
class [[nodiscard]] OpResult final {
public:
  static OpResult success() { return OpResult(true, {}); }
  static OpResult failure(QString message) { return OpResult(false, std::move(message)); }

  bool ok() const { return m_ok; }
  explicit operator bool() const { return m_ok; }
  // Why the operation failed; empty on success.
  const QString& message() const { return m_message; }

private:
  OpResult(bool ok, QString message) : m_ok(ok), m_message(std::move(message)) {}
  bool m_ok = false;
  QString m_message;
};
