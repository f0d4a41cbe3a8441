-- The encoding's catalogue texts: the question of each signpost and plot-sequence item per
-- throughline, the domain questions of the act prompt and the throughlines' short names.
-- Every SELECT names one violation per row; a row fails the build.

-- Every concern and issue has a question for each of the four throughlines. The question page
-- sets it between the act's description and its own closing paragraph: one paragraph each.
WITH pts AS (
  SELECT 'StoryConcern' AS tbl, id, caption, QMC, QOS, QIC, QRS FROM StoryConcern
  UNION ALL SELECT 'StoryIssue', id, caption, QMC, QOS, QIC, QRS FROM StoryIssue),
qs AS (
  SELECT tbl, id, caption, 'QMC' AS col, QMC AS txt FROM pts
  UNION ALL SELECT tbl, id, caption, 'QOS', QOS FROM pts
  UNION ALL SELECT tbl, id, caption, 'QIC', QIC FROM pts
  UNION ALL SELECT tbl, id, caption, 'QRS', QRS FROM pts)
SELECT tbl || ' "' || ifnull(caption, '') || '" (id ' || id || '): ' || col || ' '
       || CASE WHEN ifnull(trim(txt), '') = '' THEN 'has no question'
               ELSE 'is not one paragraph <p>...</p>' END
FROM qs
WHERE ifnull(trim(txt), '') = ''
   OR substr(trim(txt), 1, 3) <> '<p>' OR substr(trim(txt), -4) <> '</p>'
   OR (length(txt) - length(replace(txt, '<p', ''))) / 2 <> 1
   OR (length(txt) - length(replace(txt, '</p>', ''))) / 4 <> 1
   OR instr(txt, '<ul') > 0 OR instr(txt, '<ol') > 0 OR instr(txt, '<h') > 0;

-- The four questions of a point speak to four different throughlines.
WITH pts AS (
  SELECT 'StoryConcern' AS tbl, id, caption, QMC, QOS, QIC, QRS FROM StoryConcern
  UNION ALL SELECT 'StoryIssue', id, caption, QMC, QOS, QIC, QRS FROM StoryIssue)
SELECT tbl || ' "' || ifnull(caption, '') || '" (id ' || id || '): two throughlines share one question'
FROM pts
WHERE ifnull(trim(QMC), '') <> ''
  AND (QMC IN (QOS, QIC, QRS) OR QOS IN (QIC, QRS) OR QIC = QRS);

-- One set of domain questions for every throughline and domain; the act prompt sets it inside
-- a paragraph after the domain's name, so it is inline text without placeholders.
WITH tl(t) AS (VALUES (1), (2), (3), (4)),
     dom(d) AS (VALUES (1), (2), (3), (4))
SELECT 'ThroughlineDomain: throughline ' || t || ', domain ' || d || ': '
       || CASE WHEN n = 0 THEN 'missing' WHEN n > 1 THEN n || ' rows' ELSE 'empty questions' END
FROM (SELECT t, d,
             (SELECT count(*) FROM ThroughlineDomain x
               WHERE x.Throughline_id = t AND x.StoryProblemClass_id = d) AS n,
             (SELECT max(ifnull(trim(questions), '')) FROM ThroughlineDomain x
               WHERE x.Throughline_id = t AND x.StoryProblemClass_id = d) AS txt
      FROM tl, dom)
WHERE n <> 1 OR txt = '';

SELECT 'ThroughlineDomain: a row for throughline ' || ifnull(Throughline_id, 'NULL') || ', domain '
       || ifnull(StoryProblemClass_id, 'NULL') || ' that does not exist'
FROM ThroughlineDomain
WHERE Throughline_id IS NULL OR Throughline_id NOT IN (SELECT id FROM Throughline)
   OR StoryProblemClass_id IS NULL OR StoryProblemClass_id NOT IN (SELECT id FROM StoryProblemClass);

SELECT 'ThroughlineDomain: throughline ' || Throughline_id || ', domain ' || StoryProblemClass_id
       || ': the questions hold a placeholder or block markup'
FROM ThroughlineDomain
WHERE instr(questions, '@') > 0 OR instr(questions, '<p') > 0 OR instr(questions, '<ul') > 0
   OR instr(questions, '<ol') > 0 OR instr(questions, '<li') > 0 OR instr(questions, '<h') > 0
   OR instr(questions, char(10)) > 0;

-- The short names label the board's rows and the genre list.
WITH want(id, tlshort) AS (VALUES (1, 'MC'), (2, 'OS'), (3, 'IC'), (4, 'RS'))
SELECT 'Throughline ' || w.id || ': short name "' || ifnull(t.tlshort, '') || '", expected "'
       || w.tlshort || '"'
FROM want w LEFT JOIN Throughline t ON t.id = w.id
WHERE t.tlshort IS NULL OR t.tlshort <> w.tlshort;
