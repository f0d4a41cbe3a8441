-- The archetypes, the trait dimensions and the traits that the character panels, the trait
-- switch and the author identification read. Every SELECT names one violation per row.

WITH want(id, name, quad, dp) AS (VALUES (1, 'Protagonist', 'Driver', 2), (2, 'Antagonist', 'Driver', 1),
                                         (3, 'Guardian', 'Driver', 4), (4, 'Distraction', 'Driver', 3),
                                         (5, 'Reason', 'Passenger', 6), (6, 'Emotion', 'Passenger', 5),
                                         (7, 'Sidekick', 'Passenger', 8), (8, 'Sceptic', 'Passenger', 7))
SELECT 'Characters ' || w.id || ' (' || w.name || '): '
       || CASE WHEN c.id IS NULL THEN 'missing'
               WHEN c.Character IS NOT w.name THEN 'is called "' || ifnull(c.Character, 'NULL') || '"'
               WHEN c.CharacterQuad IS NOT w.quad THEN 'quad "' || ifnull(c.CharacterQuad, 'NULL') || '"'
               ELSE 'dynamic pair ' || ifnull(c.idCharacterDP, 'NULL') END
  FROM want w LEFT JOIN Characters c ON c.id = w.id
 WHERE c.id IS NULL OR c.Character IS NOT w.name OR c.CharacterQuad IS NOT w.quad
    OR c.idCharacterDP IS NOT w.dp;

SELECT 'Characters: ' || (SELECT count(*) FROM Characters) || ' rows, expected 8'
 WHERE (SELECT count(*) FROM Characters) <> 8;

-- Dynamic partners name each other and stand in the same quad.
SELECT 'Characters ' || c.id || ': its dynamic pair ' || ifnull(c.idCharacterDP, 'NULL')
       || ' does not pair back in the same quad'
  FROM Characters c LEFT JOIN Characters p ON p.id = c.idCharacterDP
 WHERE p.id IS NULL OR p.id = c.id OR p.idCharacterDP IS NOT c.id
    OR p.CharacterQuad IS NOT c.CharacterQuad;

-- The description follows a plain sentence in the author identification.
SELECT 'Characters ' || id || ': ' || CASE WHEN ifnull(trim(Description), '') = '' THEN 'no description'
                                           ELSE 'markup in the description' END
  FROM Characters WHERE ifnull(trim(Description), '') = '' OR instr(Description, '<') > 0;

-- Each dimension has an action row and then a decision row; in id order they fill the button
-- pairs Motivation, Purpose, Evaluation, Methodology, the action trait on the left.
WITH want(id, dimension) AS (VALUES (1, 'Motivation: Action'), (2, 'Motivation: Decision'),
                                    (3, 'Purpose: Action'), (4, 'Purpose: Decision'),
                                    (5, 'Evaluation: Action'), (6, 'Evaluation: Decision'),
                                    (7, 'Methodology: Action'), (8, 'Methodology: Decision'))
SELECT 'CharacterDimension ' || w.id || ': expected "' || w.dimension || '", found "'
       || ifnull(d.dimension, 'nothing') || '"'
  FROM want w LEFT JOIN CharacterDimension d ON d.id = w.id
 WHERE d.dimension IS NOT w.dimension;

SELECT 'CharacterDimension: ' || (SELECT count(*) FROM CharacterDimension) || ' rows, expected 8'
 WHERE (SELECT count(*) FROM CharacterDimension) <> 8;

SELECT 'CharacterTreats: ' || (SELECT count(*) FROM CharacterTreats) || ' traits, expected 64'
 WHERE (SELECT count(*) FROM CharacterTreats) <> 64;

SELECT 'CharacterTreats ' || t.id || ' "' || ifnull(t.caption, 'NULL') || '": '
       || CASE WHEN c.id IS NULL THEN 'no archetype ' || ifnull(t.Characters_id, 'NULL')
               WHEN d.id IS NULL THEN 'no dimension ' || ifnull(t.CharacterDimension_id, 'NULL')
               WHEN ifnull(trim(t.dictionary), '') = '' THEN 'no explanation'
               ELSE 'markup in the explanation (shown as plain text)' END
  FROM CharacterTreats t
  LEFT JOIN Characters c ON c.id = t.Characters_id
  LEFT JOIN CharacterDimension d ON d.id = t.CharacterDimension_id
 WHERE c.id IS NULL OR d.id IS NULL OR ifnull(trim(t.dictionary), '') = ''
    OR instr(t.dictionary, '<') > 0;

-- One trait per archetype and dimension row: eight per archetype, two per dimension.
SELECT 'Characters ' || c.id || ' (' || c.Character || '): ' || count(t.id)
       || ' traits in dimension ' || d.id || ', expected 1'
  FROM Characters c CROSS JOIN CharacterDimension d
  LEFT JOIN CharacterTreats t ON t.Characters_id = c.id AND t.CharacterDimension_id = d.id
 GROUP BY c.id, d.id HAVING count(t.id) <> 1;

-- The action trait has the lower id, so id order is button order within a dimension.
SELECT 'Characters ' || a.Characters_id || ': the action trait "' || a.caption
       || '" comes after the decision trait "' || b.caption || '"'
  FROM CharacterTreats a JOIN CharacterTreats b
    ON b.Characters_id = a.Characters_id AND b.CharacterDimension_id = a.CharacterDimension_id + 1
 WHERE a.CharacterDimension_id % 2 = 1 AND a.id > b.id;

SELECT 'CharacterTreats: the caption "' || caption || '" is used ' || count(*) || ' times'
  FROM CharacterTreats GROUP BY caption COLLATE NOCASE HAVING count(*) > 1;

-- The traits are the elements: the author identification finds the Main Character's problem
-- among the traits by its caption.
SELECT 'CharacterTreats ' || t.id || ': "' || t.caption || '" is no problem of ' || s.caption
  FROM CharacterTreats t CROSS JOIN StoryProblemClass s
 WHERE NOT EXISTS (SELECT 1 FROM StoryProblem p
                     JOIN StoryIssue i ON i.id = p.StoryIssue_id
                     JOIN StoryConcern c ON c.id = i.StoryConcern_id
                    WHERE c.StoryProblemClass_id = s.id AND p.caption = t.caption);

-- Dynamic partners hold dynamic pairs: in each dimension row the trait of an archetype and the
-- trait of its partner sit on a diagonal of one quad of elements (checked in the first domain).
WITH pos AS (
  SELECT p.caption, p.StoryIssue_id AS issue,
         (SELECT count(*) FROM StoryProblem s WHERE s.StoryIssue_id = p.StoryIssue_id
                                               AND s.id <= p.id) AS n
    FROM StoryProblem p
    JOIN StoryIssue i ON i.id = p.StoryIssue_id
    JOIN StoryConcern c ON c.id = i.StoryConcern_id
   WHERE c.StoryProblemClass_id = 1)
SELECT 'Characters ' || ch.id || ': "' || a.caption || '" and "' || b.caption
       || '" of its dynamic pair are no dynamic pair of elements'
  FROM Characters ch
  JOIN CharacterTreats a ON a.Characters_id = ch.id
  JOIN CharacterTreats b ON b.Characters_id = ch.idCharacterDP
                        AND b.CharacterDimension_id = a.CharacterDimension_id
  LEFT JOIN pos pa ON pa.caption = a.caption
  LEFT JOIN pos pb ON pb.caption = b.caption
 WHERE pa.issue IS NULL OR pb.issue IS NULL OR pa.issue <> pb.issue OR pa.n + pb.n <> 5;
