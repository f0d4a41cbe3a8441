-- Content genres with their values, needs, emotions, events, controlling ideas, conventions and
-- obligatory moments, their sub-genres and one guiding question per genre and throughline.
-- Every text here is shown in a plain-text area: no markup.
BEGIN;
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (1, 'Action', 'External', 'Death to Life', 'To stay alive', 'Excitement', 'The showdown with the full force of the enemy', 'Death', 'Life',
  'Life wins when the hero finds the nerve and the wit to act for others; death wins when the hero freezes, gives up or fights only for themselves.',
  '- A hero with a clear skill and a clear weakness.
- An opponent who is stronger, faster or better armed than the hero.
- A clock that keeps running and leaves no time to rest.
- Set pieces that grow bigger and more dangerous from one to the next.
- Helpers who are lost, hurt or turned along the way.',
  '- An attack or a danger that sets the story going.
- The hero''s first attempt to deal with it fails.
- The hero learns how strong the enemy really is.
- A moment when everything seems lost.
- The showdown, won by wit and courage rather than by strength alone.
- The hero is rewarded, or pays the price for the win.',
  2,
  'Action lives on deeds: chases, fights, rescues and escapes. Its trouble is something that must be done against a strong opponent, out in the physical world, so it sits at home in the Activity domain. When your throughline has another Domain, let the deeds grow out of that Domain''s trouble.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (2, 'Crime', 'External', 'Injustice to Justice', 'To live under fair rules', 'Curiosity', 'The culprit is unmasked', 'Injustice', 'Justice',
  'Justice is restored when someone follows the truth without fear or favour; injustice prevails when the powerful can bury the truth or the searcher gives in.',
  '- A crime, usually shown or discovered early.
- An investigator, professional or not, with a personal stake or a personal flaw.
- Clues and false leads laid out fairly for the audience.
- Suspects who each have something to hide.
- A criminal who is clever enough to stay a step ahead for a long time.',
  '- The crime, or the discovery of it.
- The investigator takes up the case.
- A false lead that costs time or a life.
- The investigator is threatened or taken off the case.
- The moment when the pieces fall into place.
- The culprit is revealed and faces the consequences, or escapes them.',
  2,
  'A crime story is driven by the search for who did it and how: questioning, following leads, putting clues together. That search is an activity in the outside world, which is why the genre fits the Activity domain. In another Domain the investigation can turn inward or into a struggle over a state of affairs.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (3, 'Horror', 'External', 'Damnation to Life', 'To escape alive', 'Dread', 'The victim is cornered by the monster', 'Damnation', 'Life',
  'Life is won when the characters face the monster together and see it for what it is; damnation follows when they deny it, split up or let it into themselves.',
  '- A monster, human or not, that is hard to understand and harder to stop.
- A place or condition that the victims cannot simply leave.
- Warnings that are ignored or not believed.
- A slow build from unease to open terror.
- Victims whose own flaws help the monster.',
  '- A first sign of the monster that others explain away.
- The trap closes: there is no easy way out any more.
- Someone dies or is lost to the monster.
- The survivors learn what the monster is or wants.
- The victim is alone with the monster.
- A final confrontation, with a hint that the evil may return.',
  1,
  'In horror the characters are caught: in a house, a town, a body or a curse that they cannot leave. Their trouble is the situation they are trapped in, so the genre fits the Situation domain. With another Domain, let the trap be a deed, a way of thinking or a fixed belief that holds them just as tightly.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (4, 'Love', 'External', 'Hate to Love', 'To be close to another', 'Tenderness', 'The lovers prove their love', 'Hate', 'Love',
  'Love wins when the lovers give up pride and self-protection for each other; it turns to hate when one of them puts their own safety or standing first.',
  '- Two lovers who are right for each other but cannot see it at once.
- Forces that keep them apart: family, rank, distance, a rival or their own fears.
- Helpers and hindrances among friends and family.
- Secrets that must come out before the lovers can be together.
- Moments of closeness that raise the stakes of a possible loss.',
  '- The lovers meet.
- The first spark, often hidden behind quarrels.
- A first kiss or a first open sign of love.
- The break-up, or the moment when love seems lost.
- The proof of love: a sacrifice, a confession or a grand gesture.
- The lovers are united, or parted for good.',
  4,
  'A love story turns on feelings that the characters hold and will not let go of easily: pride, fear of hurt, an old grudge, devotion. Such fixed feelings belong to the Fixed Attitude domain. In another Domain the obstacles between the lovers can be outer circumstances, deeds or the games they play with each other.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (5, 'Performance', 'External', 'Shame to Respect', 'To earn respect', 'Triumph', 'The decisive performance', 'Shame', 'Respect',
  'Respect is earned when the performer risks failing in public and gives their best for something larger than themselves; shame follows when they hide, cheat or perform only for applause.',
  '- A performer with a gift who has not yet proven it.
- A mentor, a team or a rival who shapes the performer.
- Training and rehearsal that show the cost of getting better.
- A clear date for the big event.
- An audience whose judgement matters.',
  '- The performer is called to the contest or the stage.
- An early failure or humiliation.
- Training under a mentor, or against the odds alone.
- A setback that makes the performer want to quit.
- The decisive performance.
- The verdict of the audience, fair or not.',
  2,
  'A performance story builds towards a show, a match, a contest or an exam: a deed that must be carried out in front of others. The trouble lies in doing, which is why the genre fits the Activity domain. In another Domain the contest can be one of circumstances, of roles or of convictions.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (6, 'Society', 'External', 'Impotence to Power', 'To be given a voice', 'Outrage', 'The uprising against those in power', 'Impotence', 'Power',
  'Power passes to the powerless when they speak out together and accept the cost; impotence remains when fear, comfort or division keeps them quiet.',
  '- A social order with clear winners and losers.
- A protagonist from the losing side, or one who discovers its cost.
- Those in power, with reasons of their own.
- Allies who waver between courage and safety.
- A price for speaking out.',
  '- An injustice of the order becomes visible.
- The protagonist is drawn into the conflict.
- The first attempt to resist is crushed.
- A betrayal from within the protagonist''s own side.
- The uprising, open or quiet.
- The order is changed, or the protagonist is broken by it.',
  1,
  'A society story shows people trapped in an order that favours some and crushes others: a class, a regime, a company, a family hierarchy. That order is a state of affairs, so the genre fits the Situation domain. In another Domain the struggle for power can be carried out through deeds, through manipulation or through the beliefs that keep the order in place.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (7, 'Thriller', 'External', 'Damnation to Life', 'To be safe from a hidden threat', 'Suspense', 'The hero is drawn into the villain''s trap', 'Damnation', 'Life',
  'Life wins when the hero sees through the villain''s game and dares to face them; damnation follows when the hero plays by the villain''s rules.',
  '- A villain with a plan and the means to carry it out.
- A hero who is personally drawn into the villain''s game.
- Twists and false trails that keep the audience guessing.
- A ticking clock.
- Danger to someone the hero cares about.',
  '- A crime or attack that shows what the villain can do.
- The hero becomes a target or a piece in the villain''s plan.
- The hero discovers the villain''s scheme.
- The villain strikes at what the hero holds dear.
- The hero walks into the trap on purpose.
- The final duel of wits, and its cost.',
  3,
  'A thriller is a game of minds: the villain plans, deceives and manipulates, and the hero must see through the scheme before it closes. That struggle of plans and deceptions places the genre in the Manipulation domain. In another Domain the threat can grow out of a situation, a pursuit or a fixed obsession.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (8, 'War', 'External', 'Dishonor to Honor', 'To stand by one''s comrades', 'Fierce loyalty', 'The decisive battle', 'Dishonor', 'Honor',
  'Honor is kept when soldiers stand by each other and by what is right, even at the cost of their lives; dishonor follows when they save themselves at the cost of others.',
  '- A unit or group of comrades with very different members.
- An enemy, but also leaders and orders that may be wrong.
- The physical cost of fighting, shown plainly.
- Moral choices that have no clean answer.
- A home that the soldiers long for.',
  '- The call to arms or the arrival at the front.
- The first taste of battle and of loss.
- A choice between an order and a comrade.
- A defeat or a betrayal.
- The decisive battle.
- The survivors count the cost.',
  1,
  'War places people in a state of emergency that none of them chose: a front line, an occupied town, a siege. Their trouble is the situation of war itself, so the genre fits the Situation domain. In another Domain the war can show through the fighting, through propaganda and deceit, or through the loyalties that people hold.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (9, 'Western', 'External', 'Subjugation to Freedom', 'To live by one''s own rules', 'Defiance', 'The lone stand against the oppressor', 'Subjugation', 'Freedom',
  'Freedom is won when someone stands up alone for those who cannot defend themselves; subjugation remains when people bow to force to keep what they have.',
  '- A wild or lawless place at the edge of order.
- A loner with a past and a code of their own.
- A community that needs protection but distrusts its protector.
- A ruthless force that takes what it wants.
- Vast landscapes that dwarf the people in them.',
  '- The loner arrives or is drawn into the community''s trouble.
- The oppressor shows their power.
- The community refuses to stand together.
- The loner is beaten, wounded or driven out.
- The lone stand.
- The loner leaves, or stays and changes.',
  1,
  'A western is set at an edge where the law is weak: a frontier, an outpost, a lawless town. The characters'' trouble is the state of that place, so the genre fits the Situation domain. In another Domain the struggle for freedom can be a deed, a game of wills or a clash of convictions.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (10, 'Morality', 'Internal', 'Selfishness to Altruism', 'To be at peace with one''s conscience', 'Compassion', 'The sacrifice for another', 'Selfishness', 'Altruism',
  'Altruism wins when a character sees the needs of others as their own and acts on it; selfishness prevails when they turn away to protect their comfort or their pride.',
  '- A protagonist whose selfishness is shown early and plainly.
- People who suffer from that selfishness.
- A guide, a conscience or a mirror figure.
- Temptations that offer an easy way out.
- A choice that cannot be taken back.',
  '- The protagonist''s selfishness does harm.
- A call to change that is refused.
- The protagonist sees the cost of their ways.
- A relapse into old habits.
- The sacrifice, or the refusal of it.
- The protagonist lives with what they have become.',
  4,
  'A morality story follows a character whose selfishness is rooted in a fixed view of themselves and of others, and who either lets go of it or hardens in it. Such a rooted attitude belongs to the Fixed Attitude domain. In another Domain the moral test can come through circumstances, through deeds or through the roles a character plays.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (11, 'Status', 'Internal', 'Failure to Success', 'To earn respect', 'Admiration', 'The choice between success and integrity', 'Failure', 'Success',
  'Real success comes when a character rises without betraying who they are; failure follows when they sell themselves for a place among others.',
  '- A character who wants to rise, or fears to fall.
- A world with visible ranks and signs of standing.
- A mentor and a cautionary example.
- Temptations to cut corners.
- A price for every step up.',
  '- The character''s place in the world is shown, and what they want instead.
- A first chance to rise.
- Early success that goes to their head, or early failure that stings.
- The character is tempted to betray a friend or a value.
- The choice between standing and integrity.
- The character''s new place, and what it cost.',
  3,
  'A status story follows a character who tries to rise or keep their place: they change their manners, play roles and reshape themselves to be accepted. That work on oneself and on others'' opinions belongs to the Manipulation domain. In another Domain the climb can be a matter of circumstances, of achievements or of pride.');
INSERT INTO SGGenre (id, caption, category, valueshift, need, emotion, event, valneg, valpos,
    controllingidea, conventions, obligatorymoments, StoryProblemClass_id, domainreason)
  VALUES (12, 'Worldview', 'Internal', 'Ignorance to Wisdom', 'To understand the world as it is', 'Wonder', 'The insight that changes everything', 'Ignorance', 'Wisdom',
  'Wisdom comes when a character lets experience break the picture they held and builds a truer one; ignorance remains when they cling to the picture whatever the world shows them.',
  '- A protagonist with a limited or mistaken view of the world.
- Experiences that do not fit that view.
- A teacher, willing or not.
- Disillusion before understanding.
- A world richer or harsher than the protagonist believed.',
  '- The protagonist''s view of the world is shown.
- An event that cannot be explained by that view.
- The protagonist''s first attempts to hold on to the old view.
- Disillusion: the old view collapses.
- The insight that makes a new view possible.
- The protagonist lives by the new view, or refuses it.',
  4,
  'A worldview story follows a character whose picture of the world is too small, too naive or too bitter, and who comes to see it differently. A picture of the world that one holds on to is a fixed attitude, so the genre fits the Fixed Attitude domain. In another Domain the new view can be forced by circumstances, by experience or by the people who play with the character''s mind.');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (1, 1, 'Survival against nature', 'Opponent',
  'The enemy is the wild itself: the sea, a mountain, a storm, a desert or a wild animal, and there is no one to bargain with.',
  'Robinson Crusoe; Jaws; The Revenant');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (2, 1, 'Rescue mission', 'Goal',
  'A hero or a team sets out to bring someone back alive from a dangerous place, against the clock.',
  'Saving Private Ryan; Finding Nemo');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (3, 1, 'Heist', 'Goal',
  'A group plans and carries out a daring theft, and the plan meets the unexpected.',
  'Ocean''s Eleven; The Italian Job');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (4, 1, 'One against many', 'Opponent',
  'A single hero faces a whole band of enemies in a closed place.',
  'Die Hard; Assault on Precinct 13');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (5, 2, 'Detective puzzle', 'Investigator',
  'A clever investigator solves a closed mystery by reasoning, and the audience can play along.',
  'The Hound of the Baskervilles; Murder on the Orient Express');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (6, 2, 'Hard-boiled', 'Investigator',
  'A worn-out investigator moves through a corrupt city where nobody is innocent.',
  'The Maltese Falcon; Chinatown');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (7, 2, 'Told by the criminal', 'Point of view',
  'The story follows the criminal, and the audience watches the net close around them.',
  'Crime and Punishment; Breaking Bad');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (8, 3, 'Supernatural', 'Monster',
  'The threat comes from beyond nature: a ghost, a demon, a curse.',
  'The Haunting of Hill House; The Exorcist');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (9, 3, 'Human monster', 'Monster',
  'The threat is a person whose cruelty has no reason the victims can grasp.',
  'Psycho; The Silence of the Lambs');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (10, 3, 'Creature', 'Monster',
  'The threat is a creature of nature or science that hunts the characters.',
  'Frankenstein; Alien');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (11, 4, 'First love', 'Stage of life',
  'Two young people discover love and its cost for the first time.',
  'Romeo and Juliet; Call Me by Your Name');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (12, 4, 'Love against the odds', 'Obstacle',
  'Class, family, war or distance stand between the lovers.',
  'Pride and Prejudice; Casablanca');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (13, 4, 'Second chance', 'Stage of life',
  'Former lovers meet again and must decide whether the old bond is worth a new try.',
  'Persuasion; Before Sunset');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (14, 5, 'Sports', 'Field',
  'An athlete or a team works towards the decisive match or race.',
  'Rocky; Chariots of Fire');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (15, 5, 'Stage and music', 'Field',
  'An artist works towards the performance that will make or break them.',
  'Billy Elliot; Whiplash');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (16, 6, 'Domestic', 'Scale',
  'The struggle for power plays out within a family or a household.',
  'A Doll''s House; Parasite');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (17, 6, 'Political', 'Scale',
  'The struggle for power plays out in a state, a party or a movement.',
  'Animal Farm; The Hunger Games');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (18, 6, 'Workplace', 'Scale',
  'The struggle for power plays out in a company, an office or a profession.',
  'Norma Rae; Erin Brockovich');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (19, 7, 'Psychological', 'Threat',
  'The danger lies in a mind, the villain''s or the hero''s own, and reality itself becomes uncertain.',
  'Rebecca; Gone Girl');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (20, 7, 'Espionage', 'Threat',
  'Agents, double agents and secrets; nobody is what they seem.',
  'The Spy Who Came in from the Cold; The Thirty-Nine Steps');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (21, 7, 'Legal', 'Threat',
  'A trial becomes the arena in which the hero must outwit a dangerous opponent.',
  'The Firm; Primal Fear');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (22, 8, 'At the front', 'Perspective',
  'The story stays with the soldiers in the fighting.',
  'All Quiet on the Western Front; Platoon');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (23, 8, 'Home front', 'Perspective',
  'The story shows those who stay behind and live under the war.',
  'Mrs. Miniver; The Book Thief');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (24, 9, 'Frontier town', 'Setting',
  'A settlement at the edge of the law must be defended from those who would rule it.',
  'High Noon; Shane');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (25, 9, 'Open trail', 'Setting',
  'A journey through wild country, with the law far behind.',
  'Stagecoach; True Grit');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (26, 10, 'Redemption', 'Direction',
  'A selfish character learns to put others first.',
  'A Christmas Carol; Schindler''s List');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (27, 10, 'Fall', 'Direction',
  'A character gives in to selfishness step by step and loses what mattered.',
  'Macbeth; There Will Be Blood');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (28, 10, 'Testing', 'Direction',
  'A good character is tempted and must prove their goodness under pressure.',
  'Les Misérables; High Noon');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (29, 11, 'Rise', 'Direction',
  'A character climbs from a low place and must keep their soul on the way up.',
  'Great Expectations; Rocky');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (30, 11, 'Downfall', 'Direction',
  'A character who had it all loses their place, and perhaps finds something better.',
  'King Lear; Citizen Kane');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (31, 12, 'Coming of age', 'Change',
  'A young person leaves a child''s picture of the world behind.',
  'To Kill a Mockingbird; The Catcher in the Rye');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (32, 12, 'Disillusionment', 'Change',
  'A believer loses faith in a cause, a person or an ideal.',
  'The Great Gatsby; Nineteen Eighty-Four');
INSERT INTO SGGenreSub (id, ContentGenre_id, subgenre, category, explanation, example) VALUES (33, 12, 'Education', 'Change',
  'A character learns through a teacher or a new world what they did not know.',
  'Good Will Hunting; Dead Poets Society');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (1, 1,
  'What does the Main Character risk personally in the fight, and which fear must they overcome to act?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (1, 2,
  'Which danger threatens everyone, and what must all the characters do to come out alive?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (1, 3,
  'How does the Impact Character''s way of facing danger challenge the Main Character''s way?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (1, 4,
  'How does fighting side by side, or against each other, change what the two characters are to each other?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (2, 1,
  'What does the Main Character personally need to find out, and what in their own past makes the truth hard to face?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (2, 2,
  'Which wrong has upset everyone''s sense of fairness, and who gains from keeping the truth hidden?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (2, 3,
  'How does the Impact Character''s view of right and wrong put the Main Character''s view to the test?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (2, 4,
  'How does the search for the truth build or break the trust between the two characters?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (3, 1,
  'What in the Main Character''s own life feels like a trap, and how does that fear shape the way they meet the monster?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (3, 2,
  'Which trap holds all the characters, and what must they do together to break out of it?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (3, 3,
  'How does the Impact Character''s way of facing the dread unsettle the Main Character?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (3, 4,
  'How does the shared terror pull the two characters together or turn them against each other?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (4, 1,
  'What keeps the Main Character from opening their heart, and what would they have to give up to do so?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (4, 2,
  'Which forces in the world of the story keep the lovers apart, and who profits from it?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (4, 3,
  'How does the Impact Character''s way of loving or refusing love challenge the Main Character?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (4, 4,
  'What must each of the two give to the other for their bond to hold?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (5, 1,
  'What does the Main Character need to prove to themselves, and what shame do they carry into the contest?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (5, 2,
  'Which contest or performance do all the characters work towards, and what does winning or losing mean for them?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (5, 3,
  'How does the Impact Character''s skill, standards or example press the Main Character to do better or give up?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (5, 4,
  'How does the contest make the two characters rivals, partners or both?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (6, 1,
  'Where does the Main Character stand in the order of things, and what would they risk by speaking up?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (6, 2,
  'Which order of power holds all the characters, and who fights to keep it or to break it?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (6, 3,
  'How does the Impact Character''s place in the order challenge the Main Character''s acceptance of it?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (6, 4,
  'How does the difference in power between the two characters shape their relationship?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (7, 1,
  'How is the Main Character personally caught in the villain''s game, and which weakness does the villain use against them?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (7, 2,
  'Which hidden scheme threatens everyone, and who is working for or against it without knowing?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (7, 3,
  'How does the Impact Character''s way of playing the game challenge the Main Character''s?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (7, 4,
  'How does the danger test whether the two characters can trust each other?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (8, 1,
  'What does the Main Character owe their comrades, and what must they overcome in themselves to stand by them?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (8, 2,
  'Which war holds all the characters, and how does each side fight for honor or for survival?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (8, 3,
  'How does the Impact Character''s idea of honor challenge the Main Character''s?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (8, 4,
  'How does the war forge or break the bond between the two characters?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (9, 1,
  'Which code does the Main Character live by, and what makes them stand up for others at last?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (9, 2,
  'Which force keeps the community in its grip, and what would it take for everyone to be free?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (9, 3,
  'How does the Impact Character''s way of living outside or inside the law challenge the Main Character?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (9, 4,
  'How does the struggle for freedom bind the two characters together or set them against each other?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (10, 1,
  'What does the Main Character hold on to for their own sake, and whom does it hurt?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (10, 2,
  'Which choice between self and others faces all the characters, and who chooses which way?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (10, 3,
  'How does the Impact Character''s selflessness or selfishness hold up a mirror to the Main Character?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (10, 4,
  'What must each of the two give up for the other, and will they?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (11, 1,
  'Which place does the Main Character want in the world, and what are they willing to become to get it?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (11, 2,
  'Which ladder of standing do all the characters climb, and who keeps the others down?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (11, 3,
  'How does the Impact Character''s standing, or their indifference to it, challenge the Main Character''s ambition?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (11, 4,
  'How does the difference in standing between the two affect what they are to each other?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (12, 1,
  'Which picture of the world does the Main Character hold, and which experience shakes it?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (12, 2,
  'Which mistaken belief do all the characters share, and what happens as it breaks down?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (12, 3,
  'How does the Impact Character''s view of the world open or close the Main Character''s eyes?');
INSERT INTO SGGenreTLQuestion (SGGenre_id, Throughline_id, tlquestion) VALUES (12, 4,
  'How do the two characters change each other''s picture of the world?');
-- The help on the genre catalogue, pulled into the genre panel's own article.
INSERT INTO Dictionary (fld, caption, note) VALUES ('GenreCatalogue', 'The genres of the catalogue',
  '<p>Each genre is described by the value that its story puts at stake, moving from a negative to a positive pole, by the need of the audience it serves, by the emotion it leaves and by the event that the audience waits for. You can search the genres by any of these four: choose the category and then one of its values.</p>
<p><b>External genres</b> draw their conflict from outside the protagonist:</p>
<ul>
<li><b>Action</b>: from death to life</li>
<li><b>Crime</b>: from injustice to justice</li>
<li><b>Horror</b>: from damnation to life</li>
<li><b>Love</b>: from hate to love</li>
<li><b>Performance</b>: from shame to respect</li>
<li><b>Society</b>: from impotence to power</li>
<li><b>Thriller</b>: from damnation to life</li>
<li><b>War</b>: from dishonor to honor</li>
<li><b>Western</b>: from subjugation to freedom</li>
</ul>
<p><b>Internal genres</b> draw their conflict from within the protagonist:</p>
<ul>
<li><b>Morality</b>: from selfishness to altruism</li>
<li><b>Status</b>: from failure to success</li>
<li><b>Worldview</b>: from ignorance to wisdom</li>
</ul>
<p>For every genre the explanation names the Domain that suits it best and why, asks one guiding question for the throughline you chose, and lists its controlling idea, its conventions (the setting, cast and devices the audience expects) and its obligatory moments (the scenes without which the audience feels cheated). A sub-genre narrows the genre further and names stories that show it.</p>
<p>A story may end with the negative pole: a tragedy is a genre story too. Whether the value ends high or low follows from your Story Outcome and Story Judgement.</p>');
UPDATE Dictionary SET note = note || char(10) || '<!-- INCLUDE GenreCatalogue -->'
 WHERE fld = 'SGGenre' AND instr(note, '<!-- INCLUDE GenreCatalogue -->') = 0;
COMMIT;
