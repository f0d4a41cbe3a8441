-- Invariants of the catalogue texts: questions, answers, throughlines, modes of expression,
-- modes per throughline and the help articles that the program asks for by key. (The fixed
-- ids, keys and counts of these rows are checked in 20_questions.sql, 30_throughlines.sql
-- and 40_dictionary_keys.sql; here the texts and their form.)
-- Every SELECT names one violation per row; a row fails the build.

-- The eight questions: each id with its key, a caption, a content and a note.
WITH expected(id, fld) AS (
  VALUES (1, 'MCResolve'), (2, 'MCGroth'), (3, 'MCProblemSolvingApproach'),
         (4, 'MCProblemSolvingStyle'), (5, 'StoryDriver'), (6, 'StoryLimit'),
         (7, 'StoryOutcome'), (8, 'StoryJudgement'))
SELECT 'Question ' || e.id || ' (' || e.fld || '): '
       || CASE WHEN q.id IS NULL THEN 'missing'
               WHEN ifnull(q.fld, '') <> e.fld THEN 'has the key "' || ifnull(q.fld, '') || '"'
               WHEN ifnull(trim(q.caption), '') = '' THEN 'empty caption'
               WHEN ifnull(trim(q.content), '') = '' THEN 'empty content'
               ELSE 'empty note' END
FROM expected e LEFT JOIN Question q ON q.id = e.id
WHERE q.id IS NULL OR ifnull(q.fld, '') <> e.fld OR ifnull(trim(q.caption), '') = ''
   OR ifnull(trim(q.content), '') = '' OR ifnull(trim(q.note), '') = '';

-- The content stands inside a heading on the help page and inside a paragraph in the report.
SELECT 'Question ' || id || ' (' || fld || '): the content must be plain text'
FROM Question WHERE instr(content, '<') > 0;

-- A formulation stands inside a paragraph of the report: text and inline markup only.
SELECT 'NXAnswer ' || id || ': ' || CASE WHEN ifnull(trim(formulation), '') = '' THEN 'empty formulation'
                                       ELSE 'block markup in the formulation' END
FROM NXAnswer
WHERE ifnull(trim(formulation), '') = ''
   OR instr(formulation, '<p') > 0 OR instr(formulation, '<ul') > 0 OR instr(formulation, '<ol') > 0
   OR instr(formulation, '<li') > 0 OR instr(formulation, '<h') > 0;

-- The four throughlines with their captions, texts, short names and display order.
WITH expected(id, caption) AS (
  VALUES (1, 'Main Character Throughline'), (2, 'Overall Story Throughline'),
         (3, 'Impact Character Throughline'), (4, 'Relationship Story Throughline'))
SELECT 'Throughline ' || e.id || ' (' || e.caption || '): '
       || CASE WHEN t.id IS NULL THEN 'missing'
               WHEN ifnull(t.caption, '') <> e.caption THEN 'has the caption "' || ifnull(t.caption, '') || '"'
               WHEN ifnull(trim(t.note), '') = '' THEN 'empty note'
               WHEN ifnull(trim(t.tlshort), '') = '' THEN 'empty short name'
               ELSE 'no display order' END
FROM expected e LEFT JOIN Throughline t ON t.id = e.id
WHERE t.id IS NULL OR ifnull(t.caption, '') <> e.caption OR ifnull(trim(t.note), '') = ''
   OR ifnull(trim(t.tlshort), '') = '' OR t."order" IS NULL;

SELECT 'Throughline: the display order ' || "order" || ' is used ' || count(*) || ' times'
FROM Throughline GROUP BY "order" HAVING count(*) > 1;

-- The four modes of expression, in the order of the mode pop-up menu.
WITH expected(id, caption) AS (
  VALUES (1, 'Drama Mode'), (2, 'Comedy Mode'), (3, 'Information Mode'), (4, 'Entertainment Mode'))
SELECT 'ModeOfExpression ' || e.id || ' (' || e.caption || '): '
       || CASE WHEN m.id IS NULL THEN 'missing'
               WHEN ifnull(m.caption, '') <> e.caption THEN 'has the caption "' || ifnull(m.caption, '') || '"'
               ELSE 'empty content' END
FROM expected e LEFT JOIN ModeOfExpression m ON m.id = e.id
WHERE m.id IS NULL OR ifnull(m.caption, '') <> e.caption OR ifnull(trim(m.content), '') = '';

-- One row with a text for every pair of mode and throughline; the help key is the mode's
-- first word, " - " and the throughline's name without " Throughline".
WITH pairs(caption) AS (
  SELECT substr(m.caption, 1, instr(m.caption, ' ') - 1) || ' - '
         || substr(t.caption, 1, length(t.caption) - 12)
  FROM (SELECT 'Drama Mode' AS caption UNION ALL SELECT 'Comedy Mode'
        UNION ALL SELECT 'Information Mode' UNION ALL SELECT 'Entertainment Mode') m,
       (SELECT 'Main Character Throughline' AS caption UNION ALL SELECT 'Overall Story Throughline'
        UNION ALL SELECT 'Impact Character Throughline'
        UNION ALL SELECT 'Relationship Story Throughline') t)
SELECT 'ThroughlineMOE "' || p.caption || '": '
       || CASE WHEN count(r.caption) = 0 THEN 'missing'
               WHEN count(r.caption) > 1 THEN count(r.caption) || ' rows'
               ELSE 'empty content' END
FROM pairs p LEFT JOIN ThroughlineMOE r ON r.caption = p.caption
GROUP BY p.caption
HAVING count(r.caption) <> 1 OR ifnull(trim(max(r.content)), '') = '';

SELECT 'ThroughlineMOE "' || ifnull(caption, '') || '": not a pair of mode and throughline'
FROM ThroughlineMOE
WHERE ifnull(caption, '') NOT IN (
  SELECT m || ' - ' || t
  FROM (SELECT 'Drama' AS m UNION ALL SELECT 'Comedy' UNION ALL SELECT 'Information'
        UNION ALL SELECT 'Entertainment'),
       (SELECT 'Main Character' AS t UNION ALL SELECT 'Overall Story'
        UNION ALL SELECT 'Impact Character' UNION ALL SELECT 'Relationship Story'));

-- Every help article that the program asks for by key: exactly one row, with a caption and a
-- text. (The help panel shows the first row of a key, the theme additions take the last.)
WITH expected(fld) AS (
  VALUES ('StoryData'), ('QMainCharacter'), ('QPlot'), ('QOverallStory'), ('SGGenre'),
         ('SGNarrativeDevice'), ('SGNarrativeSpace'), ('SGNarrativePOV'), ('StoryPremise'),
         ('Archetypes'), ('StoryEncoding'), ('StoryWeaving'), ('Narvex'), ('SceneStructure'),
         ('ThemeConcernAdditional'), ('ThemeIssueAdditional'), ('ThemeProblemAdditional'))
SELECT 'Dictionary "' || e.fld || '": '
       || CASE WHEN count(d.id) = 0 THEN 'missing'
               WHEN count(d.id) > 1 THEN count(d.id) || ' rows'
               WHEN ifnull(trim(max(d.caption)), '') = '' THEN 'empty caption'
               ELSE 'empty note' END
FROM expected e LEFT JOIN Dictionary d ON d.fld = e.fld
GROUP BY e.fld
HAVING count(d.id) <> 1 OR ifnull(trim(max(d.caption)), '') = '' OR ifnull(trim(max(d.note)), '') = '';

-- Every other article (one that an include marker pulls in) has a caption and a text too:
-- its caption becomes the heading of its section.
SELECT 'Dictionary ' || id || ' ("' || ifnull(fld, '') || '"): '
       || CASE WHEN ifnull(trim(caption), '') = '' THEN 'empty caption' ELSE 'empty note' END
FROM Dictionary
WHERE ifnull(trim(caption), '') = '' OR ifnull(trim(note), '') = '';

-- The report appends "</p>" to the scene instructions: their text ends in an open paragraph.
SELECT 'Dictionary "SceneStructure": the text must end inside an open paragraph'
FROM Dictionary
WHERE fld = 'SceneStructure'
  AND (rtrim(note, ' ' || char(9) || char(10) || char(13)) LIKE '%</p>'
    OR rtrim(note, ' ' || char(9) || char(10) || char(13)) LIKE '%</ul>'
    OR rtrim(note, ' ' || char(9) || char(10) || char(13)) LIKE '%</ol>'
    OR rtrim(note, ' ' || char(9) || char(10) || char(13)) LIKE '%</h3>'
    OR rtrim(note, ' ' || char(9) || char(10) || char(13)) LIKE '%</h4>');

-- Opening and closing tags pair up in the texts written for these tables (the scene
-- instructions leave one paragraph open, see above).
WITH texts(src, txt, openp) AS (
  SELECT 'Question ' || fld || ' note', note, 0 FROM Question
  UNION ALL SELECT 'NXAnswer ' || id, formulation, 0 FROM NXAnswer
  UNION ALL SELECT 'Throughline ' || id || ' note', note, 0 FROM Throughline
  UNION ALL SELECT 'ModeOfExpression ' || id, content, 0 FROM ModeOfExpression
  UNION ALL SELECT 'ThroughlineMOE "' || caption || '"', content, 0 FROM ThroughlineMOE
  UNION ALL SELECT 'Dictionary "' || fld || '"', note, CASE WHEN fld = 'SceneStructure' THEN 1 ELSE 0 END
  FROM Dictionary),
tags(tag) AS (
  VALUES ('p'), ('ul'), ('ol'), ('li'), ('h3'), ('h4'), ('b'), ('i'), ('strong'), ('em')),
counts AS (
  SELECT src, tag, openp,
         (length(txt) - length(replace(txt, '<' || tag || '>', ''))) / (length(tag) + 2) AS opened,
         (length(txt) - length(replace(txt, '</' || tag || '>', ''))) / (length(tag) + 3) AS closed
  FROM texts, tags WHERE txt IS NOT NULL)
SELECT src || ': ' || opened || ' <' || tag || '> but ' || closed || ' </' || tag || '>'
FROM counts
WHERE opened - closed <> CASE WHEN tag = 'p' THEN openp ELSE 0 END;

-- Include markers: "<!-- INCLUDE key -->" (or "<!-- INCLUDE %Top%key -->") in any text that
-- the help panel shows must name a key with at least one Dictionary row. A piece runs from
-- one marker to the next; its key ends at the first " -->".
WITH RECURSIVE texts(src, txt) AS (
  SELECT 'Dictionary "' || ifnull(fld, '') || '"', note FROM Dictionary
  UNION ALL SELECT 'Question ' || fld, note FROM Question
  UNION ALL SELECT 'Throughline ' || id, note FROM Throughline
  UNION ALL SELECT 'ModeOfExpression ' || id, content FROM ModeOfExpression
  UNION ALL SELECT 'ThroughlineMOE "' || caption || '"', content FROM ThroughlineMOE
  UNION ALL SELECT 'StoryProblemClass "' || caption || '"', dictionary FROM StoryProblemClass
  UNION ALL SELECT 'StoryConcern "' || caption || '"', dictionary FROM StoryConcern
  UNION ALL SELECT 'StoryIssue "' || caption || '"', dictionary FROM StoryIssue
  UNION ALL SELECT 'StoryProblem "' || caption || '"', dictionary FROM StoryProblem),
rests(src, rest, n) AS (
  SELECT src, txt, 0 FROM texts WHERE txt IS NOT NULL
  UNION ALL
  SELECT src, substr(rest, instr(rest, '<!-- INCLUDE ') + 13), n + 1
  FROM rests WHERE instr(rest, '<!-- INCLUDE ') > 0),
pieces(src, piece) AS (
  SELECT src, CASE WHEN instr(rest, '<!-- INCLUDE ') > 0
                   THEN substr(rest, 1, instr(rest, '<!-- INCLUDE ') - 1) ELSE rest END
  FROM rests WHERE n > 0),
keys(src, key) AS (
  SELECT src, CASE WHEN instr(piece, ' -->') > 0 THEN substr(piece, 1, instr(piece, ' -->') - 1)
                   ELSE piece END
  FROM pieces),
plain(src, key) AS (
  SELECT src, CASE WHEN substr(key, 1, 5) <> '%Top%' THEN key
                   WHEN instr(substr(key, 6), '%Top%') > 0
                   THEN substr(key, 6, instr(substr(key, 6), '%Top%') - 1)
                   ELSE substr(key, 6) END
  FROM keys WHERE key <> '')
SELECT src || ': the include marker names "' || key || '", which has no Dictionary row'
FROM plain
WHERE NOT EXISTS (SELECT 1 FROM Dictionary d WHERE d.fld = plain.key);

-- The editor shows a paragraph as one line of running text: a hard line break may only
-- stand between two tags (between blocks), never inside a paragraph.
WITH texts(src, txt) AS (
  SELECT 'Question ' || fld || ' content', content FROM Question
  UNION ALL SELECT 'Question ' || fld || ' note', note FROM Question
  UNION ALL SELECT 'NXAnswer ' || id, formulation FROM NXAnswer
  UNION ALL SELECT 'Throughline ' || id || ' note', note FROM Throughline
  UNION ALL SELECT 'ModeOfExpression ' || id, content FROM ModeOfExpression
  UNION ALL SELECT 'ThroughlineMOE "' || caption || '"', content FROM ThroughlineMOE
  UNION ALL SELECT 'Dictionary "' || ifnull(fld, id) || '"', note FROM Dictionary)
SELECT src || ': a hard line break inside a paragraph'
FROM texts
WHERE instr(replace(replace(txt, char(13), char(10)), '>' || char(10) || '<', '><'), char(10)) > 0;
