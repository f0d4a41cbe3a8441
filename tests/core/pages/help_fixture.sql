-- A small catalogue for the help panel and the editor.
INSERT INTO StoryProblemClass (id, caption, dictionary) VALUES (1, 'Universe', 'A situation.');
INSERT INTO StoryConcern (id, caption, dictionary, StoryProblemClass_id)
  VALUES (1, 'Past', 'What has happened. Synonyms history, former times. Dynamic Pair Future. Synonymsless.', 1);
INSERT INTO StoryConcern (id, caption, dictionary, StoryProblemClass_id)
  VALUES (2, 'Past', 'A second row with the same caption.', 1);
INSERT INTO StoryIssue (id, caption, dictionary, StoryConcern_id)
  VALUES (1, 'Fate', 'Fate text.<!-- INCLUDE SceneStructure -->', 1);
INSERT INTO StoryProblem (id, caption, dictionary, StoryIssue_id) VALUES (1, 'Pursuit', 'Pursuit text.', 1);
INSERT INTO ModeOfExpression (id, caption, content) VALUES (1, 'Drama Mode', '<p>Drama text.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Drama - Main Character', '<p>Drama of the MC.</p>');
INSERT INTO Question (id, fld, caption, content, note)
  VALUES (1, 'MCResolve', 'Main Character Resolve', 'Does the Main Character change?', '<p>Resolve explained.</p>');
INSERT INTO Throughline (id, caption, note, tlshort, "order")
  VALUES (1, 'Main Character Throughline', '<p>The MC view.</p>', 'MC', 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id)
  VALUES (7, 'Pursue', 'Goes after the goal.', 1, 1);
INSERT INTO Dictionary (id, fld, caption, note) VALUES (1, 'ThemeConcernAdditional', 'Theme', '<p>Concern addition.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (2, 'ThemeIssueAdditional', 'Theme', '<p>Issue addition. <!-- INCLUDE %Top%Intro --></p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (3, 'ThemeProblemAdditional', 'Theme', '<p>Old problem addition.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (4, 'ThemeProblemAdditional', 'Theme', '<p>Problem addition.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (5, 'SceneStructure', 'Scenes', '<p>Scene one.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (6, 'SceneStructure', 'Beats', '<p>Scene two. <!-- INCLUDE Intro --></p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (7, 'Intro', 'Intro', '<p>Intro text.</p>');
INSERT INTO Dictionary (id, fld, caption, note)
  VALUES (8, 'StoryData', 'Story Data', '<p>Story data.</p><!-- INCLUDE %Top%Intro --><!-- INCLUDE SceneStructure --><!-- INCLUDE %Top%Outro -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (9, 'Outro', 'Outro', '<p>Outro text.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (10, 'Twice', 'First of two', '<p>First.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (11, 'Twice', 'Second of two', '<p>Second.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (12, 'Markers', 'Markers', 'Text<!--  INCLUDE x --><!-- INCLUDE  --><!-- INCLUDE %Top% -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (13, '', 'Empty key', '<p>Empty key text.</p>');
