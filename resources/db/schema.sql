CREATE TABLE Dictionary (
  id       INTEGER PRIMARY KEY,
  fld      TEXT,
  caption  TEXT,
  note     TEXT
);
CREATE INDEX idx_Dictionary_fld ON Dictionary (fld);

CREATE TABLE Question (
  id       INTEGER PRIMARY KEY,
  fld      TEXT,
  caption  TEXT,
  content  TEXT,
  note     TEXT
);

CREATE TABLE NXAnswer (
  id           INTEGER PRIMARY KEY,
  Question_id  INTEGER,
  formulation  TEXT
);
CREATE INDEX idx_NXAnswer_Question_id ON NXAnswer (Question_id);

CREATE TABLE NXAnswerCombination (
  idQuestion   TEXT,
  pattern      TEXT,
  formulation  TEXT
);

CREATE TABLE Throughline (
  id       INTEGER PRIMARY KEY,
  caption  TEXT,
  note     TEXT,
  tlshort  TEXT,
  "order"  INTEGER
);

CREATE TABLE ThroughlineDomain (
  Throughline_id        INTEGER,
  StoryProblemClass_id  INTEGER,
  questions             TEXT
);
CREATE INDEX idx_ThroughlineDomain_tl_pc ON ThroughlineDomain (Throughline_id, StoryProblemClass_id);

CREATE TABLE ThroughlineMOE (
  caption  TEXT,
  content  TEXT
);
CREATE INDEX idx_ThroughlineMOE_caption ON ThroughlineMOE (caption);

CREATE TABLE ModeOfExpression (
  id       INTEGER PRIMARY KEY,
  caption  TEXT,
  content  TEXT
);

CREATE TABLE StoryProblemClass (
  id          INTEGER PRIMARY KEY,
  caption     TEXT,
  dictionary  TEXT
);

CREATE TABLE StoryConcern (
  id                    INTEGER PRIMARY KEY,
  caption               TEXT,
  dictionary            TEXT,
  StoryProblemClass_id  INTEGER,
  QMC                   TEXT,
  QOS                   TEXT,
  QIC                   TEXT,
  QRS                   TEXT
);
CREATE INDEX idx_StoryConcern_parent  ON StoryConcern (StoryProblemClass_id);
CREATE INDEX idx_StoryConcern_caption ON StoryConcern (caption);

CREATE TABLE StoryIssue (
  id               INTEGER PRIMARY KEY,
  caption          TEXT,
  dictionary       TEXT,
  StoryConcern_id  INTEGER,
  QMC              TEXT,
  QOS              TEXT,
  QIC              TEXT,
  QRS              TEXT
);
CREATE INDEX idx_StoryIssue_parent  ON StoryIssue (StoryConcern_id);
CREATE INDEX idx_StoryIssue_caption ON StoryIssue (caption);

CREATE TABLE StoryProblem (
  id              INTEGER PRIMARY KEY,
  caption         TEXT,
  dictionary      TEXT,
  StoryIssue_id   INTEGER
);
CREATE INDEX idx_StoryProblem_parent  ON StoryProblem (StoryIssue_id);
CREATE INDEX idx_StoryProblem_caption ON StoryProblem (caption);

CREATE TABLE Characters (
  id             INTEGER PRIMARY KEY,
  Character      TEXT,
  Description    TEXT,
  CharacterQuad  TEXT,
  idCharacterDP  INTEGER
);

CREATE TABLE CharacterTreats (
  id                     INTEGER PRIMARY KEY,
  caption                TEXT,
  dictionary             TEXT,
  Characters_id          INTEGER,
  CharacterDimension_id  INTEGER
);
CREATE INDEX idx_CharacterTreats_Characters_id ON CharacterTreats (Characters_id, CharacterDimension_id);

CREATE TABLE CharacterDimension (
  id         INTEGER PRIMARY KEY,
  dimension  TEXT
);

CREATE TABLE NXAnalyses (
  id             INTEGER PRIMARY KEY,
  Caption        TEXT,
  StorySynopsis  TEXT,
  URLDetails     TEXT,
  Q1MC           TEXT,
  Q2Story        TEXT,
  Q3TLMC         TEXT,
  Q3TLOS         TEXT,
  Q3TLIC         TEXT,
  Q3TLRS         TEXT,
  SPPatternMC    TEXT,
  SPPatternOS    TEXT,
  SPPatternIC    TEXT,
  SPPatternRS    TEXT
);

CREATE TABLE SGGenre (
  id                    INTEGER PRIMARY KEY,
  caption               TEXT,
  category              TEXT,
  valueshift            TEXT,
  need                  TEXT,
  emotion               TEXT,
  event                 TEXT,
  valneg                TEXT,
  valpos                TEXT,
  controllingidea       TEXT,
  conventions           TEXT,
  obligatorymoments     TEXT,
  StoryProblemClass_id  INTEGER,
  domainreason          TEXT
);

CREATE TABLE SGGenreSub (
  id               INTEGER PRIMARY KEY,
  ContentGenre_id  INTEGER,
  subgenre         TEXT,
  category         TEXT,
  explanation      TEXT,
  example          TEXT
);
CREATE INDEX idx_SGGenreSub_ContentGenre_id ON SGGenreSub (ContentGenre_id);

CREATE TABLE SGGenreTLQuestion (
  SGGenre_id      INTEGER,
  Throughline_id  INTEGER,
  tlquestion      TEXT
);
CREATE INDEX idx_SGGenreTLQuestion_g_tl ON SGGenreTLQuestion (SGGenre_id, Throughline_id);

CREATE TABLE Patterns (
  id                  INTEGER PRIMARY KEY,
  PatternName         TEXT,
  PatternExplanation  TEXT
);

CREATE TABLE PatternsBSPattern (
  Patterns_id   INTEGER,
  VariationIdx  INTEGER,
  BSPattern     TEXT
);
CREATE INDEX idx_PatternsBSPattern_BSPattern ON PatternsBSPattern (BSPattern);

CREATE TABLE PatternsVariations (
  Patterns_id       INTEGER,
  VariationIdx      INTEGER,
  VariationCaption  TEXT
);
CREATE INDEX idx_PatternsVariations_key ON PatternsVariations (Patterns_id, VariationIdx);

CREATE TABLE PatternsExamples (
  id            INTEGER PRIMARY KEY,
  StoryTitle    TEXT,
  StoryContent  TEXT
);

CREATE TABLE PatternsExamplesTL (
  PatternsExamples_id  INTEGER,
  Throughline_id       INTEGER,
  BSPattern            TEXT
);
CREATE INDEX idx_PatternsExamplesTL_bs_tl ON PatternsExamplesTL (BSPattern, Throughline_id);

CREATE TABLE Narvex (
  id                 INTEGER PRIMARY KEY AUTOINCREMENT,
  SDTitle            TEXT,
  SDIdea             TEXT,
  SDMainCharacter    TEXT,
  SDImpactCharacter  TEXT,
  SDAIUrl            TEXT,
  Premise            TEXT,
  tsCreated          TEXT DEFAULT (datetime('now','localtime')),
  tsUpdated          TEXT,
  Q1MC               TEXT,
  Q1Note             TEXT,
  Q2Story            TEXT,
  Q2Note             TEXT,
  Q3TLMC             TEXT,
  Q3TLOS             TEXT,
  Q3TLIC             TEXT,
  Q3TLRS             TEXT,
  Q3Note             TEXT,
  GenreNotes         TEXT
);

CREATE TABLE StoryDevelopment (
  id              INTEGER PRIMARY KEY AUTOINCREMENT,
  Narvex_id       INTEGER,
  Throughline_id  INTEGER,
  sp1Headline     TEXT,
  sp1Notes        TEXT,
  jo1Headline     TEXT,
  jo1Notes        TEXT,
  sp2Headline     TEXT,
  sp2Notes        TEXT,
  jo2Headline     TEXT,
  jo2Notes        TEXT,
  sp3Headline     TEXT,
  sp3Notes        TEXT,
  jo3Headline     TEXT,
  jo3Notes        TEXT,
  sp4Headline     TEXT,
  sp4Notes        TEXT,
  spPattern       TEXT,
  joDomainIDX     INTEGER,
  joPSRPattern    TEXT
);
CREATE INDEX idx_StoryDevelopment_Narvex_id ON StoryDevelopment (Narvex_id, Throughline_id);

CREATE TABLE StoryWeaving (
  id         INTEGER PRIMARY KEY AUTOINCREMENT,
  Narvex_id  INTEGER,
  pattern    TEXT
);
CREATE INDEX idx_StoryWeaving_Narvex_id ON StoryWeaving (Narvex_id);

CREATE TABLE StorySGGenres (
  id                    INTEGER PRIMARY KEY AUTOINCREMENT,
  maingenre             INTEGER,
  pattern               TEXT,
  SGGenre_id            INTEGER,
  SGGenreSub_id         INTEGER,
  Narvex_id             INTEGER,
  Throughline_id        INTEGER,
  StoryProblemClass_id  INTEGER
);
CREATE INDEX idx_StorySGGenres_Narvex_id ON StorySGGenres (Narvex_id, Throughline_id);

CREATE TABLE StorySGNarrative (
  id                  INTEGER PRIMARY KEY AUTOINCREMENT,
  Narvex_id           INTEGER,
  DFP                 TEXT,
  SAMWaterID          INTEGER,
  SAMQuestion         TEXT,
  SAMAge              TEXT,
  SAMAgeID            INTEGER,
  SAMSexID            INTEGER,
  SAMKindID           INTEGER,
  SAMLikeID           INTEGER,
  SAMLike             TEXT,
  AuthorRoleID        INTEGER,
  AuthorRole          TEXT,
  ReaderExperienceID  INTEGER,
  AlternateWorld      TEXT,
  IncitingIncident    TEXT,
  IICategoryID        INTEGER,
  IIAntagonism        TEXT,
  IIAppearanceID      INTEGER,
  POVPersonID         INTEGER,
  POVTenseID          INTEGER,
  POVModeID           INTEGER,
  POVExperienceID     INTEGER,
  POVNotes            TEXT
);
CREATE INDEX idx_StorySGNarrative_Narvex_id ON StorySGNarrative (Narvex_id);

CREATE TABLE StorySGTLMOE (
  id                   INTEGER PRIMARY KEY AUTOINCREMENT,
  Throughline_id       INTEGER,
  ModeOfExpression_id  INTEGER,
  Narvex_id            INTEGER
);
CREATE INDEX idx_StorySGTLMOE_Narvex_id ON StorySGTLMOE (Narvex_id, Throughline_id);

CREATE TABLE NXCharacters (
  id                 INTEGER PRIMARY KEY AUTOINCREMENT,
  CharacterName      TEXT,
  NotesMotivation    TEXT,
  NotesPurpose       TEXT,
  NotesEvaluation    TEXT,
  NotesMethodology   TEXT,
  CharacterSex       INTEGER,
  CharacterTraidIDs  TEXT,
  CharacterTeamID    INTEGER,
  Characters_id      INTEGER,
  Narvex_id          INTEGER
);
CREATE INDEX idx_NXCharacters_Narvex_id ON NXCharacters (Narvex_id, Characters_id);

CREATE TABLE EditedTexts (
  TableName  TEXT NOT NULL,
  RowId      INTEGER NOT NULL,
  PRIMARY KEY (TableName, RowId)
);
