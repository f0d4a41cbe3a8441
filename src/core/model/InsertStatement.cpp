/*
 * Turns a database row into an INSERT statement and reads such statements back into table names,
 * columns and typed values. write() joins the quoted names with the form literal() gives each
 * value; doubleLiteral() and quoted() handle the values that a plain conversion would change or
 * leave ambiguous. parse() runs a Reader over the text, matching the pieces in the order write()
 * puts them, without going back. Both sides must change together: a space or separator altered in
 * write() alone makes parse() refuse the result.
 */
#include "core/model/InsertStatement.h"

#include "core/app/SqlIdentifier.h"
#include "core/app/VariantKinds.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace {
// One pass: replacing each quote in place moves the rest of the text every time, which
// took seconds on a long text full of quotes.
QString quoted(QStringView text, QChar quote) {
  QString out;
  out.reserve(text.size() + text.count(quote) + 2);
  out += quote;
  qsizetype from = 0;
  // Each slice ends with the quote just found, and a second one is added after it: it's becomes
  // 'it''s'. The search resumes behind the original quote, so an added one is never doubled again.
  for (qsizetype at; (at = text.indexOf(quote, from)) >= 0; from = at + 1) {
    out += text.sliced(from, at + 1 - from);
    out += quote;
  }
  out += text.sliced(from);
  out += quote;
  return out;
}

QString doubleLiteral(double d) {
  // SQL has no literal for NaN. 9e999 lies beyond the range of a double, so reading it back
  // overflows to infinity again.
  if (std::isnan(d)) return QStringLiteral("NULL");
  if (std::isinf(d)) return d > 0 ? QStringLiteral("9e999") : QStringLiteral("-9e999");
  // The shortest digits that still read back as the same double: 0.1 stays "0.1". A whole value
  // such as 3 comes out as "3", which number() would take for an integer.
  QString text = QString::number(d, 'g', QLocale::FloatingPointShortest);
  // Keep the value a double when it is read back: an integral double gets a fraction.
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
    text += QStringLiteral(".0");
  }
  return text;
}

// A cursor over the text with the few matchers the grammar needs.
class Reader {
public:
  // The reader keeps only a view, so the text must outlive it.
  explicit Reader(QStringView text) : m_text(text) {}

  bool atEnd() const { return m_pos >= m_text.size(); }
  qsizetype pos() const { return m_pos; }

  // The cursor moves only on a match, so a caller can try one word after another from the same
  // place.
  bool literal(QLatin1StringView word) {
    if (m_text.mid(m_pos).startsWith(word)) {
      m_pos += word.size();
      return true;
    }
    return false;
  }

  // A name between double quotes, "" standing for one double quote; never empty.
  bool identifier(QString& name) { return quotedRun(QLatin1Char('"'), name) && !name.isEmpty(); }

  bool value(QVariant& out) {
    // Only the bare word is NULL; a text with the same letters is written in quotes and stays a
    // text.
    if (literal(QLatin1StringView("NULL"))) {
      out = QVariant();
      return true;
    }
    if (!atEnd() && m_text[m_pos] == QLatin1Char('\'')) {
      QString text;
      if (!quotedRun(QLatin1Char('\''), text)) return false;
      out = text;
      return true;
    }
    return number(out);
  }

  bool lineEnd() {
    // Both line ends are accepted on every platform, so that a file written on another one can be
    // read.
    return literal(QLatin1StringView("\n")) || literal(QLatin1StringView("\r\n")) || atEnd();
  }

private:
  // Text between two quote characters, a doubled quote standing for one.
  bool quotedRun(QChar quote, QString& out) {
    if (atEnd() || m_text[m_pos] != quote) return false;
    ++m_pos;
    out.clear();
    while (!atEnd()) {
      const QChar c = m_text[m_pos++];
      if (c == quote) {
        // A quote closes the run unless a second one follows at once. In 'it''s' the quote after
        // "it" is followed by another, which is skipped, and a single one is added to the text.
        // Input that ends before a closing quote fails.
        if (atEnd() || m_text[m_pos] != quote) return true;
        ++m_pos;
      }
      out += c;
    }
    return false;
  }

  qsizetype digits() {
    const qsizetype start = m_pos;
    while (!atEnd() && m_text[m_pos] >= QLatin1Char('0') && m_text[m_pos] <= QLatin1Char('9')) {
      ++m_pos;
    }
    return m_pos - start;
  }

  // -?digits(.digits)?([eE][+-]?digits)?
  bool number(QVariant& out) {
    const qsizetype start = m_pos;
    // The minus is optional, so the result is not looked at; the digits after it are required.
    literal(QLatin1StringView("-"));
    if (digits() == 0) return false;
    bool isDouble = false;
    if (literal(QLatin1StringView("."))) {
      if (digits() == 0) return false;
      isDouble = true;
    }
    if (literal(QLatin1StringView("e")) || literal(QLatin1StringView("E"))) {
      if (!literal(QLatin1StringView("+"))) literal(QLatin1StringView("-"));
      if (digits() == 0) return false;
      isDouble = true;
    }
    const QStringView token = m_text.mid(start, m_pos - start);
    bool ok = false;
    // The written form alone decides the type: "3" becomes a qint64, "3.0" and "3e2" a double. An
    // integer beyond 64 bits is refused rather than rounded to a double.
    if (!isDouble) {
      const qint64 n = token.toLongLong(&ok);
      if (!ok) return false;
      out = n;
      return true;
    }
    const double d = token.toDouble(&ok);
    if (!ok && !std::isinf(d)) return false;  // an overflow reads as infinity
    out = d;
    return true;
  }

  QStringView m_text;
  qsizetype m_pos = 0;
};
}  // namespace

QString InsertStatement::lineEnd() {
#ifdef Q_OS_WIN
  return QStringLiteral("\r\n");
#else
  return QStringLiteral("\n");
#endif
}

QString InsertStatement::quotedName(const QString& name) { return quoteIdentifier(name); }

QString InsertStatement::literal(const QVariant& value) {
  if (!value.isValid() || value.isNull()) return QStringLiteral("NULL");
  // Doubles are taken out first, as the integer conversions below would lose their fraction.
  if (value.typeId() == QMetaType::Double) return doubleLiteral(value.toDouble());
  if (VariantKinds::isNumber(value)) {
    return value.typeId() == QMetaType::ULongLong || value.typeId() == QMetaType::ULong
               ? QString::number(value.toULongLong())
               : QString::number(value.toLongLong());
  }
  if (value.typeId() == QMetaType::Bool) {
    return value.toBool() ? QStringLiteral("'True'") : QStringLiteral("'False'");
  }
  return quoted(value.toString(), QLatin1Char('\''));
}

QString InsertStatement::write(const QString& table, const Row& row) {
  QString columns;
  QString values;
  for (const auto& [name, value] : row) {
    if (!columns.isEmpty()) columns += QStringLiteral(", ");
    columns += quotedName(name);
    // An empty string here means the first value, because even an empty text adds its two quotes.
    if (!values.isEmpty()) values += QStringLiteral(", ");
    // The row's own numeric key is left out of the file, whatever the case of the column's name;
    // references such as "Narvex_id" keep their number.
    const bool key = name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0;
    values += key && VariantKinds::isNumber(value) ? QStringLiteral("NULL") : literal(value);
  }
  return QStringLiteral("INSERT INTO ") + quotedName(table) + QStringLiteral(" (") + columns +
         QStringLiteral(") VALUES (") + values + QStringLiteral(");") + lineEnd();
}

OpResult InsertStatement::parse(QStringView text, QList<Parsed>& out) {
  Reader r(text);
  auto fail = [&](const char* what) {
    return OpResult::failure(
        QStringLiteral("%1 at offset %2").arg(QLatin1String(what)).arg(r.pos()));
  };
  // Empty input succeeds with no statements. out is added to, not cleared.
  while (!r.atEnd()) {
    Parsed p;
    if (!r.literal(QLatin1StringView("INSERT INTO "))) return fail("expected INSERT INTO");
    if (!r.identifier(p.table)) return fail("expected a table name");
    if (!r.literal(QLatin1StringView(" ("))) return fail("expected the column list");
    do {
      QString column;
      if (!r.identifier(column)) return fail("expected a column name");
      p.columns << column;
    } while (r.literal(QLatin1StringView(", ")));
    if (!r.literal(QLatin1StringView(") VALUES ("))) return fail("expected VALUES");
    do {
      QVariant value;
      if (!r.value(value)) return fail("expected a value");
      p.values << value;
    } while (r.literal(QLatin1StringView(", ")));
    if (!r.literal(QLatin1StringView(");"))) return fail("expected the end of the statement");
    if (!r.lineEnd()) return fail("expected a line end");
    // The two lists are read independently, so their lengths are compared before the statement is
    // added; callers can then pair columns and values by index.
    if (p.columns.size() != p.values.size()) return fail("columns and values differ in number");
    out << p;
  }
  return OpResult::success();
}
