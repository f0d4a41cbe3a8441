-- Answer combinations and the stored characters of project 1 for the report tests, on
-- top of the fixture catalogue.
BEGIN;
INSERT INTO NXAnswerCombination (idQuestion, pattern, formulation) VALUES
  ('1-2', '00', 'Change and Start.'),
  ('1-2', '01', '<b>Change and Stop.</b> Letting go.'),
  ('3-4', '10', '<i>Be''er</i> and logical.'),
  ('3-4', '11', 'Be''er and intuitive.'),
  ('1-2-3-4', '0110', 'Profile 0110.'),
  -- Shares question 2 and the pattern 01 with the answers of 1-2, but its own answers
  -- (questions 2 and 4) read 10.
  ('2-4', '01', 'Decoy of another combination.'),
  -- Names questions of both groups: belongs to neither.
  ('1-5', '00', 'Mixed groups.'),
  ('5-6', '0x', 'Actions with the limit still open.'),
  ('5-6', '00', 'Actions against a deadline.'),
  ('7-8', '00', 'A triumph.'),
  ('5-6-7-8', '0x00', 'Story profile 0x00.');

INSERT INTO NXCharacters (id, CharacterName, NotesMotivation, NotesPurpose, NotesEvaluation,
                          NotesMethodology, CharacterSex, CharacterTraidIDs, CharacterTeamID,
                          Characters_id, Narvex_id) VALUES
  -- Trait 15 belongs to the Antagonist; 999 names no trait and keeps the default.
  (1, 'Mara <Keeper>', 'Wants the light' || char(10) || 'to burn', '', 'By the tides', NULL, 1,
   '1-2-3-4-5-6-15-999', 0, 1, 1),
  (2, '', NULL, NULL, NULL, NULL, NULL, '9-10-11-12-13-14-15-16', NULL, 2, 1),
  (3, 'Tom', NULL, NULL, NULL, 'Slowly', NULL, '17-18-19-20-21-22-23-24', 2, 3, 1),
  -- Another project's character.
  (4, 'Elsewhere', NULL, NULL, NULL, NULL, 0, '25-26-27-28-29-30-31-32', 1, 4, 2);
COMMIT;
