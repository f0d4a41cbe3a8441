-- The 24 orders in which a throughline's four signposts can follow one another, grouped by the
-- shape of their path through the quad (six patterns, one variation per starting signpost),
-- with example stories. Orders are written as the act card's picture writes them.
BEGIN;
INSERT INTO Patterns (id, PatternName, PatternExplanation) VALUES (1, 'Hook',
  'The throughline never leaps to the opposite of a subject. It moves across to a neighbouring subject, then down or up to the one that completes it, then across again, so that each act grows out of the act before and the audience feels a steady development rather than a reversal. The last signpost stands in the same column as the first: the ending completes the beginning. Use it where the trouble should deepen step by step and the climax should feel earned rather than sprung.');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (1, 1, 'from top left to bottom left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (1, 1, '1-2-4-3');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (1, 2, 'from top right to bottom right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (1, 2, '2-1-3-4');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (1, 3, 'from bottom left to top left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (1, 3, '3-4-2-1');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (1, 4, 'from bottom right to top right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (1, 4, '4-3-1-2');
INSERT INTO Patterns (id, PatternName, PatternExplanation) VALUES (2, 'Cup',
  'The throughline first moves to the subject that completes its opening one, then across to that subject''s neighbour, then back up or down to close the round. As with the Hook there is no leap to an opposite, but here the first and the last step join subjects that need each other, so the acts come in tightly bound pairs. The ending stands in the same row as the beginning: the story returns close to where it began and sees it from a changed side. It suits stories that circle their trouble patiently.');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (2, 1, 'from top left to top right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (2, 1, '1-3-4-2');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (2, 2, 'from top right to top left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (2, 2, '2-4-3-1');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (2, 3, 'from bottom left to bottom right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (2, 3, '3-1-2-4');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (2, 4, 'from bottom right to bottom left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (2, 4, '4-2-1-3');
INSERT INTO Patterns (id, PatternName, PatternExplanation) VALUES (3, 'Zigzag',
  'The first two acts treat neighbouring subjects; then the throughline turns sharply to the opposite of the second act''s subject and ends with that subject''s neighbour. The story has one great reversal in its middle: what the characters dealt with in the first half is answered by its opposite in the second. The last signpost is the dynamic partner of the first, so the story ends on the other side of where it began. It fits a story that breaks in two at its midpoint.');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (3, 1, 'from top left to bottom right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (3, 1, '1-2-3-4');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (3, 2, 'from top right to bottom left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (3, 2, '2-1-4-3');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (3, 3, 'from bottom left to top right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (3, 3, '3-4-1-2');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (3, 4, 'from bottom right to top left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (3, 4, '4-3-2-1');
INSERT INTO Patterns (id, PatternName, PatternExplanation) VALUES (4, 'Lightning',
  'The throughline moves first to the subject that completes its opening one, then jumps across the quad to the opposite side and ends with the subject that completes the third. Like the Zigzag it turns sharply at the midpoint and ends on the dynamic partner of its beginning, but each half is held together by subjects that depend on each other rather than by neighbours. The two halves feel like two close-knit movements set against each other.');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (4, 1, 'from top left to bottom right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (4, 1, '1-3-2-4');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (4, 2, 'from top right to bottom left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (4, 2, '2-4-1-3');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (4, 3, 'from bottom left to top right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (4, 3, '3-1-4-2');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (4, 4, 'from bottom right to top left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (4, 4, '4-2-3-1');
INSERT INTO Patterns (id, PatternName, PatternExplanation) VALUES (5, 'Hourglass',
  'The throughline leaps at once from its opening subject to the opposite one, settles for an act with that subject''s neighbour, and leaps again into the last act. The story opens and closes with a sharp turn, so the audience is shaken early and once more before the end, while the middle runs calmly. The last signpost is the neighbour of the first: after all the turning, the story comes to rest beside the place where it started.');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (5, 1, 'from top left to top right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (5, 1, '1-4-3-2');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (5, 2, 'from top right to top left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (5, 2, '2-3-4-1');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (5, 3, 'from bottom left to bottom right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (5, 3, '3-2-1-4');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (5, 4, 'from bottom right to bottom left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (5, 4, '4-1-2-3');
INSERT INTO Patterns (id, PatternName, PatternExplanation) VALUES (6, 'Bow Tie',
  'The throughline leaps to the opposite subject at once, moves on to the subject that completes it, and leaps again for the last act. Sharp turns frame the story, while its middle holds two subjects that need each other. The last signpost is the dependent of the first, so the ending supplies what the beginning lacked. It suits a story of strong contrasts whose end resolves its opening.');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (6, 1, 'from top left to bottom left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (6, 1, '1-4-2-3');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (6, 2, 'from top right to bottom right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (6, 2, '2-3-1-4');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (6, 3, 'from bottom left to top left');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (6, 3, '3-2-4-1');
INSERT INTO PatternsVariations (Patterns_id, VariationIdx, VariationCaption) VALUES (6, 4, 'from bottom right to top right');
INSERT INTO PatternsBSPattern (Patterns_id, VariationIdx, BSPattern) VALUES (6, 4, '4-1-3-2');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (1, 'A Christmas Carol (Charles Dickens, 1843)',
  'In our reading the miser''s own throughline opens with his snap refusals of every kindness, is carried back into his memories, weighs in the open what his choices cost the people around him, and ends with the buried longing not to die unloved.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (1, 1, '2-1-4-3');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (2, 'Little Red Riding Hood (folk tale)',
  'In our reading the shared story opens with an errand through the wood, turns to the wolf finding out where the grandmother lives, then to the wolf getting into her house and her bed, and ends when the truth behind the big eyes and ears is understood.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (2, 2, '2-4-3-1');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (3, 'Hansel and Gretel (folk tale)',
  'In our reading the shared story opens on a household without bread, goes from bad to worse in the wood, turns to the fate the witch has planned for the children, and ends with the old wrongs at home left behind.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (3, 2, '4-2-3-1');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (4, 'The Emperor''s New Clothes (Hans Christian Andersen, 1837)',
  'In our reading the shared story opens when two swindlers hit on the idea of a cloth that only the worthy can see, works out how the fraud will run, has the whole court play the part of people who see it, and ends when a child''s words make the crowd stop pretending.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (4, 2, '4-1-2-3');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (5, 'Cinderella (folk tale)',
  'In our reading the shared story opens with the heroine kept as a servant in her own home, looks ahead to the ball and what it could bring, follows how quickly her lot changes after the night at the palace, and ends with the wrongs of the past set right.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (5, 2, '4-3-2-1');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (6, 'Beauty and the Beast (fairy tale)',
  'In our reading the relationship opens with fright and revulsion at first sight, turns to the daughter weighing the Beast''s kindness against his looks, is pulled apart by her longing for her father and her old home, and ends with the love that neither had dared to want.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (6, 4, '2-4-1-3');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (7, 'Pride and Prejudice (Jane Austen, 1813)',
  'In our reading the relationship of Elizabeth and Darcy opens with a quick dislike at a ball, is fed by a false account of Darcy''s past, turns when a letter makes both reconsider what they thought, and ends with the feelings that both had long refused to admit.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (7, 4, '2-1-4-3');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (8, 'The Odyssey (Homer)',
  'In our reading the shared story opens with the son searching for news of his lost father, follows the hero''s trials on the way home, turns to learning how matters truly stand in his house, and ends when he wins back his home and his wife.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (8, 2, '4-2-1-3');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (9, 'A Christmas Carol (Charles Dickens, 1843)',
  'In our reading the spirits who visit Scrooge open with Marley''s ghost showing where a life of greed is heading, take him back into his past, show him the Christmas of the present in other people''s homes, and end with the future that waits for him if nothing changes.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (9, 3, '2-1-4-3');
INSERT INTO PatternsExamples (id, StoryTitle, StoryContent) VALUES (10, 'Pride and Prejudice (Jane Austen, 1813)',
  'In our reading Darcy''s throughline opens with him playing the proud gentleman who will not dance with anyone beneath him, turns when he hits on the idea that he loves Elizabeth after all, shows at Pemberley that he has truly changed his manners, and ends with him working out in secret how to save her sister''s name.');
INSERT INTO PatternsExamplesTL (PatternsExamples_id, Throughline_id, BSPattern) VALUES (10, 3, '2-4-3-1');
COMMIT;
