-- The eight dynamics questions with their fixed ids and keys, two answers each.

WITH want(id, fld) AS (VALUES (1, 'MCResolve'), (2, 'MCGroth'), (3, 'MCProblemSolvingApproach'),
                              (4, 'MCProblemSolvingStyle'), (5, 'StoryDriver'), (6, 'StoryLimit'),
                              (7, 'StoryOutcome'), (8, 'StoryJudgement'))
SELECT 'Question: no row ' || w.id || ' with fld "' || w.fld || '"'
  FROM want w
 WHERE NOT EXISTS (SELECT 1 FROM Question q WHERE q.id = w.id AND q.fld = w.fld);
SELECT 'Question: ' || (SELECT count(*) FROM Question) || ' rows, expected 8'
 WHERE (SELECT count(*) FROM Question) <> 8;

SELECT 'NXAnswer: question ' || q.id || ' has ' || count(a.id) || ' answers, expected 2'
  FROM Question q LEFT JOIN NXAnswer a ON a.Question_id = q.id
 GROUP BY q.id HAVING count(a.id) <> 2;
SELECT 'NXAnswer ' || id || ': no question ' || ifnull(Question_id, 'NULL')
  FROM NXAnswer
 WHERE Question_id IS NULL OR Question_id NOT IN (SELECT id FROM Question);
