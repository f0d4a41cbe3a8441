-- The story-point quads: four domains with fixed ids and captions; every parent has
-- exactly four children whose ids follow one another (id order = positions 1 to 4).

WITH want(id, caption) AS (VALUES (1, 'Situation'), (2, 'Activity'), (3, 'Manipulation'),
                                  (4, 'Fixed Attitude'))
SELECT 'StoryProblemClass: no row ' || w.id || ' "' || w.caption || '"'
  FROM want w
 WHERE NOT EXISTS (SELECT 1 FROM StoryProblemClass t WHERE t.id = w.id AND t.caption = w.caption);
SELECT 'StoryProblemClass: ' || (SELECT count(*) FROM StoryProblemClass) || ' rows, expected 4'
 WHERE (SELECT count(*) FROM StoryProblemClass) <> 4;

SELECT 'StoryConcern: ' || (SELECT count(*) FROM StoryConcern) || ' rows, expected 16'
 WHERE (SELECT count(*) FROM StoryConcern) <> 16;
SELECT 'StoryIssue: ' || (SELECT count(*) FROM StoryIssue) || ' rows, expected 64'
 WHERE (SELECT count(*) FROM StoryIssue) <> 64;
SELECT 'StoryProblem: ' || (SELECT count(*) FROM StoryProblem) || ' rows, expected 256'
 WHERE (SELECT count(*) FROM StoryProblem) <> 256;

-- Every child has a parent.
SELECT 'StoryConcern ' || id || ': no domain ' || ifnull(StoryProblemClass_id, 'NULL')
  FROM StoryConcern
 WHERE StoryProblemClass_id IS NULL OR StoryProblemClass_id NOT IN (SELECT id FROM StoryProblemClass);
SELECT 'StoryIssue ' || id || ': no concern ' || ifnull(StoryConcern_id, 'NULL')
  FROM StoryIssue
 WHERE StoryConcern_id IS NULL OR StoryConcern_id NOT IN (SELECT id FROM StoryConcern);
SELECT 'StoryProblem ' || id || ': no issue ' || ifnull(StoryIssue_id, 'NULL')
  FROM StoryProblem
 WHERE StoryIssue_id IS NULL OR StoryIssue_id NOT IN (SELECT id FROM StoryIssue);

-- Every parent has four children with consecutive ids.
SELECT 'StoryProblemClass ' || p.id || ': ' || count(c.id) || ' concerns (ids '
       || ifnull(min(c.id), '-') || '..' || ifnull(max(c.id), '-') || '), expected 4 in a row'
  FROM StoryProblemClass p LEFT JOIN StoryConcern c ON c.StoryProblemClass_id = p.id
 GROUP BY p.id
HAVING count(c.id) <> 4 OR max(c.id) - min(c.id) <> 3;
SELECT 'StoryConcern ' || p.id || ': ' || count(c.id) || ' issues (ids '
       || ifnull(min(c.id), '-') || '..' || ifnull(max(c.id), '-') || '), expected 4 in a row'
  FROM StoryConcern p LEFT JOIN StoryIssue c ON c.StoryConcern_id = p.id
 GROUP BY p.id
HAVING count(c.id) <> 4 OR max(c.id) - min(c.id) <> 3;
SELECT 'StoryIssue ' || p.id || ': ' || count(c.id) || ' problems (ids '
       || ifnull(min(c.id), '-') || '..' || ifnull(max(c.id), '-') || '), expected 4 in a row'
  FROM StoryIssue p LEFT JOIN StoryProblem c ON c.StoryIssue_id = p.id
 GROUP BY p.id
HAVING count(c.id) <> 4 OR max(c.id) - min(c.id) <> 3;

-- Lookups by caption: domains, concerns and issues are unique; concern and issue
-- captions also go into statement texts and must hold no "*" and no double quote.
SELECT 'StoryProblemClass: caption "' || caption || '" occurs ' || count(*) || ' times'
  FROM StoryProblemClass GROUP BY caption HAVING count(*) > 1;
SELECT 'StoryConcern: caption "' || caption || '" occurs ' || count(*) || ' times'
  FROM StoryConcern GROUP BY caption HAVING count(*) > 1;
SELECT 'StoryIssue: caption "' || caption || '" occurs ' || count(*) || ' times'
  FROM StoryIssue GROUP BY caption HAVING count(*) > 1;
SELECT 'StoryConcern ' || id || ': caption holds "*" or a double quote'
  FROM StoryConcern WHERE caption IS NULL OR caption = '' OR instr(caption, '*') > 0 OR instr(caption, '"') > 0;
SELECT 'StoryIssue ' || id || ': caption holds "*" or a double quote'
  FROM StoryIssue WHERE caption IS NULL OR caption = '' OR instr(caption, '*') > 0 OR instr(caption, '"') > 0;

-- The problems of each domain are the same 64 element names, each once per domain.
WITH pd(caption, domain) AS (
  SELECT p.caption, c.StoryProblemClass_id
    FROM StoryProblem p
    JOIN StoryIssue i ON i.id = p.StoryIssue_id
    JOIN StoryConcern c ON c.id = i.StoryConcern_id)
SELECT 'StoryProblem: element "' || ifnull(caption, 'NULL') || '" occurs ' || count(*)
       || ' times in ' || count(DISTINCT domain) || ' domains, expected once in each of 4'
  FROM pd GROUP BY caption HAVING count(*) <> 4 OR count(DISTINCT domain) <> 4;
