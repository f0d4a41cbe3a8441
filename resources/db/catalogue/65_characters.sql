-- The eight archetypes (ids in the order of the character panels), the action and decision
-- side of each of the four trait dimensions, and the 64 traits: each archetype holds one
-- trait per dimension row, the action trait first. Descriptions and trait explanations
-- are plain text: they are shown in plain text areas.
BEGIN;
INSERT INTO Characters (id, Character, Description, CharacterQuad, idCharacterDP) VALUES (1, 'Protagonist',
  'The Protagonist goes after the story goal and keeps the effort towards it moving. It weighs what has to be done, takes the initiative, judges an effort by its immediate effect and wants to know how things really are. Readers follow its push forward, so it is the natural first choice for the role the audience identifies with.',
  'Driver', 2);
INSERT INTO Characters (id, Character, Description, CharacterQuad, idCharacterDP) VALUES (2, 'Antagonist',
  'The Antagonist works against the story goal: it wants to prevent it or to bring about the opposite. It keeps urging the others to reconsider, answers the Protagonist''s moves instead of making the first one, looks for causes and bets on what might be possible. It need not be evil, only opposed.',
  'Driver', 1);
INSERT INTO Characters (id, Character, Description, CharacterQuad, idCharacterDP) VALUES (3, 'Guardian',
  'The Guardian helps the effort towards the goal and speaks for its conscience. It assesses the situation, cuts problems down to size, expects a good end and wants fairness. It is the mentor, protector or helper who clears the path and warns against shortcuts.',
  'Driver', 4);
INSERT INTO Characters (id, Character, Description, CharacterQuad, idCharacterDP) VALUES (4, 'Distraction',
  'The Distraction gets in the way of the effort and tempts the others to take the easy road. It keeps re-assessing, spins out new possibilities, treats nothing as finished and thrives on imbalance. It does not oppose the goal head-on; it pulls attention away from it.',
  'Driver', 3);
INSERT INTO Characters (id, Character, Description, CharacterQuad, idCharacterDP) VALUES (5, 'Reason',
  'Reason acts with calm control and argues by logic. It holds back when holding back serves the plan, goes with the likely outcome, trusts what has been worked out and wants to see the wider picture. It is organized and dependable, and can seem cold.',
  'Passenger', 6);
INSERT INTO Characters (id, Character, Description, CharacterQuad, idCharacterDP) VALUES (6, 'Emotion',
  'Emotion acts on feeling and without restraint. It rushes to protect, sees every possibility, tests things for itself, follows its hunches and knows what it wants. It is passionate and impulsive, often chaotic, but never indifferent.',
  'Passenger', 5);
INSERT INTO Characters (id, Character, Description, CharacterQuad, idCharacterDP) VALUES (7, 'Sidekick',
  'The Sidekick backs someone up and keeps faith in them. It goes along with what comes, works things out by ruling out the alternatives, judges by where an effort finally leads and keeps things moving as they are. Its loyalty may belong to either side.',
  'Passenger', 8);
INSERT INTO Characters (id, Character, Description, CharacterQuad, idCharacterDP) VALUES (8, 'Sceptic',
  'The Sceptic objects and disbelieves. It refuses to go along, pieces together its own conclusions from patterns, fixes on the steps of a process, points out where things do not fit and pushes for change. It voices every doubt the others would rather not hear.',
  'Passenger', 7);
INSERT INTO CharacterDimension (id, dimension) VALUES (1, 'Motivation: Action');
INSERT INTO CharacterDimension (id, dimension) VALUES (2, 'Motivation: Decision');
INSERT INTO CharacterDimension (id, dimension) VALUES (3, 'Purpose: Action');
INSERT INTO CharacterDimension (id, dimension) VALUES (4, 'Purpose: Decision');
INSERT INTO CharacterDimension (id, dimension) VALUES (5, 'Evaluation: Action');
INSERT INTO CharacterDimension (id, dimension) VALUES (6, 'Evaluation: Decision');
INSERT INTO CharacterDimension (id, dimension) VALUES (7, 'Methodology: Action');
INSERT INTO CharacterDimension (id, dimension) VALUES (8, 'Methodology: Decision');
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (1, 'Pursuit',
  'The drive to go after what one wants. A character with this trait sets a goal and heads for it; a setback makes them push harder, not give up.',
  1, 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (2, 'Consider',
  'Weighing a matter before a decision. The character keeps the pros and cons in view and brings an open question back to the table until it is settled.',
  1, 2);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (3, 'Actuality',
  'How things truly are, whatever anyone believes. The character aims at what is objectively real and is not content with appearances.',
  1, 3);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (4, 'Knowledge',
  'What one holds to be true. The character aims to know, and relies on and defends what they know.',
  1, 4);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (5, 'Effect',
  'Judging an effort by the change it makes at once, here and now. The character asks whether a step worked the moment it is taken and counts only what can be seen to have moved.',
  1, 5);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (6, 'Proven',
  'Counting something as true once it has been shown. The character relies on what has been demonstrated and built on it.',
  1, 6);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (7, 'Proaction',
  'Taking the initiative. The character acts first to reach a goal rather than waiting to see what others do.',
  1, 7);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (8, 'Certainty',
  'Acting only on what is sure. The character gathers proof and commits only when the outcome is beyond doubt.',
  1, 8);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (9, 'Avoid',
  'Steering clear of a problem or keeping it from happening. The character sidesteps, heads off trouble before it arrives, and works to prevent rather than to achieve.',
  2, 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (10, 'Reconsider',
  'Questioning a decision that has already been made. The character raises doubts about the chosen course and asks again and again whether it is right.',
  2, 2);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (11, 'Perception',
  'How things look from one point of view. The character aims at how things seem, and at shaping how they are seen by others.',
  2, 3);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (12, 'Thought',
  'The process of thinking a matter through. The character aims at considering a question itself rather than settling it.',
  2, 4);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (13, 'Cause',
  'Looking for what brought a situation about. The character goes after the source of a problem rather than its symptoms.',
  2, 5);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (14, 'Unproven',
  'Treating a claim as open until it has been shown. The character keeps asking whether a belief has really been demonstrated.',
  2, 6);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (15, 'Reaction',
  'Responding to what happens. The character lets the other side move first and then answers it.',
  2, 7);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (16, 'Potentiality',
  'Acting on what might be possible. The character sees openings and chances and is willing to bet on them.',
  2, 8);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (17, 'Help',
  'The urge to assist someone in their effort. The character steps in, lends a hand and eases the way for whoever works towards the goal.',
  3, 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (18, 'Conscience',
  'Holding back from an act because of what it would cost. The character warns that a shortcut or a forbidden gain has a price that will have to be paid.',
  3, 2);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (19, 'Projection',
  'Reading a trend forward: if things go on as they are, where will they stand? The character weighs what is likely rather than certain and steers by the most probable course.',
  3, 3);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (20, 'Equity',
  'Balance and fairness. The character aims at an even, just arrangement in which everyone gets their due.',
  3, 4);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (21, 'Ending',
  'Seeing things in terms of how they will finish. The character looks for closure and recognizes when something is over.',
  3, 5);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (22, 'Expectation',
  'Counting on the consequence that a particular cause ought to bring. The character knows what should follow from a given step, stands ready for it, and is thrown when it fails to come.',
  3, 6);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (23, 'Evaluation',
  'Sizing up a situation as it stands to find the best way through. The character assesses the present and guides the others by that assessment.',
  3, 7);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (24, 'Reduction',
  'Weighing the possible answers by how likely each one is. The character boils a question down to its best odds and acts on the strongest bet, knowing it may still be wrong.',
  3, 8);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (25, 'Hinder',
  'Getting in the way of someone''s effort. The character slows things down, throws obstacles onto the path and drains energy from the work towards the goal.',
  4, 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (26, 'Temptation',
  'Giving in to what is attractive now, whatever it costs later. The character indulges, or lures the others towards the easy way.',
  4, 2);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (27, 'Speculation',
  'Extending what is known into what could possibly come. The character aims at unlikely futures and stakes a lot on them.',
  4, 3);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (28, 'Inequity',
  'Imbalance and unfairness. The character aims at what is out of balance, to exploit it or to stir it up further.',
  4, 4);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (29, 'Unending',
  'Seeing things as going on without end. The character treats every situation as ongoing and will not accept that a matter is closed.',
  4, 5);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (30, 'Determination',
  'Settling on the cause behind an effect. The character forms a firm conclusion about why things happen and acts on it.',
  4, 6);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (31, 'Re-evaluation',
  'Reassessing a situation in the light of something new. The character keeps saying that things have changed and an earlier judgement no longer holds.',
  4, 7);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (32, 'Production',
  'Spinning out what could come of a situation. The character develops possibilities, often more of them than anyone can use.',
  4, 8);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (33, 'Control',
  'Keeping one''s actions focused and in check. The character plans, organizes and restrains impulses so that every move serves a purpose.',
  5, 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (34, 'Logic',
  'Reasoning through causes and effects. The character argues from what follows from what and has little patience with anything that cannot be shown step by step.',
  5, 2);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (35, 'Aware',
  'Perceiving what lies outside oneself. The character aims at noticing the world and the people in it, and what goes on around them.',
  5, 3);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (36, 'Ability',
  'The capacity to do or to be something. The character aims at what they or others are able to do, and at making the most of it.',
  5, 4);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (37, 'Trust',
  'Accepting something without testing it first. The character takes people and information at their word.',
  5, 5);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (38, 'Theory',
  'An explanation that has been worked out and can be relied on. The character reasons from a framework they have built and tested.',
  5, 6);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (39, 'Inaction',
  'Holding back as a deliberate means. The character lets things run their course in the belief that not acting achieves more than acting.',
  5, 7);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (40, 'Probability',
  'Going with the most likely outcome. The character weighs the odds and plans for what will most probably happen.',
  5, 8);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (41, 'Uncontrolled',
  'Letting actions run free, without focus or restraint. The character reacts on the spur of the moment and follows wherever the moment leads.',
  6, 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (42, 'Feeling',
  'Judging by emotion and empathy. The character responds to how things feel to the people involved and speaks for the heart, even against the evidence.',
  6, 2);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (43, 'Self-Aware',
  'Perceiving one''s own existence and inner state. The character aims at knowing themselves and reads every event by what it means for them.',
  6, 3);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (44, 'Desire',
  'The pull towards something better than what is. The character aims at what they want, and the wanting colours everything they do.',
  6, 4);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (45, 'Test',
  'Trying something out to see whether it holds. The character probes, checks and experiments before relying on anything.',
  6, 5);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (46, 'Hunch',
  'A conclusion drawn from scattered signs. The character follows a sense built from impressions that no single fact supports.',
  6, 6);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (47, 'Protection',
  'Building defences against a problem. The character guards what matters and puts safeguards in place before anything goes wrong.',
  6, 7);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (48, 'Possibility',
  'Keeping open every option that might work. The character thinks of alternatives and refuses to rule anything out.',
  6, 8);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (49, 'Support',
  'Backing up someone else''s effort. The character cheers on, follows and helps, usually whoever has earned their loyalty.',
  7, 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (50, 'Faith',
  'Taking something as true without proof. The character believes in the cause, the leader or the outcome, and holds on when the evidence is thin.',
  7, 2);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (51, 'Inertia',
  'Going on as things are going. The character aims at continuing on the present course and resists whatever would alter it.',
  7, 3);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (52, 'Order',
  'An arrangement in which things follow a pattern. The character aims at structure, rules and keeping everything in its place.',
  7, 4);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (53, 'Result',
  'Judging an effort by where it finally leads, once every consequence has played out. The character accepts a setback today for a better end and measures a step by the last link of its chain.',
  7, 5);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (54, 'Accurate',
  'Being within tolerance: good enough for the purpose. The character asks whether something meets the need, not whether it is perfect.',
  7, 6);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (55, 'Acceptance',
  'Going along with things as they are. The character adapts, makes no fuss and takes what comes.',
  7, 7);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (56, 'Deduction',
  'Reaching a certain conclusion by striking out every answer that cannot be true. The character narrows the field step by step until one answer is left, and then trusts it without doubt.',
  7, 8);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (57, 'Oppose',
  'Objecting to someone''s effort point by point. The character does not block the way outright but argues, complains and resists every step.',
  8, 1);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (58, 'Disbelief',
  'Refusing to take anything as true without proof. The character questions every claim and wants evidence before going along.',
  8, 2);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (59, 'Change',
  'Altering the course of things. The character aims at something different from what is, and pushes for it.',
  8, 3);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (60, 'Chaos',
  'Disorder without a pattern. The character aims at breaking up the established arrangement and thrives where things cannot be predicted.',
  8, 4);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (61, 'Process',
  'Attending to how something is done: the chain of steps along the way. The character cares about the course of events more than the end point.',
  8, 5);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (62, 'Non-Accurate',
  'Being out of tolerance: not fitting the need. The character points out where things fall short, miss the mark or do not belong.',
  8, 6);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (63, 'Non-Acceptance',
  'Refusing to go along with what does not suit. The character rejects compromise and pushes back against every imposition.',
  8, 7);
INSERT INTO CharacterTreats (id, caption, dictionary, Characters_id, CharacterDimension_id) VALUES (64, 'Induction',
  'Reaching a conclusion by inferring from a pattern. The character puts small clues together into a possible whole.',
  8, 8);
COMMIT;
