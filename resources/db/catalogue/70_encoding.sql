-- Encoding: the question of every signpost (concern) and plot-sequence item (issue) for each
-- throughline, and the questions on each domain per throughline for the act prompt.
-- The questions are keyed by caption so that they follow the story points whatever their ids;
-- each is one paragraph that the question page sets after the act's description.
BEGIN;
UPDATE StoryConcern SET QMC = '<p>Where does your Main Character run into what happened in the past in this act, and how does it shape what they feel and want?</p>',
  QOS = '<p>Which events of this act put what happened in the past at the centre for all the characters, and who pushes for it or against it?</p>',
  QIC = '<p>In what way does the Impact Character''s handling of what happened in the past challenge the way the Main Character sees things?</p>',
  QRS = '<p>How does what happened in the past strain or strengthen the bond between the Main and the Impact Character in this act?</p>'
  WHERE caption = 'Past';
UPDATE StoryConcern SET QMC = '<p>What does the direction in which things are moving mean to your Main Character personally at this point, and why can they not leave it alone?</p>',
  QOS = '<p>What do the characters fight over when it comes to the direction in which things are moving, and what is at stake for all of them in this act?</p>',
  QIC = '<p>How does the Impact Character stand for the direction in which things are moving in this act, and how does that press on the Main Character?</p>',
  QRS = '<p>Where do the two characters part ways over the direction in which things are moving, and what does that do to their relationship?</p>'
  WHERE caption = 'Progress';
UPDATE StoryConcern SET QMC = '<p>How does your Main Character''s private struggle with what is yet to come show in this act, in what they do and in what they hide?</p>',
  QOS = '<p>How does what is yet to come pull every character of the story into the conflict in this act?</p>',
  QIC = '<p>What does the Impact Character do or say about what is yet to come that the Main Character cannot ignore?</p>',
  QRS = '<p>How does what is yet to come change what the two characters feel for each other in this act?</p>'
  WHERE caption = 'Future';
UPDATE StoryConcern SET QMC = '<p>Where does your Main Character run into the way things stand now in this act, and how does it shape what they feel and want?</p>',
  QOS = '<p>Which events of this act put the way things stand now at the centre for all the characters, and who pushes for it or against it?</p>',
  QIC = '<p>In what way does the Impact Character''s handling of the way things stand now challenge the way the Main Character sees things?</p>',
  QRS = '<p>How does the way things stand now strain or strengthen the bond between the Main and the Impact Character in this act?</p>'
  WHERE caption = 'Present';
UPDATE StoryConcern SET QMC = '<p>What does the need to grasp what something really means mean to your Main Character personally at this point, and why can they not leave it alone?</p>',
  QOS = '<p>What do the characters fight over when it comes to the need to grasp what something really means, and what is at stake for all of them in this act?</p>',
  QIC = '<p>How does the Impact Character stand for the need to grasp what something really means in this act, and how does that press on the Main Character?</p>',
  QRS = '<p>Where do the two characters part ways over the need to grasp what something really means, and what does that do to their relationship?</p>'
  WHERE caption = 'Understanding';
UPDATE StoryConcern SET QMC = '<p>How does your Main Character''s private struggle with the activity at hand and how well it is done show in this act, in what they do and in what they hide?</p>',
  QOS = '<p>How does the activity at hand and how well it is done pull every character of the story into the conflict in this act?</p>',
  QIC = '<p>What does the Impact Character do or say about the activity at hand and how well it is done that the Main Character cannot ignore?</p>',
  QRS = '<p>How does the activity at hand and how well it is done change what the two characters feel for each other in this act?</p>'
  WHERE caption = 'Doing';
UPDATE StoryConcern SET QMC = '<p>Where does your Main Character run into the struggle to get or to keep something in this act, and how does it shape what they feel and want?</p>',
  QOS = '<p>Which events of this act put the struggle to get or to keep something at the centre for all the characters, and who pushes for it or against it?</p>',
  QIC = '<p>In what way does the Impact Character''s handling of the struggle to get or to keep something challenge the way the Main Character sees things?</p>',
  QRS = '<p>How does the struggle to get or to keep something strain or strengthen the bond between the Main and the Impact Character in this act?</p>'
  WHERE caption = 'Obtaining';
UPDATE StoryConcern SET QMC = '<p>What does the hunt for facts mean to your Main Character personally at this point, and why can they not leave it alone?</p>',
  QOS = '<p>What do the characters fight over when it comes to the hunt for facts, and what is at stake for all of them in this act?</p>',
  QIC = '<p>How does the Impact Character stand for the hunt for facts in this act, and how does that press on the Main Character?</p>',
  QRS = '<p>Where do the two characters part ways over the hunt for facts, and what does that do to their relationship?</p>'
  WHERE caption = 'Gathering Information';
UPDATE StoryConcern SET QMC = '<p>How does your Main Character''s private struggle with the plan for putting an idea into practice show in this act, in what they do and in what they hide?</p>',
  QOS = '<p>How does the plan for putting an idea into practice pull every character of the story into the conflict in this act?</p>',
  QIC = '<p>What does the Impact Character do or say about the plan for putting an idea into practice that the Main Character cannot ignore?</p>',
  QRS = '<p>How does the plan for putting an idea into practice change what the two characters feel for each other in this act?</p>'
  WHERE caption = 'Conceptualizing';
UPDATE StoryConcern SET QMC = '<p>Where does your Main Character run into a role that hides who someone truly is in this act, and how does it shape what they feel and want?</p>',
  QOS = '<p>Which events of this act put a role that hides who someone truly is at the centre for all the characters, and who pushes for it or against it?</p>',
  QIC = '<p>In what way does the Impact Character''s handling of a role that hides who someone truly is challenge the way the Main Character sees things?</p>',
  QRS = '<p>How does a role that hides who someone truly is strain or strengthen the bond between the Main and the Impact Character in this act?</p>'
  WHERE caption = 'Being';
UPDATE StoryConcern SET QMC = '<p>What does a real change in someone''s nature mean to your Main Character personally at this point, and why can they not leave it alone?</p>',
  QOS = '<p>What do the characters fight over when it comes to a real change in someone''s nature, and what is at stake for all of them in this act?</p>',
  QIC = '<p>How does the Impact Character stand for a real change in someone''s nature in this act, and how does that press on the Main Character?</p>',
  QRS = '<p>Where do the two characters part ways over a real change in someone''s nature, and what does that do to their relationship?</p>'
  WHERE caption = 'Becoming';
UPDATE StoryConcern SET QMC = '<p>How does your Main Character''s private struggle with the search for an idea nobody has had yet show in this act, in what they do and in what they hide?</p>',
  QOS = '<p>How does the search for an idea nobody has had yet pull every character of the story into the conflict in this act?</p>',
  QIC = '<p>What does the Impact Character do or say about the search for an idea nobody has had yet that the Main Character cannot ignore?</p>',
  QRS = '<p>How does the search for an idea nobody has had yet change what the two characters feel for each other in this act?</p>'
  WHERE caption = 'Conceiving';
UPDATE StoryConcern SET QMC = '<p>Where does your Main Character run into a memory and what it stirs up in this act, and how does it shape what they feel and want?</p>',
  QOS = '<p>Which events of this act put a memory and what it stirs up at the centre for all the characters, and who pushes for it or against it?</p>',
  QIC = '<p>In what way does the Impact Character''s handling of a memory and what it stirs up challenge the way the Main Character sees things?</p>',
  QRS = '<p>How does a memory and what it stirs up strain or strengthen the bond between the Main and the Impact Character in this act?</p>'
  WHERE caption = 'Memories';
UPDATE StoryConcern SET QMC = '<p>What does the reflex that comes before any thought mean to your Main Character personally at this point, and why can they not leave it alone?</p>',
  QOS = '<p>What do the characters fight over when it comes to the reflex that comes before any thought, and what is at stake for all of them in this act?</p>',
  QIC = '<p>How does the Impact Character stand for the reflex that comes before any thought in this act, and how does that press on the Main Character?</p>',
  QRS = '<p>Where do the two characters part ways over the reflex that comes before any thought, and what does that do to their relationship?</p>'
  WHERE caption = 'Preconscious';
UPDATE StoryConcern SET QMC = '<p>How does your Main Character''s private struggle with a desire buried too deep to be admitted show in this act, in what they do and in what they hide?</p>',
  QOS = '<p>How does a desire buried too deep to be admitted pull every character of the story into the conflict in this act?</p>',
  QIC = '<p>What does the Impact Character do or say about a desire buried too deep to be admitted that the Main Character cannot ignore?</p>',
  QRS = '<p>How does a desire buried too deep to be admitted change what the two characters feel for each other in this act?</p>'
  WHERE caption = 'Subconscious';
UPDATE StoryConcern SET QMC = '<p>Where does your Main Character run into what is weighed with open eyes in this act, and how does it shape what they feel and want?</p>',
  QOS = '<p>Which events of this act put what is weighed with open eyes at the centre for all the characters, and who pushes for it or against it?</p>',
  QIC = '<p>In what way does the Impact Character''s handling of what is weighed with open eyes challenge the way the Main Character sees things?</p>',
  QRS = '<p>How does what is weighed with open eyes strain or strengthen the bond between the Main and the Impact Character in this act?</p>'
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
