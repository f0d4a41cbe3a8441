-- The form of the story points' texts, which the help panel relies on: after the
-- explanation, one sentence opens with "Synonyms" and then one with "Dynamic Pair", which
-- names the point's diagonal partner in bold (<b>...</b>). The panel sets both words apart
-- wherever they stand, so each occurs exactly once.
-- Every SELECT names one violation per row; a row fails the build.
WITH pt AS (
  SELECT 'StoryProblemClass' AS tbl, id, caption, dictionary, 0 AS parent FROM StoryProblemClass
  UNION ALL SELECT 'StoryConcern', id, caption, dictionary, StoryProblemClass_id FROM StoryConcern
  UNION ALL SELECT 'StoryIssue', id, caption, dictionary, StoryConcern_id FROM StoryIssue
  UNION ALL SELECT 'StoryProblem', id, caption, dictionary, StoryIssue_id FROM StoryProblem),
pos AS (
  SELECT a.tbl, a.id, a.caption, a.dictionary, a.parent,
         (SELECT count(*) FROM pt b WHERE b.tbl = a.tbl AND b.parent = a.parent AND b.id <= a.id)
           AS position
  FROM pt a),
marked AS (
  SELECT a.tbl, a.id, a.caption, a.dictionary, b.caption AS partner,
         instr(a.dictionary, 'Synonyms') AS syn, instr(a.dictionary, 'Dynamic Pair') AS dyn,
         (length(a.dictionary) - length(replace(a.dictionary, 'Synonyms', ''))) / 8 AS nsyn,
         (length(a.dictionary) - length(replace(a.dictionary, 'Dynamic Pair', ''))) / 12 AS ndyn
  FROM pos a
  LEFT JOIN pos b ON b.tbl = a.tbl AND b.parent = a.parent AND b.position = 5 - a.position
  WHERE ifnull(trim(a.dictionary), '') <> '')
SELECT tbl || ': the text of "' || ifnull(caption, '') || '" (id ' || id || ') '
       || CASE WHEN syn = 0 THEN 'has no "Synonyms" sentence'
               WHEN dyn = 0 THEN 'has no "Dynamic Pair" sentence'
               WHEN nsyn > 1 OR ndyn > 1 THEN 'uses "Synonyms" or "Dynamic Pair" more than once'
               WHEN dyn < syn THEN 'names its "Dynamic Pair" before its "Synonyms"'
               ELSE 'names no "<b>' || ifnull(partner, '?') || '</b>" after "Dynamic Pair"' END
FROM marked
WHERE syn = 0 OR dyn = 0 OR nsyn > 1 OR ndyn > 1 OR dyn < syn
   OR partner IS NULL
   OR instr(substr(dictionary, dyn), '<b>' || partner || '</b>') = 0;

-- Bold, italics and paragraphs open and close in pairs.
WITH pt AS (
  SELECT 'StoryProblemClass' AS tbl, id, caption, dictionary FROM StoryProblemClass
  UNION ALL SELECT 'StoryConcern', id, caption, dictionary FROM StoryConcern
  UNION ALL SELECT 'StoryIssue', id, caption, dictionary FROM StoryIssue
  UNION ALL SELECT 'StoryProblem', id, caption, dictionary FROM StoryProblem),
tags(tag) AS (VALUES ('i'), ('b'), ('p'))
SELECT tbl || ': the text of "' || ifnull(caption, '') || '" (id ' || id || ') opens <' || tag
       || '> ' || ((length(dictionary) - length(replace(dictionary, '<' || tag || '>', '')))
                   / (length(tag) + 2))
       || ' times and closes it '
       || ((length(dictionary) - length(replace(dictionary, '</' || tag || '>', '')))
           / (length(tag) + 3)) || ' times'
FROM pt, tags
WHERE dictionary IS NOT NULL
  AND (length(dictionary) - length(replace(dictionary, '<' || tag || '>', ''))) / (length(tag) + 2)
   <> (length(dictionary) - length(replace(dictionary, '</' || tag || '>', ''))) / (length(tag) + 3);

-- A text is one paragraph: no hard line break inside it.
WITH pt AS (
  SELECT 'StoryProblemClass' AS tbl, id, caption, dictionary FROM StoryProblemClass
  UNION ALL SELECT 'StoryConcern', id, caption, dictionary FROM StoryConcern
  UNION ALL SELECT 'StoryIssue', id, caption, dictionary FROM StoryIssue
  UNION ALL SELECT 'StoryProblem', id, caption, dictionary FROM StoryProblem)
SELECT tbl || ': the text of "' || ifnull(caption, '') || '" (id ' || id
       || ') holds a hard line break'
FROM pt
WHERE instr(dictionary, char(10)) > 0 OR instr(dictionary, char(13)) > 0;

-- Issue and element texts give an example from a known story, its title in <cite>.
SELECT 'StoryIssue: the text of "' || caption || '" (id ' || id || ') names no work in <cite>'
FROM StoryIssue
WHERE instr(dictionary, '<cite>') = 0 OR instr(dictionary, '</cite>') < instr(dictionary, '<cite>');
SELECT 'StoryProblem: the text of "' || caption || '" (id ' || id || ') names no work in <cite>'
FROM StoryProblem
WHERE instr(dictionary, '<cite>') = 0 OR instr(dictionary, '</cite>') < instr(dictionary, '<cite>');

-- Synonyms, the comma-separated list between "Synonyms:" and the "." before "Dynamic Pair",
-- point to this point alone: none is the caption of another story point, and none is
-- listed for points of different captions.
WITH RECURSIVE pt AS (
  SELECT 'StoryProblemClass' AS tbl, id, caption, dictionary FROM StoryProblemClass
  UNION ALL SELECT 'StoryConcern', id, caption, dictionary FROM StoryConcern
  UNION ALL SELECT 'StoryIssue', id, caption, dictionary FROM StoryIssue
  UNION ALL SELECT 'StoryProblem', id, caption, dictionary FROM StoryProblem),
lists AS (
  SELECT tbl, id, caption,
         rtrim(trim(substr(dictionary, instr(dictionary, 'Synonyms:') + 9,
                           instr(dictionary, 'Dynamic Pair') - instr(dictionary, 'Synonyms:') - 9)),
               '.') || ',' AS rest
  FROM pt
  WHERE instr(dictionary, 'Synonyms:') > 0 AND instr(dictionary, 'Dynamic Pair') > instr(dictionary, 'Synonyms:')),
split(tbl, id, caption, word, rest) AS (
  SELECT tbl, id, caption, NULL, rest FROM lists
  UNION ALL
  SELECT tbl, id, caption, lower(trim(substr(rest, 1, instr(rest, ',') - 1))),
         substr(rest, instr(rest, ',') + 1)
  FROM split WHERE instr(rest, ',') > 0),
words AS (SELECT DISTINCT tbl, id, caption, word FROM split WHERE ifnull(word, '') <> ''),
captions(caption) AS (
  SELECT caption FROM StoryProblemClass UNION SELECT caption FROM StoryConcern
  UNION SELECT caption FROM StoryIssue UNION SELECT caption FROM StoryProblem)
SELECT w.tbl || ': "' || w.caption || '" (id ' || w.id || ') lists the synonym "' || w.word
       || '", which is the caption of another story point'
FROM words w
WHERE EXISTS (SELECT 1 FROM captions c
              WHERE lower(c.caption) = w.word AND lower(c.caption) <> lower(w.caption))
UNION ALL
SELECT 'the synonym "' || word || '" is listed for ' || count(DISTINCT lower(caption))
       || ' story points (' || group_concat(DISTINCT caption) || ')'
FROM words
GROUP BY word
HAVING count(DISTINCT lower(caption)) > 1;
