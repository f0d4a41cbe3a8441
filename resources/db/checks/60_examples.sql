-- The example stories that the examples buttons look up by exact pattern text and that a
-- project can adopt. Every SELECT names one violation per row.

SELECT 'NXAnalyses: ' || (SELECT count(*) FROM NXAnalyses) || ' examples, expected at least 32'
 WHERE (SELECT count(*) FROM NXAnalyses) < 32;

SELECT 'NXAnalyses ' || id || ': '
       || CASE WHEN ifnull(trim(Caption), '') = '' THEN 'no caption'
               WHEN ifnull(trim(StorySynopsis), '') = '' THEN 'no synopsis'
               WHEN instr(StorySynopsis, '<') > 0 THEN 'markup in the synopsis (shown as plain text)'
               ELSE 'the detail path "' || ifnull(URLDetails, 'NULL')
                    || '" is not an absolute path without blanks' END
  FROM NXAnalyses
 WHERE ifnull(trim(Caption), '') = '' OR ifnull(trim(StorySynopsis), '') = ''
    OR instr(StorySynopsis, '<') > 0
    OR URLDetails IS NULL OR URLDetails NOT GLOB '/[a-z0-9]*' OR URLDetails GLOB '*[^a-z0-9/-]*'
    OR instr(URLDetails, '..') > 0 OR instr(URLDetails, '//') > 0;

SELECT 'NXAnalyses: the caption "' || Caption || '" is used ' || count(*) || ' times'
  FROM NXAnalyses GROUP BY Caption HAVING count(*) > 1;

-- Patterns in the form of the project row: answers 1 or 2, positions 1 to 4, all four parts
-- set, so that an adopted example is complete.
WITH col(name, value, id, form) AS (
  SELECT 'Q1MC', Q1MC, id, '[12]-[12]-[12]-[12]' FROM NXAnalyses UNION ALL
  SELECT 'Q2Story', Q2Story, id, '[12]-[12]-[12]-[12]' FROM NXAnalyses UNION ALL
  SELECT 'Q3TLMC', Q3TLMC, id, '[1-4]-[1-4]-[1-4]-[1-4]' FROM NXAnalyses UNION ALL
  SELECT 'Q3TLOS', Q3TLOS, id, '[1-4]-[1-4]-[1-4]-[1-4]' FROM NXAnalyses UNION ALL
  SELECT 'Q3TLIC', Q3TLIC, id, '[1-4]-[1-4]-[1-4]-[1-4]' FROM NXAnalyses UNION ALL
  SELECT 'Q3TLRS', Q3TLRS, id, '[1-4]-[1-4]-[1-4]-[1-4]' FROM NXAnalyses UNION ALL
  SELECT 'SPPatternMC', SPPatternMC, id, '[1-4]-[1-4]-[1-4]-[1-4]' FROM NXAnalyses UNION ALL
  SELECT 'SPPatternOS', SPPatternOS, id, '[1-4]-[1-4]-[1-4]-[1-4]' FROM NXAnalyses UNION ALL
  SELECT 'SPPatternIC', SPPatternIC, id, '[1-4]-[1-4]-[1-4]-[1-4]' FROM NXAnalyses UNION ALL
  SELECT 'SPPatternRS', SPPatternRS, id, '[1-4]-[1-4]-[1-4]-[1-4]' FROM NXAnalyses)
SELECT 'NXAnalyses ' || id || ': ' || name || ' "' || ifnull(value, 'NULL') || '" '
       || CASE WHEN ifnull(value, '') NOT GLOB form THEN 'is not of the form ' || form
               ELSE 'does not visit each of the four signposts once' END
  FROM col
 WHERE ifnull(value, '') NOT GLOB form
    OR (name LIKE 'SPPattern%' AND (instr(value, '1') = 0 OR instr(value, '2') = 0
                                    OR instr(value, '3') = 0 OR instr(value, '4') = 0));

-- Every complete answer pattern of both pages finds at least one example.
WITH a(v) AS (VALUES ('1'), ('2')),
     pattern(p) AS (SELECT a1.v || '-' || a2.v || '-' || a3.v || '-' || a4.v
                      FROM a a1, a a2, a a3, a a4),
     col(name) AS (VALUES ('Q1MC'), ('Q2Story'))
SELECT 'NXAnalyses: no example with ' || name || ' = ''' || p || ''''
  FROM pattern, col
 WHERE NOT EXISTS (SELECT 1 FROM NXAnalyses x
                    WHERE (name = 'Q1MC' AND x.Q1MC = p) OR (name = 'Q2Story' AND x.Q2Story = p));

-- The rules that tie the patterns together: the approach fits the Main Character's domain;
-- the four concerns share one position; the Impact Character and the Relationship Story sit
-- in the domains opposite the Main Character and the Overall Story; Growth pairs the Main
-- Character's domain with the Overall Story's (Start: Situation with Manipulation, Activity
-- with Fixed Attitude; Stop: Situation with Activity, Manipulation with Fixed Attitude).
-- Issues and problems follow the construction, which tst_examples runs on the real lookups.
WITH x AS (
  SELECT id, substr(Q1MC, 3, 1) AS growth, substr(Q1MC, 5, 1) AS approach,
         CAST(substr(Q3TLMC, 1, 1) AS INTEGER) AS mc, CAST(substr(Q3TLOS, 1, 1) AS INTEGER) AS os,
         CAST(substr(Q3TLIC, 1, 1) AS INTEGER) AS ic, CAST(substr(Q3TLRS, 1, 1) AS INTEGER) AS rs,
         substr(Q3TLMC, 3, 1) AS cmc, substr(Q3TLOS, 3, 1) AS cos,
         substr(Q3TLIC, 3, 1) AS cic, substr(Q3TLRS, 3, 1) AS crs
    FROM NXAnalyses
   WHERE Q1MC GLOB '[12]-[12]-[12]-[12]' AND Q3TLMC GLOB '[1-4]-[1-4]-[1-4]-[1-4]'
     AND Q3TLOS GLOB '[1-4]-[1-4]-[1-4]-[1-4]' AND Q3TLIC GLOB '[1-4]-[1-4]-[1-4]-[1-4]'
     AND Q3TLRS GLOB '[1-4]-[1-4]-[1-4]-[1-4]')
SELECT 'NXAnalyses ' || id || ': '
       || CASE WHEN (approach = '1') <> (mc <= 2)
               THEN 'the approach does not fit the Main Character domain ' || mc
               WHEN NOT (cmc = cos AND cmc = cic AND cmc = crs)
               THEN 'the concerns sit at different positions'
               WHEN ic <> 5 - mc OR rs <> 5 - os
               THEN 'the Impact Character or Relationship Story domain is not the opposite one'
               ELSE 'the Overall Story domain ' || os || ' does not pair with the Main Character domain '
                    || mc || ' for this Growth' END
  FROM x
 WHERE (approach = '1') <> (mc <= 2)
    OR NOT (cmc = cos AND cmc = cic AND cmc = crs)
    OR ic <> 5 - mc OR rs <> 5 - os
    OR (growth = '1' AND os <> (mc + 1) % 4 + 1)
    OR (growth = '2' AND os <> CASE WHEN mc % 2 = 1 THEN mc + 1 ELSE mc - 1 END);
