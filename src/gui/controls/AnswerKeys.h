#pragma once

#include <QString>

class QLabel;
class SegmentedButton;

// Answers that Tab skips, reached from the keyboard all the same: the question's label marks a
// letter of its text (underlined), and Alt with that letter gives the keyboard to the answers,
// where the arrows move among them and Space chooses one (see SegmentedButton).
namespace AnswerKeys {
// Makes the label the answers' way in; its text should carry the mark (see marked).
void reach(QLabel* question, SegmentedButton* answers);
// The text with the key's mark before the first letter of word, where the text holds the word;
// an ampersand of the text itself is doubled, so that it shows as it stands.
QString marked(const QString& text, const QString& word);
}  // namespace AnswerKeys
