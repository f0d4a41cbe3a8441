-- A small genre catalogue for the genre tests, run on the fixture database. It shows the
-- cases of the picker chain: a category value shared by an external and an internal genre
-- (need "Safety"), a value with two genres ("Damnation to Life"), a value with one genre and
-- two sub-genres ("Death to Life"), a value with one genre and one sub-genre ("Ignorance to
-- Wisdom"), sub-genres listed by their label rather than their id, a genre without
-- sub-genres and a genre without a guiding question for one throughline (Thriller, RS).
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason) VALUES
  (1, 'Action', 'External', 'Death to Life', 'Safety', 'Excitement', 'Showdown', 'Death', 'Life',
   'Action idea.', 'Action conventions.', 'Action moments.', 2, 'Action fits Activity.'),
  (2, 'Horror', 'External', 'Damnation to Life', 'Survival', 'Dread', 'Cornered', 'Damnation',
   'Life', 'Horror idea.', 'Horror conventions.', 'Horror moments.', 1,
   'Horror fits Situation (see @TL).'),
  (3, 'Thriller', 'External', 'Damnation to Life', 'Survival', 'Suspense', 'At the mercy',
   'Damnation', 'Life', 'Thriller idea.', 'Thriller conventions.', 'Thriller moments.', 3,
   'Thriller fits Manipulation.'),
  (4, 'Worldview', 'Internal', 'Ignorance to Wisdom', 'Safety', 'Wonder', 'Insight', 'Ignorance',
   'Wisdom', 'Worldview idea.', 'Worldview conventions.', 'Worldview moments.', 4,
   'Worldview fits Fixed Attitude.');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES
  (1, 1, 'Survival against nature', 'Opponent', 'Nature is the enemy.', 'A storm.'),
  (2, 1, 'Heist', 'Goal', 'A team steals a prize.', 'A bank job.'),
  (3, 2, 'Haunted house', 'Place', 'A house holds its victims.', 'An old manor.'),
  (4, 2, 'Body horror', 'Monster', 'The body turns.', 'A strange cell.'),
  (5, 4, 'Coming of age', 'Maturation', 'A child grows wise.', 'A summer.');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion)
  SELECT g.id, t.id, g.caption || ' question for ' || t.tlshort || '?'
    FROM SGGenre g, Throughline t
   WHERE NOT (g.id = 3 AND t.id = 4)
   ORDER BY g.id, t.id;
