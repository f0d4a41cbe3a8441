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
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face an event that seems bound to happen whatever anyone does, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on an event that seems bound to happen whatever anyone does, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up an event that seems bound to happen whatever anyone does to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on an event that seems bound to happen whatever anyone does, and where does it leave their relationship?</p>'
  WHERE caption = 'Fate';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a forecast of what is coming, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a forecast of what is coming raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a forecast of what is coming, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a forecast of what is coming that neither of them can take back?</p>'
  WHERE caption = 'Prediction';
UPDATE StoryIssue SET QMC = '<p>In which scene does an attempt to change a course that seems set hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings an attempt to change a course that seems set into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on an attempt to change a course that seems set, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does an attempt to change a course that seems set bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Interdiction';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face the path a life seems bound to follow, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on the path a life seems bound to follow, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up the path a life seems bound to follow to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on the path a life seems bound to follow, and where does it leave their relationship?</p>'
  WHERE caption = 'Destiny';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on something taken to be simply true, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does something taken to be simply true raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on something taken to be simply true, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over something taken to be simply true that neither of them can take back?</p>'
  WHERE caption = 'Fact';
UPDATE StoryIssue SET QMC = '<p>In which scene does the feeling of being protected hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings the feeling of being protected into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on the feeling of being protected, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does the feeling of being protected bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Security';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face a sign of danger, real or imagined, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on a sign of danger, real or imagined, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up a sign of danger, real or imagined to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on a sign of danger, real or imagined, and where does it leave their relationship?</p>'
  WHERE caption = 'Threat';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a belief in something that is not real, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a belief in something that is not real raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a belief in something that is not real, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a belief in something that is not real that neither of them can take back?</p>'
  WHERE caption = 'Fantasy';
UPDATE StoryIssue SET QMC = '<p>In which scene does a willingness to consider other ways hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings a willingness to consider other ways into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on a willingness to consider other ways, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does a willingness to consider other ways bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Openness';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face a decision to put something off, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on a decision to put something off, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up a decision to put something off to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on a decision to put something off, and where does it leave their relationship?</p>'
  WHERE caption = 'Delay';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a decision between two ways forward, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a decision between two ways forward raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a decision between two ways forward, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a decision between two ways forward that neither of them can take back?</p>'
  WHERE caption = 'Choice';
UPDATE StoryIssue SET QMC = '<p>In which scene does a judgement made before the facts are known hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings a judgement made before the facts are known into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on a judgement made before the facts are known, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does a judgement made before the facts are known bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Preconception';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face the effort that a task demands, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on the effort that a task demands, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up the effort that a task demands to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on the effort that a task demands, and where does it leave their relationship?</p>'
  WHERE caption = 'Work';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on something that draws people towards it, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does something that draws people towards it raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on something that draws people towards it, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over something that draws people towards it that neither of them can take back?</p>'
  WHERE caption = 'Attract';
UPDATE StoryIssue SET QMC = '<p>In which scene does something that pushes people away hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings something that pushes people away into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on something that pushes people away, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does something that pushes people away bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Repel';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face an effort made against the odds, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on an effort made against the odds, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up an effort made against the odds to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on an effort made against the odds, and where does it leave their relationship?</p>'
  WHERE caption = 'Attempt';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on an instinctive urge, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does an instinctive urge raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on an instinctive urge, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over an instinctive urge that neither of them can take back?</p>'
  WHERE caption = 'Instinct';
UPDATE StoryIssue SET QMC = '<p>In which scene does what the senses report hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings what the senses report into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on what the senses report, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does what the senses report bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Senses';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face the way an event is read, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on the way an event is read, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up the way an event is read to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on the way an event is read, and where does it leave their relationship?</p>'
  WHERE caption = 'Interpretation';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a habit learned through repetition, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a habit learned through repetition raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a habit learned through repetition, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a habit learned through repetition that neither of them can take back?</p>'
  WHERE caption = 'Conditioning';
UPDATE StoryIssue SET QMC = '<p>In which scene does the wisdom to use what one has learned hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings the wisdom to use what one has learned into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on the wisdom to use what one has learned, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does the wisdom to use what one has learned bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Wisdom';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face a practised ability, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on a practised ability, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up a practised ability to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on a practised ability, and where does it leave their relationship?</p>'
  WHERE caption = 'Skill';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on what has been lived through, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does what has been lived through raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on what has been lived through, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over what has been lived through that neither of them can take back?</p>'
  WHERE caption = 'Experience';
UPDATE StoryIssue SET QMC = '<p>In which scene does an insight that goes beyond anything learned hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings an insight that goes beyond anything learned into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on an insight that goes beyond anything learned, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does an insight that goes beyond anything learned bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Enlightenment';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face a preferred way of doing things, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on a preferred way of doing things, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up a preferred way of doing things to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on a preferred way of doing things, and where does it leave their relationship?</p>'
  WHERE caption = 'Approach';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on self-interest, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does self-interest raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on self-interest, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over self-interest that neither of them can take back?</p>'
  WHERE caption = 'Self-Interest';
UPDATE StoryIssue SET QMC = '<p>In which scene does the choice to put others first hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings the choice to put others first into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on the choice to put others first, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does the choice to put others first bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Morality';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face the outlook brought to a task, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on the outlook brought to a task, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up the outlook brought to a task to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on the outlook brought to a task, and where does it leave their relationship?</p>'
  WHERE caption = 'Attitude';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a step that must come before the goal can be reached, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a step that must come before the goal can be reached raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a step that must come before the goal can be reached, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a step that must come before the goal can be reached that neither of them can take back?</p>'
  WHERE caption = 'Prerequisites';
UPDATE StoryIssue SET QMC = '<p>In which scene does a plan for reaching a goal hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings a plan for reaching a goal into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on a plan for reaching a goal, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does a plan for reaching a goal bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Strategy';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face a careful look at how matters stand, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on a careful look at how matters stand, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up a careful look at how matters stand to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on a careful look at how matters stand, and where does it leave their relationship?</p>'
  WHERE caption = 'Analysis';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a condition laid on an effort from outside, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a condition laid on an effort from outside raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a condition laid on an effort from outside, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a condition laid on an effort from outside that neither of them can take back?</p>'
  WHERE caption = 'Preconditions';
UPDATE StoryIssue SET QMC = '<p>In which scene does the truth of who someone really is hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings the truth of who someone really is into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on the truth of who someone really is, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does the truth of who someone really is bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'State of Being';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face the circumstances someone is caught in, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on the circumstances someone is caught in, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up the circumstances someone is caught in to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on the circumstances someone is caught in, and where does it leave their relationship?</p>'
  WHERE caption = 'Situation';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on the way someone judges their circumstances, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does the way someone judges their circumstances raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on the way someone judges their circumstances, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over the way someone judges their circumstances that neither of them can take back?</p>'
  WHERE caption = 'Circumstances';
UPDATE StoryIssue SET QMC = '<p>In which scene does the way someone sees themselves hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings the way someone sees themselves into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on the way someone sees themselves, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does the way someone sees themselves bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Sense of Self';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face what someone knows, or believes they know, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on what someone knows, or believes they know, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up what someone knows, or believes they know to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on what someone knows, or believes they know, and where does it leave their relationship?</p>'
  WHERE caption = 'Knowledge';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on what someone is able to do, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does what someone is able to do raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on what someone is able to do, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over what someone is able to do that neither of them can take back?</p>'
  WHERE caption = 'Ability';
UPDATE StoryIssue SET QMC = '<p>In which scene does a want that pulls someone along hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings a want that pulls someone along into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on a want that pulls someone along, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does a want that pulls someone along bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Desire';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face a thought that will not let go, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on a thought that will not let go, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up a thought that will not let go to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on a thought that will not let go, and where does it leave their relationship?</p>'
  WHERE caption = 'Thought';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on an excuse that hides the real reason, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does an excuse that hides the real reason raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on an excuse that hides the real reason, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over an excuse that hides the real reason that neither of them can take back?</p>'
  WHERE caption = 'Rationalization';
UPDATE StoryIssue SET QMC = '<p>In which scene does a promise to see something through hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings a promise to see something through into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on a promise to see something through, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does a promise to see something through bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Commitment';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face the feeling that it is up to someone to act, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on the feeling that it is up to someone to act, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up the feeling that it is up to someone to act to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on the feeling that it is up to someone to act, and where does it leave their relationship?</p>'
  WHERE caption = 'Responsibility';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a duty accepted in return for something, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a duty accepted in return for something raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a duty accepted in return for something, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a duty accepted in return for something that neither of them can take back?</p>'
  WHERE caption = 'Obligation';
UPDATE StoryIssue SET QMC = '<p>In which scene does what someone is allowed to do hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings what someone is allowed to do into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on what someone is allowed to do, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does what someone is allowed to do bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Permission';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face something that cannot be done without, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on something that cannot be done without, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up something that cannot be done without to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on something that cannot be done without, and where does it leave their relationship?</p>'
  WHERE caption = 'Need';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on the temptation of the easy way out, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does the temptation of the easy way out raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on the temptation of the easy way out, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over the temptation of the easy way out that neither of them can take back?</p>'
  WHERE caption = 'Expediency';
UPDATE StoryIssue SET QMC = '<p>In which scene does something that is missing hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings something that is missing into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on something that is missing, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does something that is missing bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Deficiency';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face what is really so, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on what is really so, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up what is really so to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on what is really so, and where does it leave their relationship?</p>'
  WHERE caption = 'Truth';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on proof that seems to support a belief, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does proof that seems to support a belief raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on proof that seems to support a belief, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over proof that seems to support a belief that neither of them can take back?</p>'
  WHERE caption = 'Evidence';
UPDATE StoryIssue SET QMC = '<p>In which scene does a doubt fed by partial evidence hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings a doubt fed by partial evidence into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on a doubt fed by partial evidence, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does a doubt fed by partial evidence bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Suspicion';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face something untrue that is taken for true, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on something untrue that is taken for true, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up something untrue that is taken for true to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on something untrue that is taken for true, and where does it leave their relationship?</p>'
  WHERE caption = 'Falsehood';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on what something is worth to someone personally, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does what something is worth to someone personally raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on what something is worth to someone personally, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over what something is worth to someone personally that neither of them can take back?</p>'
  WHERE caption = 'Worth';
UPDATE StoryIssue SET QMC = '<p>In which scene does trust that things will turn out well hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings trust that things will turn out well into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on trust that things will turn out well, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does trust that things will turn out well bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Confidence';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face the fear that something will go wrong, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on the fear that something will go wrong, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up the fear that something will go wrong to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on the fear that something will go wrong, and where does it leave their relationship?</p>'
  WHERE caption = 'Worry';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on what something is worth in general, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does what something is worth in general raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on what something is worth in general, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over what something is worth in general that neither of them can take back?</p>'
  WHERE caption = 'Value';
UPDATE StoryIssue SET QMC = '<p>In which scene does the wish to put something to rest hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings the wish to put something to rest into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on the wish to put something to rest, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does the wish to put something to rest bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Closure';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face the expectation of a wished-for outcome, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on the expectation of a wished-for outcome, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up the expectation of a wished-for outcome to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on the expectation of a wished-for outcome, and where does it leave their relationship?</p>'
  WHERE caption = 'Hope';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a wish for something far out of reach, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a wish for something far out of reach raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a wish for something far out of reach, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a wish for something far out of reach that neither of them can take back?</p>'
  WHERE caption = 'Dream';
UPDATE StoryIssue SET QMC = '<p>In which scene does a refusal to accept what is hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings a refusal to accept what is into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on a refusal to accept what is, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does a refusal to accept what is bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Denial';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face an inquiry into what really happened, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on an inquiry into what really happened, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up an inquiry into what really happened to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on an inquiry into what really happened, and where does it leave their relationship?</p>'
  WHERE caption = 'Investigation';
UPDATE StoryIssue SET QMC = '<p>What happens to your Main Character that turns on a first judgement of a matter, and what can they not undo afterwards?</p>',
  QOS = '<p>In which scene does a first judgement of a matter raise the stakes for everyone involved, and what can no one take back afterwards?</p>',
  QIC = '<p>Which event shows the Impact Character''s stance on a first judgement of a matter, and how does it unsettle the Main Character?</p>',
  QRS = '<p>What happens between the Main and the Impact Character over a first judgement of a matter that neither of them can take back?</p>'
  WHERE caption = 'Appraisal';
UPDATE StoryIssue SET QMC = '<p>In which scene does a second look that changes a judgement hit your Main Character hardest, and what new aim does it give them?</p>',
  QOS = '<p>Which event brings a second look that changes a judgement into play for all the characters, and how does it shift the balance between them?</p>',
  QIC = '<p>What does the Impact Character do that turns on a second look that changes a judgement, and what does the Main Character make of it?</p>',
  QRS = '<p>In which scene does a second look that changes a judgement bring the two characters closer or drive them apart?</p>'
  WHERE caption = 'Reappraisal';
UPDATE StoryIssue SET QMC = '<p>Which event makes your Main Character face uncertainty about what to believe, and how does it change their personal situation?</p>',
  QOS = '<p>What happens in the story that turns on uncertainty about what to believe, and whom does it help or harm?</p>',
  QIC = '<p>In which scene does the Impact Character bring up uncertainty about what to believe to put the Main Character to the test?</p>',
  QRS = '<p>Which event between the two characters turns on uncertainty about what to believe, and where does it leave their relationship?</p>'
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
  '<p>The four signposts of a throughline can follow one another in 24 orders. The small
picture on each act card draws the order you chose: its four squares are the four
signposts in their places in the quad, and the line runs through them from act to act,
with the act numbers in the squares.</p>
<p>Every step from one signpost to the next is one of three moves:</p>
<ul>
<li><b>Across</b>: to the companion in the same row, a neighbouring subject that takes on
the colour of the one before.</li>
<li><b>Up or down</b>: to the dependent in the same column, a subject that supplies what
the one before lacks.</li>
<li><b>Diagonal</b>: to the dynamic partner, the opposite subject. This is the sharpest
turn a throughline can take.</li>
</ul>
<p>The three steps of an order form one of six shapes:</p>
<ul>
<li><b>Hook</b> (across, down, across) and <b>Cup</b> (down, across, down) never cross
the quad: the throughline develops steadily from subject to subject.</li>
<li><b>Zigzag</b> (across, diagonal, across) and <b>Lightning</b> (down, diagonal, down)
turn sharply once, in the middle of the story, and end on the opposite of where they
began.</li>
<li><b>Hourglass</b> (diagonal, across, diagonal) and <b>Bow Tie</b> (diagonal, down,
diagonal) turn sharply at the start and again at the end, around a calm middle.</li>
</ul>
<p>No shape is better than another; each gives the throughline a different rhythm. Press
the picture to read about the shape of your order and to see stories that use it.</p>');
UPDATE Dictionary SET note = note || char(10) || '<!-- INCLUDE SignpostOrders -->'
 WHERE fld = 'StoryEncoding' AND instr(note, '<!-- INCLUDE SignpostOrders -->') = 0;
COMMIT;
