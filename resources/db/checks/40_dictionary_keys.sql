-- Each help key the program asks for names exactly one Dictionary row (keys are matched
-- without regard to letter case).

WITH want(fld) AS (VALUES ('StoryData'), ('QMainCharacter'), ('QPlot'), ('QOverallStory'),
                          ('SGGenre'), ('SGNarrativeDevice'), ('SGNarrativeSpace'),
                          ('SGNarrativePOV'), ('StoryPremise'), ('Archetypes'),
                          ('StoryEncoding'), ('StoryWeaving'), ('Narvex'), ('SceneStructure'),
                          ('ThemeConcernAdditional'), ('ThemeIssueAdditional'),
                          ('ThemeProblemAdditional'))
SELECT 'Dictionary: ' || (SELECT count(*) FROM Dictionary d WHERE d.fld = w.fld COLLATE NOCASE)
       || ' rows with key "' || w.fld || '", expected 1'
  FROM want w
 WHERE (SELECT count(*) FROM Dictionary d WHERE d.fld = w.fld COLLATE NOCASE) <> 1;
