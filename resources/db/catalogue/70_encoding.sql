-- Encoding: the question of every signpost (concern) and plot-sequence item (issue) for each
-- throughline, and the questions on each domain per throughline for the act prompt.
-- The questions are keyed by caption so that they follow the story points whatever their ids;
-- each is one paragraph that the question page sets after the act's description.
BEGIN;
UPDATE StoryConcern SET QMC = '<p>Which part of your Main Character''s past catches up with them in this act, and why can they not simply leave it behind?</p>',
  QOS = '<p>Which old event comes back to trouble all the characters in this act, and who wants it uncovered or kept buried?</p>',
  QIC = '<p>What from the Impact Character''s past, or from their view of the past, makes the Main Character look again at their own history?</p>',
  QRS = '<p>Which shared history, old debt or old wound between the two characters comes up in this act, and how does it colour what they are to each other now?</p>'
  WHERE caption = 'Past';
UPDATE StoryConcern SET QMC = '<p>How is your Main Character''s personal situation changing in this act, and do they push the change along or try to hold it back?</p>',
  QOS = '<p>Which development is gathering speed for everyone in this act, and who tries to steer it, slow it or profit from it?</p>',
  QIC = '<p>How does the Impact Character stand for a change, or for resistance to change, that the Main Character cannot ignore?</p>',
  QRS = '<p>In which direction is the relationship moving in this act, closer or further apart, and what drives it there?</p>'
  WHERE caption = 'Progress';
UPDATE StoryConcern SET QMC = '<p>What does your Main Character hope or fear for their own future in this act, and what do they do to bring it about or prevent it?</p>',
  QOS = '<p>Which state of affairs do all the characters want to secure or avoid in this act, and what must be arranged for it?</p>',
  QIC = '<p>Which future does the Impact Character see or work towards, and how does that vision unsettle the Main Character''s plans?</p>',
  QRS = '<p>Which future do the two characters picture for themselves together, or apart, and where do their pictures clash?</p>'
  WHERE caption = 'Future';
UPDATE StoryConcern SET QMC = '<p>How does your Main Character deal with the way things stand for them right now, and what do they try to keep or escape?</p>',
  QOS = '<p>Which present conditions hold all the characters in this act, and who fights to keep them and who to change them?</p>',
  QIC = '<p>How does the Impact Character''s present situation hold up a mirror to the Main Character''s?</p>',
  QRS = '<p>How do things stand between the two characters right now, and which of them is content with it?</p>'
  WHERE caption = 'Present';
UPDATE StoryConcern SET QMC = '<p>What does your Main Character need to grasp in this act, and what keeps the meaning from them?</p>',
  QOS = '<p>Which event or person do all the characters struggle to understand in this act, and what depends on their reading of it?</p>',
  QIC = '<p>What does the Impact Character understand, or claim to understand, that the Main Character does not?</p>',
  QRS = '<p>Where do the two characters fail to understand each other in this act, and what would it take for them to see eye to eye?</p>'
  WHERE caption = 'Understanding';
UPDATE StoryConcern SET QMC = '<p>Which task or activity absorbs your Main Character in this act, and what does the doing itself mean to them?</p>',
  QOS = '<p>Which activity draws all the characters in during this act, and who does it well, badly or not at all?</p>',
  QIC = '<p>What does the Impact Character do in this act that sets an example, good or bad, for the Main Character?</p>',
  QRS = '<p>What do the two characters do together in this act, and how does the shared activity test their bond?</p>'
  WHERE caption = 'Doing';
UPDATE StoryConcern SET QMC = '<p>What does your Main Character want to get or hold on to in this act, and what are they ready to pay for it?</p>',
  QOS = '<p>What prize, possession or victory are all the characters after in this act, and who gains or loses it?</p>',
  QIC = '<p>What does the Impact Character have or pursue that shows the Main Character their own wants in a new light?</p>',
  QRS = '<p>What do the two characters gain or lose together in this act, and does it bring them closer or set them against each other?</p>'
  WHERE caption = 'Obtaining';
UPDATE StoryConcern SET QMC = '<p>What does your Main Character set out to find out in this act, and what do they do with what they learn?</p>',
  QOS = '<p>Which facts do all the characters hunt for in this act, and who hides them or uses them against the others?</p>',
  QIC = '<p>What does the Impact Character know, or dig up, that forces the Main Character to reconsider?</p>',
  QRS = '<p>What do the two characters learn about each other in this act, and what does the knowledge change between them?</p>'
  WHERE caption = 'Gathering Information';
UPDATE StoryConcern SET QMC = '<p>Which plan does your Main Character work out in this act, and what does it reveal about how they see their problem?</p>',
  QOS = '<p>Which scheme or design do the characters work out in this act, and who tries to spoil it?</p>',
  QIC = '<p>How does the Impact Character picture the way forward, and why does that picture challenge the Main Character''s own?</p>',
  QRS = '<p>Which plan do the two characters make together, or against each other, and what happens to their trust when it is put into practice?</p>'
  WHERE caption = 'Conceptualizing';
UPDATE StoryConcern SET QMC = '<p>Which role does your Main Character play in this act, and what does it cost them to keep it up?</p>',
  QOS = '<p>Which roles do the characters play towards each other in this act, and who sees through whom?</p>',
  QIC = '<p>Which face does the Impact Character show the Main Character, and what lies behind it?</p>',
  QRS = '<p>Which roles do the two characters play towards each other in this act, and what would happen if they dropped them?</p>'
  WHERE caption = 'Being';
UPDATE StoryConcern SET QMC = '<p>Into whom is your Main Character changing in this act, and do they want that change or resist it?</p>',
  QOS = '<p>Which characters truly change their nature in this act, and what does that change mean for everyone else?</p>',
  QIC = '<p>How is the Impact Character changing, or pressing the Main Character to change, in this act?</p>',
  QRS = '<p>How does each of the two characters change in this act, and can their relationship survive who they are becoming?</p>'
  WHERE caption = 'Becoming';
UPDATE StoryConcern SET QMC = '<p>Which idea does your Main Character hit upon, or fail to find, in this act, and what does it open up for them?</p>',
  QOS = '<p>Which new idea changes the situation for all the characters in this act, and who comes up with it?</p>',
  QIC = '<p>Which idea does the Impact Character bring that the Main Character would never have thought of?</p>',
  QRS = '<p>Which idea arises between the two characters in this act, and how does it change what they can be to each other?</p>'
  WHERE caption = 'Conceiving';
UPDATE StoryConcern SET QMC = '<p>Which memory haunts or comforts your Main Character in this act, and how does it shape what they do now?</p>',
  QOS = '<p>Which memories do the characters share or dispute in this act, and how do they drive the conflict?</p>',
  QIC = '<p>What does the Impact Character remember, or remind the Main Character of, that the Main Character would rather forget?</p>',
  QRS = '<p>Which shared memory binds the two characters or stands between them in this act?</p>'
  WHERE caption = 'Memories';
UPDATE StoryConcern SET QMC = '<p>Which gut reaction of your Main Character gets them into trouble or saves them in this act?</p>',
  QOS = '<p>Which immediate reactions of the characters, acted on without thinking, fuel the conflict in this act?</p>',
  QIC = '<p>How do the Impact Character''s spontaneous reactions provoke or disarm the Main Character?</p>',
  QRS = '<p>Which reflexes between the two characters, a flash of temper or an instinctive kindness, shape their relationship in this act?</p>'
  WHERE caption = 'Preconscious';
UPDATE StoryConcern SET QMC = '<p>Which deep desire drives your Main Character in this act without them quite admitting it?</p>',
  QOS = '<p>Which basic drives, for safety, love or belonging, move all the characters in this act?</p>',
  QIC = '<p>Which hidden longing of the Impact Character touches a buried wish of the Main Character?</p>',
  QRS = '<p>Which unspoken longing holds the two characters together or drives them apart in this act?</p>'
  WHERE caption = 'Subconscious';
UPDATE StoryConcern SET QMC = '<p>What does your Main Character weigh up in this act, and which consideration tips the balance?</p>',
  QOS = '<p>Which considerations do the characters argue over in this act, and whose reasoning wins?</p>',
  QIC = '<p>Which argument of the Impact Character makes the Main Character rethink their own considerations?</p>',
  QRS = '<p>Which considerations do the two characters weigh differently in this act, and how do they deal with the difference?</p>'
  WHERE caption = 'Conscious';
UPDATE StoryIssue SET QMC = '<p>Which event shows your Main Character something they cannot escape, however hard they try?</p>',
  QOS = '<p>Which event strikes all the characters as if it had to happen, and how do they meet it?</p>',
  QIC = '<p>How does the Impact Character accept or defy what is bound to happen, and how does that unsettle the Main Character?</p>',
  QRS = '<p>Which event befalls the two characters that neither of them could have prevented, and how does it change their bond?</p>'
  WHERE caption = 'Fate';
UPDATE StoryIssue SET QMC = '<p>Which forecast or warning does your Main Character hear or make, and how does it change what they do?</p>',
  QOS = '<p>Which prediction spreads among the characters, and who acts on it, for good or ill?</p>',
  QIC = '<p>What does the Impact Character foretell that the Main Character would rather not believe?</p>',
  QRS = '<p>What does one of the two expect of the other, and what happens when the expectation is put to the test?</p>'
  WHERE caption = 'Prediction';
UPDATE StoryIssue SET QMC = '<p>Where does your Main Character step in to stop something that seems sure to happen, and what does the attempt cost?</p>',
  QOS = '<p>Which effort to head off a coming disaster involves everyone, and does it help or make things worse?</p>',
  QIC = '<p>How does the Impact Character try to turn the Main Character from the road they are on?</p>',
  QRS = '<p>When does one of the two step in to change the other''s course, and how is it received?</p>'
  WHERE caption = 'Interdiction';
UPDATE StoryIssue SET QMC = '<p>Which scene shows your Main Character the path their life seems bound to take, and how do they feel about it?</p>',
  QOS = '<p>Which event sets all the characters on a road they cannot leave?</p>',
  QIC = '<p>How does the Impact Character''s sense of their own calling press the Main Character to find theirs?</p>',
  QRS = '<p>Which event makes the two characters feel that they were meant to meet, or meant to part?</p>'
  WHERE caption = 'Destiny';
UPDATE StoryIssue SET QMC = '<p>Which fact does your Main Character rely on in this event, and what happens when it turns out to be shaky?</p>',
  QOS = '<p>Which fact does everyone take for granted, and what happens when someone questions it?</p>',
  QIC = '<p>Which plain fact does the Impact Character confront the Main Character with?</p>',
  QRS = '<p>Which fact about their relationship do the two characters take for granted, and what happens when it proves different?</p>'
  WHERE caption = 'Fact';
UPDATE StoryIssue SET QMC = '<p>Which safeguard does your Main Character trust in this event, and does it hold?</p>',
  QOS = '<p>Which walls, alliances or savings do the characters rely on for safety, and which one fails?</p>',
  QIC = '<p>How does the Impact Character shake or strengthen the Main Character''s feeling of being safe?</p>',
  QRS = '<p>In which scene does one of the two offer the other protection, and at what price?</p>'
  WHERE caption = 'Security';
UPDATE StoryIssue SET QMC = '<p>Which danger, real or imagined, does your Main Character see in this event, and how do they react?</p>',
  QOS = '<p>Which threat alarms all the characters, and who uses the fear to their advantage?</p>',
  QIC = '<p>How does the Impact Character become, or point to, a danger that the Main Character had overlooked?</p>',
  QRS = '<p>When does one of the two feel threatened by the other, and what comes of it?</p>'
  WHERE caption = 'Threat';
UPDATE StoryIssue SET QMC = '<p>Which illusion does your Main Character cling to in this event, and what keeps it alive?</p>',
  QOS = '<p>Which comforting illusion do the characters share, and which event threatens it?</p>',
  QIC = '<p>Which fantasy of the Impact Character, or of the Main Character about them, comes into play?</p>',
  QRS = '<p>Which illusion about each other do the two characters hold, and when does it crack?</p>'
  WHERE caption = 'Fantasy';
UPDATE StoryIssue SET QMC = '<p>When is your Main Character willing, or unwilling, to consider another way, and what follows?</p>',
  QOS = '<p>Which event forces the characters to consider options they had ruled out?</p>',
  QIC = '<p>How does the Impact Character open the Main Character''s mind, or close it?</p>',
  QRS = '<p>In which scene are the two characters open with each other, and what does that openness risk?</p>'
  WHERE caption = 'Openness';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character put off in this event, and what does the waiting cost?</p>',
  QOS = '<p>Which delay holds everyone up, and who benefits from it?</p>',
  QIC = '<p>How does the Impact Character make the Main Character wait, or hurry them on?</p>',
  QRS = '<p>What do the two characters put off between them, and how does the delay weigh on their relationship?</p>'
  WHERE caption = 'Delay';
UPDATE StoryIssue SET QMC = '<p>Which choice must your Main Character make in this event, and what do they give up by making it?</p>',
  QOS = '<p>Which choice faces the characters, and who decides for whom?</p>',
  QIC = '<p>How does the Impact Character''s choice force the Main Character to choose as well?</p>',
  QRS = '<p>Which choice puts the two characters on different sides, or on the same one?</p>'
  WHERE caption = 'Choice';
UPDATE StoryIssue SET QMC = '<p>Which snap judgement does your Main Character make in this event, and where does it lead them?</p>',
  QOS = '<p>Which prejudice among the characters sparks trouble, and who suffers for it?</p>',
  QIC = '<p>Which preconceived idea does the Impact Character hold about the Main Character, or the other way round?</p>',
  QRS = '<p>Which early judgement of each other do the two characters have to overcome?</p>'
  WHERE caption = 'Preconception';
UPDATE StoryIssue SET QMC = '<p>Which hard task does your Main Character take on in this event, and what does it demand of them?</p>',
  QOS = '<p>Which labour does everyone have to put in, and who does more or less than their share?</p>',
  QIC = '<p>How does the Impact Character''s way of working challenge the Main Character''s?</p>',
  QRS = '<p>What do the two characters have to work at together, and does the effort unite or divide them?</p>'
  WHERE caption = 'Work';
UPDATE StoryIssue SET QMC = '<p>What draws your Main Character in this event, and where does the pull lead them?</p>',
  QOS = '<p>Which lure draws the characters together or into trouble?</p>',
  QIC = '<p>What about the Impact Character attracts the Main Character despite their better judgement?</p>',
  QRS = '<p>Which moment draws the two characters towards each other?</p>'
  WHERE caption = 'Attract';
UPDATE StoryIssue SET QMC = '<p>What drives your Main Character away in this event, and what do they leave behind?</p>',
  QOS = '<p>Which event pushes the characters apart or away from their goal?</p>',
  QIC = '<p>What about the Impact Character puts the Main Character off, and what does that reaction say about them?</p>',
  QRS = '<p>Which moment pushes the two characters away from each other?</p>'
  WHERE caption = 'Repel';
UPDATE StoryIssue SET QMC = '<p>Which attempt does your Main Character make against the odds, and how does it turn out?</p>',
  QOS = '<p>Which bold attempt do the characters make, and who tries to make it fail?</p>',
  QIC = '<p>How does the Impact Character''s attempt, successful or not, spur or shame the Main Character?</p>',
  QRS = '<p>What do the two characters attempt together, and how does the outcome affect their bond?</p>'
  WHERE caption = 'Attempt';
UPDATE StoryIssue SET QMC = '<p>When does your Main Character follow their instinct in this event, and is it right?</p>',
  QOS = '<p>Which instinctive reaction of a character changes the course of events for all of them?</p>',
  QIC = '<p>How does the Impact Character''s instinct contradict the Main Character''s reasoning?</p>',
  QRS = '<p>When do the two characters act on instinct towards each other, and what comes of it?</p>'
  WHERE caption = 'Instinct';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character see, hear or feel in this event that changes their view?</p>',
  QOS = '<p>Which sight, sound or sensation sets the characters in motion?</p>',
  QIC = '<p>What does the Impact Character perceive that escapes the Main Character?</p>',
  QRS = '<p>What do the two characters notice about each other in this scene that they had missed before?</p>'
  WHERE caption = 'Senses';
UPDATE StoryIssue SET QMC = '<p>How does your Main Character read what happens in this event, and what if they read it wrongly?</p>',
  QOS = '<p>Which event do the characters interpret differently, and which reading wins?</p>',
  QIC = '<p>How does the Impact Character''s reading of events differ from the Main Character''s?</p>',
  QRS = '<p>Which gesture or word of one do the two characters read differently, and what follows?</p>'
  WHERE caption = 'Interpretation';
UPDATE StoryIssue SET QMC = '<p>Which old habit shows in your Main Character''s behaviour in this event, and does it help or hurt them?</p>',
  QOS = '<p>Which habits of the characters, trained over years, shape what they do in this event?</p>',
  QIC = '<p>How do the Impact Character''s habits rub against the Main Character''s?</p>',
  QRS = '<p>Which habits have the two characters formed with each other, and which event breaks them?</p>'
  WHERE caption = 'Conditioning';
UPDATE StoryIssue SET QMC = '<p>When does your Main Character make wise use of what they know, or fail to?</p>',
  QOS = '<p>Which wise or unwise decision affects everyone in this event?</p>',
  QIC = '<p>What wisdom does the Impact Character show or lack that the Main Character notices?</p>',
  QRS = '<p>When does one of the two offer the other good counsel, and is it taken?</p>'
  WHERE caption = 'Wisdom';
UPDATE StoryIssue SET QMC = '<p>Which skill does your Main Character need in this event, and do they have it?</p>',
  QOS = '<p>Whose skill, or lack of it, decides how this event turns out for everyone?</p>',
  QIC = '<p>How does the Impact Character''s skill challenge or inspire the Main Character?</p>',
  QRS = '<p>How do the two characters'' skills complement or compete with each other in this scene?</p>'
  WHERE caption = 'Skill';
UPDATE StoryIssue SET QMC = '<p>Which past experience does your Main Character draw on in this event, and does it serve them?</p>',
  QOS = '<p>Whose experience do the characters rely on, and is the reliance justified?</p>',
  QIC = '<p>What has the Impact Character lived through that gives their words weight for the Main Character?</p>',
  QRS = '<p>Which experience do the two characters go through together in this scene, and what does it teach them about each other?</p>'
  WHERE caption = 'Experience';
UPDATE StoryIssue SET QMC = '<p>Which sudden insight comes to your Main Character in this event, and what do they do with it?</p>',
  QOS = '<p>Which insight changes how the characters see their struggle?</p>',
  QIC = '<p>How does the Impact Character lead the Main Character to an insight, or stand in its way?</p>',
  QRS = '<p>What insight about their relationship comes to the two characters in this scene?</p>'
  WHERE caption = 'Enlightenment';
UPDATE StoryIssue SET QMC = '<p>How does your Main Character go about the problem in this event, and is it the right way?</p>',
  QOS = '<p>Which ways of tackling the problem clash among the characters in this event?</p>',
  QIC = '<p>How does the Impact Character''s approach show the Main Character another way of going about things?</p>',
  QRS = '<p>How do the two characters'' ways of doing things clash or fit together in this scene?</p>'
  WHERE caption = 'Approach';
UPDATE StoryIssue SET QMC = '<p>Where does your Main Character put their own interest first in this event, and who pays for it?</p>',
  QOS = '<p>Which self-serving act of a character upsets the balance for everyone?</p>',
  QIC = '<p>How does the Impact Character''s self-interest, or lack of it, test the Main Character?</p>',
  QRS = '<p>When does one of the two put themselves before the other, and how does the other respond?</p>'
  WHERE caption = 'Self-Interest';
UPDATE StoryIssue SET QMC = '<p>Where does your Main Character put others first in this event, and what does it cost them?</p>',
  QOS = '<p>Which act of selflessness changes the situation for everyone?</p>',
  QIC = '<p>How does the Impact Character''s sense of what is right put the Main Character on the spot?</p>',
  QRS = '<p>When does one of the two sacrifice something for the other, and is it recognized?</p>'
  WHERE caption = 'Morality';
UPDATE StoryIssue SET QMC = '<p>With which attitude does your Main Character meet this event, and how does it colour the outcome?</p>',
  QOS = '<p>Which attitudes among the characters make the task easier or harder in this event?</p>',
  QIC = '<p>How does the Impact Character''s attitude rub off on the Main Character, or clash with theirs?</p>',
  QRS = '<p>How does the way each of the two looks at the task affect how they get along in this scene?</p>'
  WHERE caption = 'Attitude';
UPDATE StoryIssue SET QMC = '<p>What must your Main Character get or do first before they can go on, and what stands in the way?</p>',
  QOS = '<p>Which preparatory step must the characters complete, and who controls access to it?</p>',
  QIC = '<p>What does the Impact Character insist must come first, and how does the Main Character take it?</p>',
  QRS = '<p>What must happen between the two characters before they can move forward together?</p>'
  WHERE caption = 'Prerequisites';
UPDATE StoryIssue SET QMC = '<p>Which plan does your Main Character follow in this event, and where does it go wrong?</p>',
  QOS = '<p>Which strategies of the opposing sides meet in this event?</p>',
  QIC = '<p>How does the Impact Character''s strategy challenge the Main Character''s?</p>',
  QRS = '<p>How do the two characters plan together, or plot against each other, in this scene?</p>'
  WHERE caption = 'Strategy';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character conclude from a close look at the situation in this event?</p>',
  QOS = '<p>Which careful study of the situation guides the characters, and what does it overlook?</p>',
  QIC = '<p>How does the Impact Character''s analysis of things differ from the Main Character''s?</p>',
  QRS = '<p>What do the two characters conclude about each other after a careful look in this scene?</p>'
  WHERE caption = 'Analysis';
UPDATE StoryIssue SET QMC = '<p>Which condition is imposed on your Main Character in this event, and how do they cope with it?</p>',
  QOS = '<p>Which rule or condition, set from outside, limits what the characters can do?</p>',
  QIC = '<p>Which condition does the Impact Character set for the Main Character?</p>',
  QRS = '<p>Which conditions do the two characters set for each other, and are they fair?</p>'
  WHERE caption = 'Preconditions';
UPDATE StoryIssue SET QMC = '<p>When does your Main Character''s true self show through in this event, whatever role they play?</p>',
  QOS = '<p>Which event reveals what some of the characters really are?</p>',
  QIC = '<p>What does the Impact Character reveal of their true self that affects the Main Character?</p>',
  QRS = '<p>When do the two characters see each other as they truly are?</p>'
  WHERE caption = 'State of Being';
UPDATE StoryIssue SET QMC = '<p>How does your Main Character see their own situation in this event, and how does that view shape their actions?</p>',
  QOS = '<p>Which situation do all the characters have to come to terms with in this event?</p>',
  QIC = '<p>How does the Impact Character make the Main Character see their situation differently?</p>',
  QRS = '<p>How do the two characters see the situation that binds them?</p>'
  WHERE caption = 'Situation';
UPDATE StoryIssue SET QMC = '<p>How does your Main Character judge their circumstances in this event: better or worse than they are?</p>',
  QOS = '<p>Whose judgement of the circumstances prevails among the characters, and with what effect?</p>',
  QIC = '<p>How does the Impact Character''s judgement of circumstances challenge the Main Character''s?</p>',
  QRS = '<p>How do the two characters judge their circumstances together, and where do they disagree?</p>'
  WHERE caption = 'Circumstances';
UPDATE StoryIssue SET QMC = '<p>How does this event shake or confirm the way your Main Character sees themselves?</p>',
  QOS = '<p>Which event shakes how the characters see themselves?</p>',
  QIC = '<p>How does the Impact Character''s self-image challenge the Main Character''s?</p>',
  QRS = '<p>How does each of the two see themselves in the relationship, and which scene shows it?</p>'
  WHERE caption = 'Sense of Self';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character know, or think they know, in this event, and what happens when they act on it?</p>',
  QOS = '<p>Which knowledge gives some characters power over others in this event?</p>',
  QIC = '<p>What does the Impact Character know that the Main Character must face?</p>',
  QRS = '<p>What does one of the two know that the other does not, and what happens when it comes out?</p>'
  WHERE caption = 'Knowledge';
UPDATE StoryIssue SET QMC = '<p>What is your Main Character able, or unable, to do in this event, and what follows from it?</p>',
  QOS = '<p>Whose ability decides how this event turns out for everyone?</p>',
  QIC = '<p>How does the Impact Character''s ability, or limit, show the Main Character their own?</p>',
  QRS = '<p>How do the two characters'' abilities complement each other, or fall short, in this scene?</p>'
  WHERE caption = 'Ability';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character want in this event, and how far will they go to get it?</p>',
  QOS = '<p>Whose desire drives this event for all the characters?</p>',
  QIC = '<p>How does the Impact Character''s desire stir or clash with the Main Character''s?</p>',
  QRS = '<p>What does each of the two want from the other in this scene?</p>'
  WHERE caption = 'Desire';
UPDATE StoryIssue SET QMC = '<p>Which thought will not leave your Main Character alone in this event, and where does it lead them?</p>',
  QOS = '<p>Which idea takes hold of the characters and guides what they do?</p>',
  QIC = '<p>Which thought does the Impact Character plant in the Main Character''s mind?</p>',
  QRS = '<p>What does each of the two think of the other in this scene, and is it said aloud?</p>'
  WHERE caption = 'Thought';
UPDATE StoryIssue SET QMC = '<p>Which excuse does your Main Character tell themselves in this event, and what does it hide?</p>',
  QOS = '<p>Which excuse among the characters covers up the real reason for what they do?</p>',
  QIC = '<p>How does the Impact Character see through, or feed, the Main Character''s excuses?</p>',
  QRS = '<p>Which excuses do the two characters make to each other, and what truth do they avoid?</p>'
  WHERE caption = 'Rationalization';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character commit to in this event, and what will keeping it cost them?</p>',
  QOS = '<p>Which commitment binds the characters in this event, and who breaks it?</p>',
  QIC = '<p>How does the Impact Character''s commitment test the Main Character''s resolve?</p>',
  QRS = '<p>Which commitment do the two characters make to each other, or refuse to make?</p>'
  WHERE caption = 'Commitment';
UPDATE StoryIssue SET QMC = '<p>When does your Main Character feel it is up to them to act in this event, and are they right?</p>',
  QOS = '<p>Who takes responsibility for what happens in this event, and who avoids it?</p>',
  QIC = '<p>How does the Impact Character take on, or lay on, a responsibility that concerns the Main Character?</p>',
  QRS = '<p>Which responsibility for each other do the two characters take on in this scene?</p>'
  WHERE caption = 'Responsibility';
UPDATE StoryIssue SET QMC = '<p>Which duty does your Main Character accept in this event, and what do they expect in return?</p>',
  QOS = '<p>Which obligations tie the characters to each other in this event?</p>',
  QIC = '<p>Which duty does the Impact Character accept or impose that weighs on the Main Character?</p>',
  QRS = '<p>What do the two characters owe each other, and which event calls in the debt?</p>'
  WHERE caption = 'Obligation';
UPDATE StoryIssue SET QMC = '<p>What is your Main Character allowed, or forbidden, to do in this event, and do they obey?</p>',
  QOS = '<p>Who grants or withholds permission among the characters, and what does it decide?</p>',
  QIC = '<p>What does the Impact Character allow or forbid the Main Character, or themselves?</p>',
  QRS = '<p>What do the two characters allow each other in this scene, and where do they draw the line?</p>'
  WHERE caption = 'Permission';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character need in this event that they cannot do without?</p>',
  QOS = '<p>Which need drives all the characters in this event?</p>',
  QIC = '<p>How does the Impact Character''s need, or their lack of one, show the Main Character their own?</p>',
  QRS = '<p>What do the two characters need from each other in this scene?</p>'
  WHERE caption = 'Need';
UPDATE StoryIssue SET QMC = '<p>Which shortcut tempts your Main Character in this event, and do they take it?</p>',
  QOS = '<p>Which convenient solution do the characters choose, and what does it cost later?</p>',
  QIC = '<p>How does the Impact Character tempt the Main Character with an easy way out, or refuse one?</p>',
  QRS = '<p>Which easy way out do the two characters take with each other in this scene?</p>'
  WHERE caption = 'Expediency';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character lack in this event, and how does the lack show?</p>',
  QOS = '<p>Which shortage hampers all the characters in this event?</p>',
  QIC = '<p>What does the Impact Character lack that the Main Character notices, or the other way round?</p>',
  QRS = '<p>What is missing in the relationship of the two characters, and which scene shows it?</p>'
  WHERE caption = 'Deficiency';
UPDATE StoryIssue SET QMC = '<p>Which truth does your Main Character learn or face in this event?</p>',
  QOS = '<p>Which truth comes out in this event, and whom does it help or harm?</p>',
  QIC = '<p>Which truth does the Impact Character stand for or reveal to the Main Character?</p>',
  QRS = '<p>Which truth about their relationship comes out between the two characters?</p>'
  WHERE caption = 'Truth';
UPDATE StoryIssue SET QMC = '<p>Which evidence does your Main Character find in this event, and what do they make of it?</p>',
  QOS = '<p>Which evidence do the characters argue over, and whom does it convict or clear?</p>',
  QIC = '<p>What evidence does the Impact Character present that the Main Character cannot dismiss?</p>',
  QRS = '<p>Which evidence of feeling, or of betrayal, passes between the two characters?</p>'
  WHERE caption = 'Evidence';
UPDATE StoryIssue SET QMC = '<p>Which suspicion grows in your Main Character in this event, and is it justified?</p>',
  QOS = '<p>Which suspicion spreads among the characters and poisons their dealings?</p>',
  QIC = '<p>How does the Impact Character raise or calm the Main Character''s suspicion?</p>',
  QRS = '<p>What does one of the two suspect the other of, and what comes of the doubt?</p>'
  WHERE caption = 'Suspicion';
UPDATE StoryIssue SET QMC = '<p>Which untruth does your Main Character believe or tell in this event?</p>',
  QOS = '<p>Which lie or false belief misleads the characters in this event?</p>',
  QIC = '<p>Which falsehood does the Impact Character expose or spread?</p>',
  QRS = '<p>Which lie stands between the two characters, and what happens when it comes out?</p>'
  WHERE caption = 'Falsehood';
UPDATE StoryIssue SET QMC = '<p>What is personally precious to your Main Character in this event, and why?</p>',
  QOS = '<p>What do the characters value for their own reasons, and how do those values collide?</p>',
  QIC = '<p>What does the Impact Character hold dear that the Main Character does not understand?</p>',
  QRS = '<p>What is the relationship worth to each of the two, and which scene shows it?</p>'
  WHERE caption = 'Worth';
UPDATE StoryIssue SET QMC = '<p>How confident is your Main Character in this event, and is the confidence justified?</p>',
  QOS = '<p>Which event boosts or shatters the confidence of the characters?</p>',
  QIC = '<p>How does the Impact Character strengthen or undermine the Main Character''s confidence?</p>',
  QRS = '<p>How much do the two characters trust that things will work out between them?</p>'
  WHERE caption = 'Confidence';
UPDATE StoryIssue SET QMC = '<p>What worries your Main Character in this event, and how does the worry shape what they do?</p>',
  QOS = '<p>Which worry spreads among the characters, and what does it make them do?</p>',
  QIC = '<p>How does the Impact Character stir up or calm the Main Character''s worries?</p>',
  QRS = '<p>What do the two characters worry about in their relationship in this scene?</p>'
  WHERE caption = 'Worry';
UPDATE StoryIssue SET QMC = '<p>How useful does your Main Character find something in this event, and do they judge it rightly?</p>',
  QOS = '<p>What do the characters consider generally useful, and which event proves them wrong or right?</p>',
  QIC = '<p>How does the Impact Character''s judgement of what is useful challenge the Main Character''s?</p>',
  QRS = '<p>What use are the two characters to each other, and which scene shows it?</p>'
  WHERE caption = 'Value';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character want to bring to an end in this event, and can they?</p>',
  QOS = '<p>Which matter do the characters try to settle once and for all?</p>',
  QIC = '<p>How does the Impact Character help or hinder the Main Character in putting something to rest?</p>',
  QRS = '<p>What do the two characters try to settle between them in this scene?</p>'
  WHERE caption = 'Closure';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character hope for in this event, and what feeds or dashes that hope?</p>',
  QOS = '<p>Which hope keeps the characters going in this event?</p>',
  QIC = '<p>How does the Impact Character give or take away the Main Character''s hope?</p>',
  QRS = '<p>What do the two characters hope for from each other?</p>'
  WHERE caption = 'Hope';
UPDATE StoryIssue SET QMC = '<p>Which dream does your Main Character cherish in this event, and how far out of reach is it?</p>',
  QOS = '<p>Which dream do the characters share, or fight over?</p>',
  QIC = '<p>Which dream of the Impact Character awakens a dream of the Main Character?</p>',
  QRS = '<p>Which dream do the two characters share, or keep from each other?</p>'
  WHERE caption = 'Dream';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character refuse to accept in this event, and what does the refusal cost?</p>',
  QOS = '<p>Which truth do the characters refuse to face, and what happens because of it?</p>',
  QIC = '<p>How does the Impact Character break through or feed the Main Character''s denial?</p>',
  QRS = '<p>What do the two characters refuse to see about each other?</p>'
  WHERE caption = 'Denial';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character look into in this event, and what do they uncover?</p>',
  QOS = '<p>Which inquiry drives the characters, and who obstructs it?</p>',
  QIC = '<p>How does the Impact Character''s inquiry unsettle the Main Character?</p>',
  QRS = '<p>What does one of the two look into about the other, and how does the other react?</p>'
  WHERE caption = 'Investigation';
UPDATE StoryIssue SET QMC = '<p>What is your Main Character''s first judgement of the situation in this event?</p>',
  QOS = '<p>How do the characters size up the situation at first, and who is right?</p>',
  QIC = '<p>How does the Impact Character size up the Main Character, or the situation?</p>',
  QRS = '<p>How do the two characters first size each other up in this scene?</p>'
  WHERE caption = 'Appraisal';
UPDATE StoryIssue SET QMC = '<p>What makes your Main Character think again in this event, and what changes in their view?</p>',
  QOS = '<p>Which event makes the characters rethink their judgement?</p>',
  QIC = '<p>How does the Impact Character make the Main Character reconsider?</p>',
  QRS = '<p>When do the two characters change their opinion of each other?</p>'
  WHERE caption = 'Reappraisal';
UPDATE StoryIssue SET QMC = '<p>What does your Main Character begin to doubt in this event, and how does the doubt show?</p>',
  QOS = '<p>Which doubt spreads among the characters and weakens their resolve?</p>',
  QIC = '<p>How does the Impact Character sow or dispel doubt in the Main Character?</p>',
  QRS = '<p>Which doubt about the other troubles one of the two characters in this scene?</p>'
  WHERE caption = 'Doubt';
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (1, 1,
  'Which circumstance is your Main Character stuck in, and what does it say about who they are? What would they change about it if they could, and what holds them in place?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (1, 2,
  'What is your Main Character busy doing, chasing or learning, and why does it matter so much to them? Where does their own activity get them into trouble?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (1, 3,
  'How does your Main Character work on their own mind or on the minds of others? Which role do they play, which plan do they hatch, and what does that game cost them?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (1, 4,
  'Which belief, fixation or feeling does your Main Character hold on to? Where does it come from, and what would it take for them to let go of it?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (2, 1,
  'Which state of affairs has every character of the story caught up in it? Who profits from the way things stand, who suffers, and who tries to change it?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (2, 2,
  'What activity sets all the characters against each other: a race, a hunt, a search, a fight? Who drives it forward and who tries to stop it?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (2, 3,
  'How do the characters deceive, persuade or reshape one another? Which schemes and changes of mind set the story in motion, and where do they lead?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (2, 4,
  'Which attitudes or prejudices divide the characters of the story? Which opinions collide, and what happens when nobody is willing to move?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (3, 1,
  'In which circumstance does the Impact Character live, and why does it make them hard for the Main Character to ignore? What does their position show the Main Character?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (3, 2,
  'What does the Impact Character do that keeps challenging the Main Character? Which of their deeds sets an example, good or bad, that cannot be overlooked?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (3, 3,
  'How does the Impact Character play with the Main Character''s thinking? Which role, manner or way of seeing do they bring that unsettles the Main Character?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (3, 4,
  'Which firm belief or fixed feeling does the Impact Character stand for? How does that conviction press the Main Character to look at their own?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (4, 1,
  'Which shared circumstance binds the two characters together, or keeps them apart? How does that position test what they are to each other?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (4, 2,
  'What do the two characters do together, or against each other, that puts their relationship to the test? Which shared undertaking strains it?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (4, 3,
  'How do the two characters manipulate each other, play roles towards each other or try to change one another? What does that do to the trust between them?');
INSERT INTO ThroughlineDomain (Throughline_id, StoryProblemClass_id, questions) VALUES (4, 4,
  'Which differing attitudes or feelings stand between the two characters? Which opinion does one hold that the other cannot accept?');
-- The help on signpost orders, pulled into the Encoding page's own article.
INSERT INTO Dictionary (fld, caption, note) VALUES ('SignpostOrders', 'The order of the signposts',
  '<p>The four signposts of a throughline can follow one another in 24 orders. The small picture on each act card draws the order you chose: its four squares are the four signposts in their places in the quad, and the line runs through them from act to act, with the act numbers in the squares.</p>
<p>Every step from one signpost to the next is one of three moves:</p>
<ul>
<li><b>Across</b>: to the companion in the same row, a neighbouring subject that takes on the colour of the one before.</li>
<li><b>Up or down</b>: to the dependent in the same column, a subject that supplies what the one before lacks.</li>
<li><b>Diagonal</b>: to the dynamic partner, the opposite subject. This is the sharpest turn a throughline can take.</li>
</ul>
<p>The three steps of an order form one of six shapes:</p>
<ul>
<li><b>Hook</b> (across, down, across) and <b>Cup</b> (down, across, down) never cross the quad: the throughline develops steadily from subject to subject.</li>
<li><b>Zigzag</b> (across, diagonal, across) and <b>Lightning</b> (down, diagonal, down) turn sharply once, in the middle of the story, and end on the opposite of where they began.</li>
<li><b>Hourglass</b> (diagonal, across, diagonal) and <b>Bow Tie</b> (diagonal, down, diagonal) turn sharply at the start and again at the end, around a calm middle.</li>
</ul>
<p>No shape is better than another; each gives the throughline a different rhythm. Press the picture to read about the shape of your order and to see stories that use it.</p>');
UPDATE Dictionary SET note = note || char(10) || '<!-- INCLUDE SignpostOrders -->'
 WHERE fld = 'StoryEncoding' AND instr(note, '<!-- INCLUDE SignpostOrders -->') = 0;
COMMIT;
