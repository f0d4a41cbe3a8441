-- The answer combinations that the report shows under its dynamics questions. Each row names
-- the questions of one group (ids 1 to 4 or 5 to 8, one digit each, joined by "-") and their
-- answers in the same order (0 first answer, 1 second, x unanswered). Every SELECT names one
-- violation per row.

SELECT 'NXAnswerCombination: no combination for the ' || g.name || ' questions'
  FROM (SELECT 'Main Character' AS name, '[1-4]' AS id UNION ALL
        SELECT 'Overall Story', '[5-8]') g
 WHERE NOT EXISTS (SELECT 1 FROM NXAnswerCombination c WHERE c.idQuestion GLOB g.id || '*');

SELECT 'NXAnswerCombination "' || ifnull(idQuestion, 'NULL') || '": '
       || CASE WHEN idQuestion GLOB '*[1-4]*' AND idQuestion GLOB '*[5-8]*'
               THEN 'mixes the two question groups'
               ELSE 'is not a list of question ids 1 to 8 joined by "-"' END
  FROM NXAnswerCombination
 WHERE idQuestion IS NULL
    OR NOT (idQuestion GLOB '[1-8]-[1-8]' OR idQuestion GLOB '[1-8]-[1-8]-[1-8]'
            OR idQuestion GLOB '[1-8]-[1-8]-[1-8]-[1-8]')
    OR (idQuestion GLOB '*[1-4]*' AND idQuestion GLOB '*[5-8]*')
 GROUP BY idQuestion;

WITH digit(d) AS (VALUES ('1'), ('2'), ('3'), ('4'), ('5'), ('6'), ('7'), ('8'))
SELECT DISTINCT 'NXAnswerCombination "' || c.idQuestion || '": names question ' || d || ' twice'
  FROM NXAnswerCombination c, digit
 WHERE length(c.idQuestion) - length(replace(c.idQuestion, d, '')) > 1;

SELECT 'NXAnswerCombination "' || idQuestion || '" pattern "' || ifnull(pattern, 'NULL') || '": '
       || 'not one answer (0, 1 or x) per question'
  FROM NXAnswerCombination
 WHERE pattern IS NULL OR pattern = '' OR pattern GLOB '*[^01x]*'
    OR length(pattern) <> (length(idQuestion) + 1) / 2;

SELECT 'NXAnswerCombination "' || idQuestion || '" pattern "' || pattern || '": '
       || count(*) || ' rows'
  FROM NXAnswerCombination
 GROUP BY idQuestion, pattern HAVING count(*) > 1;

-- Every complete answer pattern of a combination has its text.
SELECT 'NXAnswerCombination "' || idQuestion || '": '
       || count(DISTINCT pattern) || ' complete answer patterns, expected '
       || (1 << ((length(idQuestion) + 1) / 2))
  FROM NXAnswerCombination
 WHERE pattern NOT GLOB '*[^01]*'
 GROUP BY idQuestion
HAVING count(DISTINCT pattern) <> (1 << ((length(idQuestion) + 1) / 2));

-- The report puts each formulation into a paragraph: inline markup only, tags closed.
SELECT 'NXAnswerCombination "' || idQuestion || '" pattern "' || pattern || '": '
       || CASE WHEN ifnull(trim(formulation), '') = '' THEN 'empty formulation'
               WHEN instr(formulation, '<p') + instr(formulation, '<ul') + instr(formulation, '<ol')
                    + instr(formulation, '<li') + instr(formulation, '<h') + instr(formulation, '<div')
                    + instr(formulation, '<br') > 0 THEN 'block markup in the formulation'
               ELSE 'unbalanced <b> or <i>' END
  FROM NXAnswerCombination
 WHERE ifnull(trim(formulation), '') = ''
    OR instr(formulation, '<p') + instr(formulation, '<ul') + instr(formulation, '<ol')
       + instr(formulation, '<li') + instr(formulation, '<h') + instr(formulation, '<div')
       + instr(formulation, '<br') > 0
    OR (length(formulation) - length(replace(formulation, '<b>', ''))) / 3
       <> (length(formulation) - length(replace(formulation, '</b>', ''))) / 4
    OR (length(formulation) - length(replace(formulation, '<i>', ''))) / 3
       <> (length(formulation) - length(replace(formulation, '</i>', ''))) / 4;
