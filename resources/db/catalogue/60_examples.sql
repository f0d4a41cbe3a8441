-- Example stories with their dynamics answers, their four throughline patterns and their
-- signpost orders. The throughline patterns follow from the Main Character throughline
-- and the Resolve and Growth answers by the throughline construction (checked by
-- tests/core/catalogue/tst_examples.cpp); every Main Character and every Overall Story
-- answer pattern has at least one example.
BEGIN;
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (1, 'A Christmas Carol',
  'On Christmas Eve the miser Ebenezer Scrooge is visited by the ghost of his dead partner and then by three spirits, who show him the Christmas of his youth, the present one in the homes of the poor, and the lonely death that waits for him. The night''s visits have to do their work before morning. Scrooge wakes on Christmas Day a generous man and sets out to make good what he can.',
  '/analyses/a-christmas-carol', '1-2-2-1', '1-1-1-1', '4-1-4-4', '3-1-4-4', '1-1-1-2', '2-1-3-2', '2-4-1-3', '3-2-4-1', '4-2-1-3', '1-2-4-3');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (2, 'Around the World in Eighty Days',
  'The punctual Englishman Phileas Fogg bets his fortune that he can circle the globe in eighty days and leaves London the same evening with his new servant Passepartout. Trains, steamers and an elephant carry him east while a detective who takes him for a bank robber dogs his steps. Fogg believes he has lost by a single day, until the date line hands it back to him, and on the way he has found a wife in Aouda, whom he rescued in India.',
  '/analyses/around-the-world-in-eighty-days', '1-1-1-1', '2-1-1-1', '2-3-2-2', '4-3-2-2', '3-3-4-3', '1-3-4-4', '3-4-2-1', '4-3-1-2', '1-3-4-2', '2-3-1-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (3, 'Romeo and Juliet',
  'In Verona two young people from feuding houses fall in love at a masked ball and marry in secret the next day. A street fight leaves Juliet''s cousin dead by Romeo''s hand, Romeo is banished, and Juliet''s parents hurry her towards a wedding with another man. A friar''s plan with a sleeping potion goes wrong by hours, and the lovers die in the tomb; only their deaths end the feud.',
  '/analyses/romeo-and-juliet', '2-1-1-2', '1-1-2-2', '1-3-2-4', '3-3-2-1', '4-3-2-1', '2-3-1-3', '1-2-3-4', '1-4-3-2', '2-4-1-3', '3-2-4-1');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (4, 'Oedipus the King',
  'Thebes is dying of a plague that will lift only when the murderer of the old king is found and driven out. King Oedipus vows to find him and presses every witness, the blind seer included, for the truth. Step by step the inquiry reveals that he himself killed the old king, his father, and married his mother; the city is saved, and Oedipus blinds himself and goes into exile.',
  '/analyses/oedipus-the-king', '2-2-1-1', '1-1-1-2', '2-4-1-1', '1-4-1-4', '3-4-1-4', '4-4-1-1', '2-1-4-3', '3-1-2-4', '3-4-2-1', '4-3-1-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (5, 'Julius Caesar',
  'Fearing that Caesar will make himself king, a group of Roman senators draws the honourable Brutus into a plot to kill him on the Ides of March. The deed is done, but Mark Antony turns the people against the conspirators with a funeral speech. Civil war follows, and at Philippi Brutus, still sure he acted for Rome, takes his own life.',
  '/analyses/julius-caesar', '2-1-2-1', '2-1-1-2', '4-4-4-2', '2-4-4-3', '1-4-3-3', '3-4-2-2', '3-2-1-4', '4-1-3-2', '1-2-3-4', '1-4-3-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (6, 'The Gift of the Magi',
  'With one dollar and eighty-seven cents on the day before Christmas, Della sells her long hair to buy a chain for her husband Jim''s gold watch. Jim, meanwhile, has sold the watch to buy her a set of combs for her hair. Both gifts are now useless, and both discover what their love is worth.',
  '/analyses/the-gift-of-the-magi', '2-1-2-2', '2-1-2-1', '4-3-3-2', '2-3-4-4', '1-3-4-3', '3-3-1-2', '4-2-3-1', '1-3-2-4', '2-1-4-3', '3-1-2-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (7, 'Doctor Faustus',
  'The scholar Faustus, tired of the limits of human learning, signs his soul over to the devil in exchange for twenty-four years of power and a spirit to serve him. He spends the years on tricks, travels and pleasures, and every warning to repent comes to nothing. When the last hour strikes, he is dragged away.',
  '/analyses/doctor-faustus', '2-2-2-1', '2-1-2-2', '3-1-2-4', '4-1-2-1', '2-1-1-2', '1-1-2-4', '1-4-2-3', '2-3-4-1', '3-2-1-4', '4-1-3-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (8, 'Sleeping Beauty',
  'A fairy who was not invited to a princess''s christening curses the child to die when she pricks her finger on a spindle; a kinder fairy softens the sentence into a sleep of a hundred years. The king bans every spindle in the land, but the princess finds an old woman spinning in a tower and falls asleep with the whole castle. A century later a prince makes his way through the thorns and wakes her.',
  '/analyses/sleeping-beauty', '1-2-1-2', '1-1-2-1', '1-4-4-4', '2-4-2-3', '4-4-2-2', '3-4-4-2', '2-4-3-1', '3-4-1-2', '4-2-3-1', '1-3-2-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (9, 'Treasure Island',
  'Young Jim Hawkins finds a pirate''s map in a dead sailor''s chest and sails with the squire and the doctor to find the buried treasure. Half the crew are pirates led by the charming cook Long John Silver, and on the island the two sides fight for the stockade, the ship and the map. Jim''s rash solo ventures turn the fight more than once, and the honest party comes home with the gold.',
  '/analyses/treasure-island', '1-1-1-2', '1-2-1-1', '2-3-2-3', '4-3-2-3', '3-3-4-2', '1-3-4-1', '4-1-2-3', '4-3-2-1', '1-4-2-3', '2-3-4-1');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (10, 'The Odyssey',
  'Ten years after the fall of Troy, Odysseus is still trying to get home to Ithaca, while suitors devour his estate and press his wife Penelope to marry one of them. Monsters, gods and his own crew''s folly cost him every ship and every man. He reaches home alone and in disguise, tests those around him, and with his son kills the suitors and takes back his house.',
  '/analyses/the-odyssey', '2-1-1-1', '1-2-1-1', '1-2-4-4', '3-2-4-2', '4-2-2-2', '2-2-2-3', '1-2-4-3', '2-1-3-4', '2-4-3-1', '3-4-1-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (11, 'The Wonderful Wizard of Oz',
  'A cyclone carries the Kansas girl Dorothy and her dog into the land of Oz. On the road to the Emerald City, where a wizard is said to be able to send her home, she gains a Scarecrow who wants brains, a Tin Woodman who wants a heart and a Lion who wants courage. The wizard demands the death of a wicked witch first; when he proves a humbug, Dorothy learns that her silver shoes could have taken her home all along.',
  '/analyses/the-wonderful-wizard-of-oz', '2-1-1-2', '1-2-1-1', '1-3-4-2', '3-3-1-3', '4-3-3-3', '2-3-4-1', '2-3-1-4', '3-1-4-2', '4-1-2-3', '4-3-2-1');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (12, 'The Hound of the Baskervilles',
  'Sir Charles Baskerville is found dead on the moor with the prints of a gigantic hound nearby, and the family legend says a hellhound hunts his line. Sherlock Holmes sends Dr Watson to guard the heir while he watches the moor in secret. Clue by clue Holmes uncovers a neighbour with a claim on the estate and a real dog painted to glow, and the heir survives the final night.',
  '/analyses/the-hound-of-the-baskervilles', '2-2-1-1', '1-2-1-1', '2-4-3-1', '1-4-2-3', '3-4-3-4', '4-4-3-1', '3-2-4-1', '4-2-1-3', '1-2-4-3', '2-1-3-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (13, 'Heart of Darkness',
  'The seaman Marlow takes command of a river steamer for a trading company in the African interior and is sent to bring back its most successful agent, Kurtz. The journey upriver shows him cruelty and waste carried out in the name of progress. He finds Kurtz ruined by the power he has taken and carries him aboard; Kurtz dies on the way downriver, and back in Europe Marlow lies to Kurtz''s fiancée about the dying man''s last words.',
  '/analyses/heart-of-darkness', '2-1-1-1', '1-2-1-2', '2-1-2-2', '4-1-2-3', '3-1-4-3', '1-1-4-1', '4-3-1-2', '1-3-4-2', '2-3-1-4', '3-1-4-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (14, 'The Old Man and the Sea',
  'After eighty-four days without a catch, the old fisherman Santiago rows far out into the Gulf Stream and hooks a giant marlin. For two days and nights he holds the line, until he kills the fish and lashes it to his skiff. Sharks strip it to the bones on the way home, but Santiago returns unbroken and sleeps and dreams of lions.',
  '/analyses/the-old-man-and-the-sea', '2-2-1-2', '1-2-2-1', '2-2-4-3', '1-2-3-2', '3-2-2-2', '4-2-4-3', '1-4-3-2', '2-4-1-3', '3-2-4-1', '4-2-1-3');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (15, 'Frankenstein',
  'The young scientist Victor Frankenstein discovers how to give life to dead matter and builds a creature, then flees from it in horror. The abandoned creature learns speech and reading alone, is rejected wherever it goes, and turns on its maker, killing those he loves. Victor pursues it into the Arctic ice and dies before he can destroy it.',
  '/analyses/frankenstein', '2-2-1-1', '1-2-2-2', '2-1-1-1', '1-1-1-4', '3-1-1-4', '4-1-1-1', '3-1-2-4', '3-4-2-1', '4-3-1-2', '1-3-4-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (16, 'Moby-Dick',
  'Ishmael signs on to the whaler Pequod, whose captain Ahab turns out to care for one thing only: revenge on the white whale that took his leg. Ahab binds the crew to his hunt and ignores every omen and every plea of his first mate. After a three-day chase the whale sinks the ship; only Ishmael survives.',
  '/analyses/moby-dick', '2-2-2-2', '1-2-2-2', '4-3-1-2', '3-3-3-3', '1-3-3-4', '2-3-2-1', '4-1-3-2', '1-2-3-4', '1-4-3-2', '2-4-1-3');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (17, 'Pride and Prejudice',
  'The five Bennet sisters must marry well, since their home will pass to a cousin. Quick-witted Elizabeth takes an instant dislike to the proud Mr Darcy and believes every ill tale about him, and she refuses his first proposal. His letter of explanation and his quiet help when her sister elopes show her how wrong her judgement was, and the story ends with two happy marriages.',
  '/analyses/pride-and-prejudice', '1-2-2-2', '2-2-1-1', '4-2-2-4', '3-2-2-4', '1-2-2-1', '2-2-1-2', '1-3-2-4', '2-1-4-3', '3-1-2-4', '3-4-2-1');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (18, 'Jane Eyre',
  'The orphan Jane survives a cruel childhood and a harsh school and becomes governess at Thornfield Hall, where she and her employer Mr Rochester fall in love. At the altar she learns that he has a living wife, kept locked in the attic, and she leaves rather than become his mistress. Only when she is independent and he is free does she return to marry him.',
  '/analyses/jane-eyre', '2-2-2-2', '2-2-1-1', '4-4-3-3', '3-4-1-2', '1-4-4-2', '2-4-4-4', '2-3-4-1', '3-2-1-4', '4-1-3-2', '1-2-3-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (19, 'Emma',
  'Handsome, clever and rich, Emma Woodhouse amuses herself by arranging the love lives of her neighbours and takes a young friend under her wing to find her a husband. Every match she plans goes wrong, because she reads every sign to fit her schemes. Humbled by her mistakes, she realizes that she herself loves her old friend Mr Knightley, and the couples sort themselves out.',
  '/analyses/emma', '1-2-2-1', '2-2-1-1', '3-1-2-3', '4-1-4-3', '2-1-4-2', '1-1-3-2', '3-4-1-2', '4-2-3-1', '1-3-2-4', '2-1-4-3');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (20, 'The Count of Monte Cristo',
  'Betrayed by jealous rivals on his wedding day, the sailor Edmond Dantès spends fourteen years in an island fortress, where a fellow prisoner teaches him and tells him of a hidden treasure. He escapes, finds the treasure and returns to Paris as the mysterious Count of Monte Cristo to ruin the men who betrayed him one by one. When his revenge costs an innocent child''s life, he stops and leaves for a new life.',
  '/analyses/the-count-of-monte-cristo', '1-2-1-1', '2-2-1-1', '2-3-2-1', '1-3-3-1', '3-3-3-3', '4-3-1-3', '4-3-2-1', '1-4-2-3', '2-3-4-1', '3-2-1-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (21, 'The Necklace',
  'Mathilde Loisel, a clerk''s wife who dreams of luxury, borrows a diamond necklace from a rich friend for a ball, and loses it. She and her husband buy a replacement on ruinous credit and spend ten years of hard labour paying off the debt. Then she learns that the lost necklace was paste.',
  '/analyses/the-necklace', '1-1-2-2', '2-2-1-2', '4-3-4-4', '2-3-3-3', '1-3-1-2', '3-3-4-1', '2-1-3-4', '2-4-3-1', '3-4-1-2', '4-2-3-1');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (22, 'Hamlet',
  'The ghost of the king of Denmark tells his son Hamlet that he was murdered by his brother Claudius, who now wears the crown and has married the widow. Hamlet feigns madness and stages a play to test his uncle''s guilt, but hesitates to act. By the end the revenge is done and Claudius is dead, along with the queen, Laertes and Hamlet himself.',
  '/analyses/hamlet', '1-1-2-1', '2-2-1-2', '3-2-4-3', '1-2-4-4', '2-2-2-2', '4-2-2-2', '3-1-4-2', '4-1-2-3', '4-3-2-1', '1-4-2-3');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (23, 'Great Expectations',
  'The orphan Pip helps an escaped convict on the marshes and later falls for the cold Estella in the house of the jilted Miss Havisham. A secret benefactor makes him a gentleman with great expectations, and he grows ashamed of his humble friends. The benefactor turns out to be the convict, the fortune is lost, and Pip learns to value loyalty over rank.',
  '/analyses/great-expectations', '1-2-2-2', '2-2-2-1', '3-3-4-4', '4-3-4-4', '2-3-3-2', '1-3-1-2', '4-2-1-3', '1-2-4-3', '2-1-3-4', '2-4-3-1');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (24, 'Don Quixote',
  'A country gentleman who has read too many tales of chivalry renames himself Don Quixote and rides out as a knight errant with the farmer Sancho Panza as his squire. He takes windmills for giants and inns for castles, and the world answers with beatings and pranks. Brought home at last, he recovers his wits on his deathbed, turns away from the books of chivalry and dies as the plain gentleman he was.',
  '/analyses/don-quixote', '1-2-2-2', '2-2-2-1', '3-2-4-2', '4-2-2-2', '2-2-2-3', '1-2-4-4', '1-3-4-2', '2-3-1-4', '3-1-4-2', '4-1-2-3');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (25, 'Cyrano de Bergerac',
  'Cyrano, poet and swordsman with a famously large nose, loves his cousin Roxane but believes no woman could love him. When she falls for the handsome, tongue-tied Christian, Cyrano writes his love letters for him. Christian dies in the war, and only fifteen years later, as Cyrano lies dying, does Roxane learn whose soul she loved.',
  '/analyses/cyrano-de-bergerac', '2-1-2-1', '2-2-2-1', '4-2-1-3', '2-2-2-1', '1-2-3-1', '3-2-3-3', '2-4-1-3', '3-2-4-1', '4-2-1-3', '1-2-4-3');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (26, 'King Lear',
  'The old king Lear divides his kingdom between the daughters who flatter him best and banishes the youngest, Cordelia, who will not. The two elder daughters strip him of his knights and shut him out in a storm, and he goes mad. Cordelia returns with an army to save him, but she is defeated and hanged, and Lear dies over her body.',
  '/analyses/king-lear', '1-2-1-2', '2-2-2-2', '1-4-3-2', '2-4-4-2', '4-4-4-3', '3-4-2-3', '3-4-2-1', '4-3-1-2', '1-3-4-2', '2-3-1-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (27, 'Antigone',
  'After a civil war in Thebes, King Creon forbids the burial of the rebel Polynices. His sister Antigone buries him anyway, is caught and is sentenced to be walled up alive. Creon gives way too late: Antigone has hanged herself, and his son and his wife follow her into death.',
  '/analyses/antigone', '2-2-1-2', '2-2-2-2', '2-2-4-2', '1-2-3-3', '3-2-2-3', '4-2-4-2', '1-2-3-4', '1-4-3-2', '2-4-1-3', '3-2-4-1');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (28, 'Anna Karenina',
  'Anna, the wife of a high official in St Petersburg, falls in love with the officer Vronsky and leaves her husband and son for him. Society shuts its doors to her while Vronsky keeps his freedom, and jealousy and isolation wear her down. She throws herself under a train.',
  '/analyses/anna-karenina', '1-1-2-2', '2-2-2-2', '4-3-2-3', '2-3-2-3', '1-3-4-1', '3-3-4-2', '2-1-4-3', '3-1-2-4', '3-4-2-1', '4-3-1-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (29, 'The Picture of Dorian Gray',
  'A painter makes a portrait of the beautiful young Dorian Gray, who wishes that the picture might age instead of him. The wish comes true: Dorian stays young through years of cruelty and vice, while the hidden portrait grows hideous. When he stabs the canvas to be free of it, he is found dead and withered, and the portrait is young again.',
  '/analyses/the-picture-of-dorian-gray', '2-2-2-2', '2-2-2-2', '3-2-1-2', '4-2-3-3', '2-2-4-4', '1-2-4-2', '3-2-1-4', '4-1-3-2', '1-2-3-4', '1-4-3-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (30, 'Robinson Crusoe',
  'The only survivor of a shipwreck, Robinson Crusoe builds a life on an uninhabited island: he salvages tools from the wreck, builds a shelter, grows grain and keeps goats. After many years he saves a captive from cannibals and names him Friday. At last an English ship arrives, Crusoe helps its captain put down a mutiny and sails home.',
  '/analyses/robinson-crusoe', '1-1-1-1', '1-2-1-1', '1-4-4-2', '3-4-1-2', '4-4-3-3', '2-4-4-4', '4-2-3-1', '1-3-2-4', '2-1-4-3', '3-1-2-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (31, 'Macbeth',
  'Three witches tell the Scottish general Macbeth that he will be king. Urged on by his wife, he murders King Duncan and seizes the crown, then has to kill again and again to keep it. Guilt drives Lady Macbeth to madness and death, and Macbeth falls in battle to Macduff.',
  '/analyses/macbeth', '1-1-2-1', '1-2-2-2', '3-4-1-4', '1-4-1-4', '2-4-1-1', '4-4-1-1', '1-4-2-3', '2-3-4-1', '3-2-1-4', '4-1-3-2');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (32, 'Crime and Punishment',
  'The poor student Raskolnikov convinces himself that an extraordinary man may break the law for a higher purpose and kills an old pawnbroker to prove it. Fever and fear torment him, and a patient magistrate closes in on him without proof. Moved by the devout Sonya, he confesses and goes to prison in Siberia, where a new life begins.',
  '/analyses/crime-and-punishment', '1-2-2-1', '2-2-1-1', '3-1-1-4', '4-1-1-4', '2-1-1-1', '1-1-1-1', '2-4-3-1', '3-4-1-2', '4-2-3-1', '1-3-2-4');
INSERT INTO NXAnalyses (id, Caption, StorySynopsis, URLDetails, Q1MC, Q2Story, Q3TLMC, Q3TLOS,
  Q3TLIC, Q3TLRS, SPPatternMC, SPPatternOS, SPPatternIC, SPPatternRS) VALUES (33, 'Othello',
  'Othello, a general of Venice, promotes Cassio over his ensign Iago, who takes revenge by persuading him that his wife Desdemona is unfaithful. A dropped handkerchief becomes proof, and Othello smothers Desdemona in her bed. When Iago''s lie comes out, Othello kills himself.',
  '/analyses/othello', '1-1-2-2', '2-2-2-2', '4-2-2-2', '2-2-2-2', '1-2-4-4', '3-2-4-3', '4-1-2-3', '4-3-2-1', '1-4-2-3', '2-3-4-1');
COMMIT;
