-- Schema rules of the shipped file. Each statement returns one row per violation.

-- SQLite keeps each CREATE text in the file: it must carry no comments.
SELECT 'the stored definition of ' || name || ' carries a comment'
  FROM sqlite_master
 WHERE sql LIKE '%--%' OR sql LIKE '%/*%';

-- Deleted projects leave child rows behind, so no project id may ever come twice.
WITH project(name) AS (VALUES ('Narvex'), ('StoryDevelopment'), ('StoryWeaving'),
                              ('StorySGGenres'), ('StorySGNarrative'), ('StorySGTLMOE'),
                              ('NXCharacters'))
SELECT 'project table ' || p.name || ' is missing or its id is not AUTOINCREMENT'
  FROM project p
  LEFT JOIN sqlite_master m ON m.type = 'table' AND m.name = p.name
 WHERE m.sql IS NULL
    OR m.sql NOT LIKE '%id%INTEGER PRIMARY KEY AUTOINCREMENT%';

SELECT 'Narvex.tsCreated does not default to the local time'
 WHERE NOT EXISTS (SELECT 1 FROM sqlite_master
                    WHERE type = 'table' AND name = 'Narvex'
                      AND sql LIKE '%tsCreated%DEFAULT (datetime(''now'',''localtime''))%');

-- The project tables ship empty.
SELECT 'project table Narvex ships with rows' WHERE EXISTS (SELECT 1 FROM Narvex)
UNION ALL
SELECT 'project table StoryDevelopment ships with rows' WHERE EXISTS (SELECT 1 FROM StoryDevelopment)
UNION ALL
SELECT 'project table StoryWeaving ships with rows' WHERE EXISTS (SELECT 1 FROM StoryWeaving)
UNION ALL
SELECT 'project table StorySGGenres ships with rows' WHERE EXISTS (SELECT 1 FROM StorySGGenres)
UNION ALL
SELECT 'project table StorySGNarrative ships with rows' WHERE EXISTS (SELECT 1 FROM StorySGNarrative)
UNION ALL
SELECT 'project table StorySGTLMOE ships with rows' WHERE EXISTS (SELECT 1 FROM StorySGTLMOE)
UNION ALL
SELECT 'project table NXCharacters ships with rows' WHERE EXISTS (SELECT 1 FROM NXCharacters);
