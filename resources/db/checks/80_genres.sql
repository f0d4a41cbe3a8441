-- The genre catalogue: the genres that the genre prompt names, with every text that the pickers
-- and the explanation read, their sub-genres, and one guiding question per genre and
-- throughline. The explanations stand in a plain-text area and are filled placeholder by
-- placeholder, so their texts hold no markup and no "@".
-- Every SELECT names one violation per row; a row fails the build.

-- The genres of the prompt, with their kind and the poles of their value.
WITH want(caption, category, valneg, valpos) AS (
  VALUES ('Action', 'External', 'Death', 'Life'), ('Crime', 'External', 'Injustice', 'Justice'),
         ('Horror', 'External', 'Damnation', 'Life'), ('Love', 'External', 'Hate', 'Love'),
         ('Performance', 'External', 'Shame', 'Respect'),
         ('Society', 'External', 'Impotence', 'Power'),
         ('Thriller', 'External', 'Damnation', 'Life'), ('War', 'External', 'Dishonor', 'Honor'),
         ('Western', 'External', 'Subjugation', 'Freedom'),
         ('Morality', 'Internal', 'Selfishness', 'Altruism'),
         ('Status', 'Internal', 'Failure', 'Success'),
         ('Worldview', 'Internal', 'Ignorance', 'Wisdom'))
SELECT 'SGGenre "' || w.caption || '": '
       || CASE WHEN g.id IS NULL THEN 'missing'
               ELSE 'expected ' || w.category || ', from ' || w.valneg || ' to ' || w.valpos END
FROM want w LEFT JOIN SGGenre g ON g.caption = w.caption
WHERE g.id IS NULL OR g.category IS NOT w.category OR g.valneg IS NOT w.valneg
   OR g.valpos IS NOT w.valpos;

SELECT 'SGGenre: the caption "' || ifnull(caption, 'NULL') || '" occurs ' || count(*) || ' times'
FROM SGGenre GROUP BY caption HAVING count(*) > 1 OR caption IS NULL;

-- The kind filter compares with exactly these two words.
SELECT 'SGGenre ' || id || ' (' || ifnull(caption, '') || '): the kind "' || ifnull(category, 'NULL')
       || '" is neither "External" nor "Internal"'
FROM SGGenre WHERE category IS NULL OR category NOT IN ('External', 'Internal');

-- Every text that a picker or the explanation reads, filled and plain.
WITH cols AS (
  SELECT id, caption, 'caption' AS col, caption AS txt FROM SGGenre
  UNION ALL SELECT id, caption, 'valueshift', valueshift FROM SGGenre
  UNION ALL SELECT id, caption, 'need', need FROM SGGenre
  UNION ALL SELECT id, caption, 'emotion', emotion FROM SGGenre
  UNION ALL SELECT id, caption, 'event', event FROM SGGenre
  UNION ALL SELECT id, caption, 'valneg', valneg FROM SGGenre
  UNION ALL SELECT id, caption, 'valpos', valpos FROM SGGenre
  UNION ALL SELECT id, caption, 'controllingidea', controllingidea FROM SGGenre
  UNION ALL SELECT id, caption, 'conventions', conventions FROM SGGenre
  UNION ALL SELECT id, caption, 'obligatorymoments', obligatorymoments FROM SGGenre
  UNION ALL SELECT id, caption, 'domainreason', domainreason FROM SGGenre)
SELECT 'SGGenre ' || id || ' (' || ifnull(caption, '') || '): ' || col || ' '
       || CASE WHEN ifnull(trim(txt), '') = '' THEN 'is empty' ELSE 'holds markup or "@"' END
FROM cols
WHERE ifnull(trim(txt), '') = '' OR instr(txt, '<') > 0 OR instr(txt, '&') > 0 OR instr(txt, '@') > 0;

-- A category value is one line (it is a row of a pop-up menu), and the value runs from the
-- negative to the positive pole.
SELECT 'SGGenre ' || id || ' (' || caption || '): a category value spans several lines'
FROM SGGenre
WHERE instr(valueshift || need || emotion || event || valneg || valpos, char(10)) > 0;
SELECT 'SGGenre ' || id || ' (' || caption || '): the value "' || ifnull(valueshift, '')
       || '" does not run from "' || ifnull(valneg, '') || '" to "' || ifnull(valpos, '') || '"'
FROM SGGenre
WHERE valueshift IS NOT (valneg || ' to ' || valpos);

SELECT 'SGGenre ' || id || ' (' || ifnull(caption, '') || '): no Domain '
       || ifnull(StoryProblemClass_id, 'NULL')
FROM SGGenre
WHERE StoryProblemClass_id IS NULL
   OR StoryProblemClass_id NOT IN (SELECT id FROM StoryProblemClass);

-- Exactly one guiding question for every genre and throughline, and none for anything else.
WITH tl(t) AS (VALUES (1), (2), (3), (4))
SELECT 'SGGenreTLQuestion: genre ' || g.id || ' (' || ifnull(g.caption, '') || '), throughline '
       || tl.t || ': ' || CASE WHEN count(q.SGGenre_id) = 0 THEN 'no question'
                               WHEN count(q.SGGenre_id) > 1 THEN count(q.SGGenre_id) || ' questions'
                               ELSE 'the question is empty or not plain text' END
FROM SGGenre g CROSS JOIN tl
LEFT JOIN SGGenreTLQuestion q ON q.SGGenre_id = g.id AND q.Throughline_id = tl.t
GROUP BY g.id, tl.t
HAVING count(q.SGGenre_id) <> 1 OR ifnull(trim(max(q.tlquestion)), '') = ''
    OR instr(max(q.tlquestion), '<') > 0 OR instr(max(q.tlquestion), '@') > 0
    OR instr(max(q.tlquestion), char(10)) > 0;

SELECT 'SGGenreTLQuestion: a question for genre ' || ifnull(SGGenre_id, 'NULL') || ', throughline '
       || ifnull(Throughline_id, 'NULL') || ', which does not exist'
FROM SGGenreTLQuestion
WHERE SGGenre_id IS NULL OR SGGenre_id NOT IN (SELECT id FROM SGGenre)
   OR Throughline_id IS NULL OR Throughline_id NOT IN (1, 2, 3, 4);

-- Sub-genres: a genre, a name, a grouping label, an explanation and examples, all plain text.
SELECT 'SGGenreSub ' || s.id || ' (' || ifnull(s.subgenre, '') || '): '
       || CASE WHEN NOT EXISTS (SELECT 1 FROM SGGenre g WHERE g.id = s.ContentGenre_id)
               THEN 'no genre ' || ifnull(s.ContentGenre_id, 'NULL')
               WHEN ifnull(trim(s.subgenre), '') = '' OR ifnull(trim(s.category), '') = ''
                 OR ifnull(trim(s.explanation), '') = '' OR ifnull(trim(s.example), '') = ''
               THEN 'an empty text'
               ELSE 'markup or "@" in a text' END
FROM SGGenreSub s
WHERE NOT EXISTS (SELECT 1 FROM SGGenre g WHERE g.id = s.ContentGenre_id)
   OR ifnull(trim(s.subgenre), '') = '' OR ifnull(trim(s.category), '') = ''
   OR ifnull(trim(s.explanation), '') = '' OR ifnull(trim(s.example), '') = ''
   OR instr(s.subgenre || s.category || s.explanation || s.example, '<') > 0
   OR instr(s.subgenre || s.category || s.explanation || s.example, '&') > 0
   OR instr(s.subgenre || s.category || s.explanation || s.example, '@') > 0;

SELECT 'SGGenreSub: genre ' || ContentGenre_id || ' has the sub-genre "' || subgenre || '" '
       || count(*) || ' times'
FROM SGGenreSub GROUP BY ContentGenre_id, subgenre HAVING count(*) > 1;

SELECT 'SGGenre ' || g.id || ' (' || g.caption || '): no sub-genre'
FROM SGGenre g
WHERE NOT EXISTS (SELECT 1 FROM SGGenreSub s WHERE s.ContentGenre_id = g.id);
