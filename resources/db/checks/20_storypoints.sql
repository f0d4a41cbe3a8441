-- Invariants of the story points (domains, concerns, issues, problems).
-- Every SELECT names one violation per row; a row fails the build.
-- A row's position is its rank by id among the rows of its parent (1 to 4).

-- Every quad holds four rows: the domains, and the children of every parent row.
-- A parent with no children, and children whose parent row is missing, count too.
SELECT 'StoryProblemClass: ' || n || ' domains instead of 4'
FROM (SELECT count(*) AS n FROM StoryProblemClass)
WHERE n <> 4;

SELECT 'StoryConcern: quad under domain ' || p.pid || ' has ' || p.n || ' rows'
FROM (SELECT d.id AS pid,
             (SELECT count(*) FROM StoryConcern c WHERE c.StoryProblemClass_id = d.id) AS n
      FROM StoryProblemClass d
      UNION
      SELECT c.StoryProblemClass_id, count(*)
      FROM StoryConcern c
      WHERE c.StoryProblemClass_id IS NULL
         OR c.StoryProblemClass_id NOT IN (SELECT id FROM StoryProblemClass)
      GROUP BY c.StoryProblemClass_id) p
WHERE p.n <> 4;

SELECT 'StoryIssue: quad under concern ' || p.pid || ' has ' || p.n || ' rows'
FROM (SELECT c.id AS pid,
             (SELECT count(*) FROM StoryIssue i WHERE i.StoryConcern_id = c.id) AS n
      FROM StoryConcern c
      UNION
      SELECT i.StoryConcern_id, count(*)
      FROM StoryIssue i
      WHERE i.StoryConcern_id IS NULL
         OR i.StoryConcern_id NOT IN (SELECT id FROM StoryConcern)
      GROUP BY i.StoryConcern_id) p
WHERE p.n <> 4;

SELECT 'StoryProblem: quad under issue ' || p.pid || ' has ' || p.n || ' rows'
FROM (SELECT i.id AS pid,
             (SELECT count(*) FROM StoryProblem e WHERE e.StoryIssue_id = i.id) AS n
      FROM StoryIssue i
      UNION
      SELECT e.StoryIssue_id, count(*)
      FROM StoryProblem e
      WHERE e.StoryIssue_id IS NULL
         OR e.StoryIssue_id NOT IN (SELECT id FROM StoryIssue)
      GROUP BY e.StoryIssue_id) p
WHERE p.n <> 4;

-- The four domains carry the names the throughline construction pairs up.
SELECT 'StoryProblemClass: domain ' || id || ' is "' || ifnull(caption, '') || '", expected "'
       || CASE id WHEN 1 THEN 'Situation' WHEN 2 THEN 'Activity'
                  WHEN 3 THEN 'Manipulation' WHEN 4 THEN 'Fixed Attitude' END || '"'
FROM StoryProblemClass
WHERE id BETWEEN 1 AND 4
  AND ifnull(caption, '') <> CASE id WHEN 1 THEN 'Situation' WHEN 2 THEN 'Activity'
                                     WHEN 3 THEN 'Manipulation' WHEN 4 THEN 'Fixed Attitude' END;

-- Concern and issue captions are looked up among all rows of their level.
SELECT 'StoryConcern: caption "' || caption || '" occurs ' || count(*) || ' times'
FROM StoryConcern
GROUP BY caption
HAVING count(*) > 1;

SELECT 'StoryIssue: caption "' || caption || '" occurs ' || count(*) || ' times'
FROM StoryIssue
GROUP BY caption
HAVING count(*) > 1;

-- Every domain holds each of the 64 elements exactly once.
SELECT 'StoryProblem: ' || n || ' distinct elements instead of 64'
FROM (SELECT count(DISTINCT caption) AS n FROM StoryProblem)
WHERE n <> 64;

WITH el AS (
  SELECT d.id AS domain, e.caption AS caption
  FROM StoryProblem e
  JOIN StoryIssue i ON i.id = e.StoryIssue_id
  JOIN StoryConcern c ON c.id = i.StoryConcern_id
  JOIN StoryProblemClass d ON d.id = c.StoryProblemClass_id)
SELECT 'StoryProblem: domain "' || d.caption || '" holds "' || names.caption || '" '
       || (SELECT count(*) FROM el WHERE el.domain = d.id AND el.caption = names.caption)
       || ' times'
FROM StoryProblemClass d, (SELECT DISTINCT caption FROM StoryProblem) names
WHERE (SELECT count(*) FROM el WHERE el.domain = d.id AND el.caption = names.caption) <> 1;

-- An element's dynamic partner is the row on the diagonal of its quad (positions 1-4
-- and 2-3), and it is the same element in every domain.
WITH pos AS (
  SELECT e.id, e.caption, e.StoryIssue_id AS parent,
         (SELECT count(*) FROM StoryProblem q
          WHERE q.StoryIssue_id = e.StoryIssue_id AND q.id <= e.id) AS position
  FROM StoryProblem e),
partner AS (
  SELECT a.caption, b.caption AS partner
  FROM pos a JOIN pos b ON b.parent = a.parent AND b.position = 5 - a.position)
SELECT 'StoryProblem: "' || caption || '" pairs with ' || group_concat(DISTINCT partner)
FROM partner
GROUP BY caption
HAVING count(DISTINCT partner) <> 1;

-- Texts: none is empty, and an element has one text in all four domains.
WITH pt AS (
  SELECT 'StoryProblemClass' AS tbl, id, caption, dictionary, 0 AS parent FROM StoryProblemClass
  UNION ALL SELECT 'StoryConcern', id, caption, dictionary, StoryProblemClass_id FROM StoryConcern
  UNION ALL SELECT 'StoryIssue', id, caption, dictionary, StoryConcern_id FROM StoryIssue
  UNION ALL SELECT 'StoryProblem', id, caption, dictionary, StoryIssue_id FROM StoryProblem)
SELECT tbl || ': "' || ifnull(caption, '') || '" (id ' || id || ') has no text'
FROM pt
WHERE dictionary IS NULL OR trim(dictionary) = '';

SELECT 'StoryProblem: "' || caption || '" has ' || count(DISTINCT dictionary)
       || ' different texts'
FROM StoryProblem
GROUP BY caption
HAVING count(DISTINCT dictionary) > 1;

-- The sixteen elements under a concern depend only on the concern's position in its
-- domain: each element stands under the concern of one position in all four domains.
WITH el AS (
  SELECT e.caption, d.caption AS domain,
         (SELECT count(*) FROM StoryConcern x
          WHERE x.StoryProblemClass_id = c.StoryProblemClass_id AND x.id <= c.id) AS position
  FROM StoryProblem e
  JOIN StoryIssue i ON i.id = e.StoryIssue_id
  JOIN StoryConcern c ON c.id = i.StoryConcern_id
  JOIN StoryProblemClass d ON d.id = c.StoryProblemClass_id)
SELECT 'StoryProblem: "' || caption || '" stands under concerns of different positions ('
       || group_concat(domain || ' ' || position, ', ') || ')'
FROM el
GROUP BY caption
HAVING count(DISTINCT position) <> 1;
