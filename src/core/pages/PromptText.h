#pragma once

#include <QString>

// The plain text of prompt pages, as the copy strip puts it on the clipboard.
namespace PromptText {
// Decodes the character references that page builders write when they escape project
// texts: &lt; &gt; &amp; &quot; &#39;. One pass: "&amp;lt;" becomes "&lt;".
QString decodeEntities(const QString& text);
// The text of a page after its style rules: the tags removed, the text between the
// first and a second occurrence of the rules (or to the end), trimmed, references
// decoded. Empty when the page does not hold the rules.
QString plainText(const QString& page);
}  // namespace PromptText
