-- The eight dynamics questions and their two answers each (id order = segment order).
BEGIN;
INSERT INTO Question (id, fld, caption, content, note) VALUES (1, 'MCResolve', 'Main Character Resolve',
  'Will your Main Character change or remain steadfast by the end of the story?',
  '<p>Resolve looks at one moment: the climax. There the Main Character either lets go of the outlook and way of dealing with their trouble that they have carried through the whole story, or they hold on to it. The question is not whether the character learns something or suffers on the way; it is whether their core stance is the same at the end as at the beginning.</p>
<p><b>Change.</b> In the end the Main Character gives up their old outlook and takes on a new one, usually the one the Impact Character has been pressing on them. The story argues that the character''s own way was the heart of the trouble. Build the pressure act by act, let the character resist it, and make the turn at the climax visible in a choice.</p>
<p><b>Steadfast.</b> The Main Character keeps their outlook through every test. The story argues that holding firm is what the situation needs, and the Impact Character is the one who is moved to change. Show what keeping faith costs, and the doubts the character has to overcome to stay the course.</p>
<p>The Impact Character always takes the other side: if the Main Character changes, the Impact Character remains steadfast, and the other way round. Narvex uses this answer, together with Growth, when it derives the other three throughlines on the Throughlines page, so settle it before you construct them.</p>');
INSERT INTO Question (id, fld, caption, content, note) VALUES (2, 'MCGroth', 'Main Character Growth',
  'Is the audience waiting for your Main Character to start something, or to stop something?',
  '<p>Growth describes the direction in which the Main Character''s struggle develops, seen from the audience''s seat. Either the character is doing something that the audience wants to see end, or something is missing that the audience wants to see begin.</p>
<p><b>Start.</b> The character lacks a quality, an act or an insight, and the audience waits for it to appear: the timid clerk who has never once stood up for herself. For a changing Main Character, Start means they must begin something; for a steadfast one, it means they must hold on until something they need finally begins around them.</p>
<p><b>Stop.</b> The character has a drive, habit or belief too many, and the audience waits for it to end: the miser who lets his family go cold. For a changing Main Character, Stop means they must cease something; for a steadfast one, it means they must hold out until a pressure outside them stops.</p>
<p>Make the missing or excessive trait visible early, so that the audience knows what it is waiting for. Narvex reads this answer, with Resolve, when it derives the other throughlines.</p>');
INSERT INTO Question (id, fld, caption, content, note) VALUES (3, 'MCProblemSolvingApproach', 'Main Character Approach',
  'Does your Main Character prefer to solve problems by working on the world around them (Do''er) or by adapting themselves (Be''er)?',
  '<p>Approach is the Main Character''s first preference when trouble appears, not the limit of what they can do. Every character can act and can adapt; the question is which they reach for first and which they fall back on only when the first fails.</p>
<p><b>Externally (Do''er).</b> The character sets out to change the situation: they make plans, take steps, confront people and move things. Their scenes show effort in the world, and they grow impatient with waiting and with talk.</p>
<p><b>Internally (Be''er).</b> The character sets out to change themselves to fit the situation: they adjust their feelings, endure, weigh their attitude and try to become what is needed. Their scenes show inner work, and they tend to avoid open action.</p>
<p>The answer should match the Domain of the Main Character throughline. A Do''er belongs in an external Domain (Situation or Activity), a Be''er in an internal one (Manipulation or Fixed Attitude); Narvex asks you to confirm a choice that does not match.</p>');
INSERT INTO Question (id, fld, caption, content, note) VALUES (4, 'MCProblemSolvingStyle', 'Main Character Problem-Solving Style',
  'Does your Main Character think in a logical, step-by-step way or in an intuitive, holistic way?',
  '<p>Problem-solving style is the pattern of the Main Character''s thinking: how they size up a problem and what they count as a solution. It colours every scene seen through their eyes. Older writing on the theory calls this the Main Character''s <i>mental sex</i>; it has nothing to do with the character''s gender, and either style suits anyone.</p>
<p><b>Logical.</b> The character thinks in causes and effects and works towards a goal in steps. They ask what leads to what, and they judge a solution by whether it reaches the goal. Under stress they push harder along the same line.</p>
<p><b>Intuitive.</b> The character thinks in balances and relationships and weighs many things at once. They ask how things fit together and what feels out of place, and they judge a solution by whether it restores harmony. Under stress they rearrange the whole picture.</p>
<p>Choose the style that the audience should share while it sits in the Main Character''s seat; the contrast with other characters'' styles is a good source of friction.</p>');
INSERT INTO Question (id, fld, caption, content, note) VALUES (5, 'StoryDriver', 'Story Driver',
  'What drives your story forward at its major turning points: actions or decisions?',
  '<p>The Driver is the kind of event that forces the story''s big turns: the inciting event that sets the problem going, the turns between the acts and the climax that settles it. In a well-built story all of these are of one kind, so that the audience feels a single engine at work.</p>
<p><b>Actions.</b> Something happens, and the characters must decide how to respond: a murder is discovered, a storm cuts off the island, a letter arrives. Deeds come first, choices follow.</p>
<p><b>Decisions.</b> Someone makes a choice, and events follow from it: a couple decide to marry, a clerk decides to report the fraud, a king decides to divide his realm. Choices come first, deeds follow.</p>
<p>The Driver is not a measure of how much action the story contains. A quiet family drama can be driven by actions, and a chase can be driven by decisions. Check each turning point of your Overall Story: which came first, the deed or the choice?</p>');
INSERT INTO Question (id, fld, caption, content, note) VALUES (6, 'StoryLimit', 'Story Limit',
  'What will bring your story to its climax: running out of time, or running out of options?',
  '<p>The Limit tells the audience that the story cannot go on forever and makes the tension rise as the end approaches. Introduce it early and remind the audience of it as it tightens.</p>
<p><b>Timelock.</b> A deadline forces the end: the bomb is set for midnight, the wedding is on Saturday, the ship leaves at dawn. Whatever has or has not been done when time runs out decides the outcome. Timelocks make for a hurried feeling.</p>
<p><b>Optionlock.</b> The story ends when the characters have used up their options: the last witness has been heard, the final round is played, every suspect is trapped in the house. There is no clock, but there is no way out either. Optionlocks make for a feeling of pressure closing in.</p>
<p>Give the Limit a concrete form that the audience can count down: hours on a clock, or options taken off a list.</p>');
INSERT INTO Question (id, fld, caption, content, note) VALUES (7, 'StoryOutcome', 'Story Outcome',
  'Do the characters of the Overall Story achieve the goal they set out for?',
  '<p>Outcome measures the Overall Story against its goal: the thing that everyone in the story is trying to reach or to prevent. It looks at the plot from the outside and says nothing yet about how anybody feels about the result.</p>
<p><b>Success.</b> The goal is reached. The thief is caught, the town is saved, the deal is signed. Make sure the audience knows what the goal was, so that it can see it reached.</p>
<p><b>Failure.</b> The goal is not reached, or it is given up. The expedition turns back, the trial is lost, the company goes under. A failure can still be a satisfying end: it depends on the Story Judgement.</p>
<p>State the goal in the first act and let each act bring it nearer or push it away. If the characters reach something other than what they set out for, decide which counts as the goal of your Overall Story.</p>');
INSERT INTO Question (id, fld, caption, content, note) VALUES (8, 'StoryJudgement', 'Story Judgement',
  'At the end of the story, is your Main Character at peace with their personal problem, or still troubled by it?',
  '<p>Judgement measures the story on the personal side: at the end, is the Main Character at peace with their inner trouble, or still tormented by it? It is the story''s verdict on the emotional cost of its events.</p>
<p><b>Good.</b> The Main Character''s personal angst is laid to rest. Whatever happened to the goal, they end the story relieved, reconciled or fulfilled.</p>
<p><b>Bad.</b> The Main Character''s personal angst remains or grows. Whatever happened to the goal, they end the story troubled, bitter or lost.</p>
<p>Read the Judgement together with the Outcome. Success and Good give a clear triumph; Failure and Bad a clear tragedy. Success with Bad is a victory that leaves the Main Character empty; Failure with Good is a loss that sets the Main Character free. The two mixed endings are often the most memorable, because they set the plot''s result against the heart''s.</p>');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (1, 1,
  'The Main Character gives up the outlook they have held and, at the climax, takes on a new one: the story shows their old way as the root of their trouble.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (2, 1,
  'The Main Character keeps their outlook through every test: the story shows holding firm as the right course, and the Impact Character is the one who is moved.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (3, 2,
  'Something is missing: the audience waits for the Main Character to begin what they have lacked, or, if they stay steadfast, for what they hold out for to begin around them.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (4, 2,
  'Something is too much: the audience waits for the Main Character to end a drive, habit or belief, or, if they stay steadfast, for an outside pressure on them to cease.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (5, 3,
  'The Main Character first tries to change the world around them: they plan, act and confront. This suits an external Main Character Domain (Situation or Activity).');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (6, 3,
  'The Main Character first tries to change themselves to fit the world: they adapt, endure and reconsider. This suits an internal Main Character Domain (Manipulation or Fixed Attitude).');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (7, 4,
  'The Main Character thinks in causes, effects and goals, and works through a problem one step at a time.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (8, 4,
  'The Main Character thinks in balances and relationships, and weighs the whole situation at once.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (9, 5,
  'The major turning points are deeds: each act turn begins with something that happens and forces the characters to respond.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (10, 5,
  'The major turning points are choices: each act turn begins with a decision, and the events follow from it.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (11, 6,
  'A deadline ends the story: whatever has been achieved when the time runs out decides the outcome.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (12, 6,
  'The story ends when the characters have used up their options: no clock, but no way out.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (13, 7,
  'The Overall Story characters reach the goal that they set out for.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (14, 7,
  'The Overall Story characters do not reach their goal, or they give it up.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (15, 8,
  'The Main Character''s personal problem is resolved: they end the story at peace with themselves.');
INSERT INTO NXAnswer (id, Question_id, formulation) VALUES (16, 8,
  'The Main Character''s personal problem remains: they end the story still troubled by it.');
COMMIT;
