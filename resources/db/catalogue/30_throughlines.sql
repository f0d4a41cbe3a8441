-- The four throughlines, the four modes of expression and each mode per throughline.
BEGIN;
INSERT INTO Throughline (id, caption, note, tlshort, "order") VALUES (1, 'Main Character Throughline',
  '<p>The Main Character throughline is the story seen from the inside. The audience stands in one character''s shoes and meets the story''s trouble as <i>I</i>: my problem, my worries, my doubts. This throughline follows that character''s personal problem, not their part in the plot.</p>
<p>The Main Character need not be the protagonist. The protagonist pursues the story''s goal; the Main Character is the one through whose eyes the audience feels the story. Often one person plays both parts, but they can be split, as when a quiet friend tells of a hero''s deeds.</p>
<p><b>How to develop it</b></p>
<ul>
<li>Choose the Domain of the Main Character''s personal problem. It should suit the Approach: an external Domain (Situation, Activity) for a Do''er, an internal one (Manipulation, Fixed Attitude) for a Be''er.</li>
<li>Go down the levels: the Concern is what the character personally wants or fears, the Issue is the value their inner conflict turns on, the Problem is the root of their trouble.</li>
<li>The Main Character''s Domain and the Impact Character''s form a dynamic pair: the two look at one trouble from opposite sides.</li>
<li>Let every act show the personal side of its signpost, and make the climax the moment where the character''s Resolve is put to the test.</li>
</ul>',
  'MC', 1);
INSERT INTO Throughline (id, caption, note, tlshort, "order") VALUES (2, 'Overall Story Throughline',
  '<p>The Overall Story throughline is the story seen from outside, the way a general watches a battle from a hill. Here the audience meets the trouble as <i>they</i>: everyone in the story is caught up in it, and each character is seen by the function they serve (who pursues the goal, who resists it, who reasons, who feels) rather than by their inner life.</p>
<p>This is the throughline most people call the plot. It holds the story''s goal, the efforts for and against it, and the Driver, Limit, Outcome and Judgement that you set on the Overall Story page.</p>
<p><b>How to develop it</b></p>
<ul>
<li>Choose the Domain that names the kind of trouble that all characters share.</li>
<li>The Concern is the area of the shared goal: the story goal is always of the same kind as the Overall Story Concern.</li>
<li>The Issue is the measure by which the characters'' efforts are judged, and the Problem is the source of the trouble for everyone.</li>
<li>Its Domain forms a dynamic pair with the Relationship Story''s Domain.</li>
<li>Sketch the four signposts as the four stages of the plot, and cast the eight archetypes on the Characters page to carry out its functions.</li>
</ul>',
  'OS', 2);
INSERT INTO Throughline (id, caption, note, tlshort, "order") VALUES (3, 'Impact Character Throughline',
  '<p>The Impact Character throughline sees the story as <i>you</i>: the one person who challenges the Main Character''s way of seeing things, by example, by pressure or simply by being what they are. The Impact Character may be a friend, a rival, a mentor or a lover; they need not be the antagonist. What defines them is their effect on the Main Character.</p>
<p>The Impact Character embodies the alternative. If the Main Character changes, it is towards the Impact Character''s way; if the Main Character stays steadfast, the Impact Character is the one who changes.</p>
<p><b>How to develop it</b></p>
<ul>
<li>Decide what the Impact Character stands for, and in what kind of deeds or attitudes it shows. Their Domain forms a dynamic pair with the Main Character''s.</li>
<li>Go down through Concern, Issue and Problem as the terms in which the Impact Character presses on the Main Character.</li>
<li>Give the influence a course: in each act the Impact Character should press in a new way, and the pressure should grow towards the climax.</li>
<li>Let the audience see the Impact Character from the Main Character''s seat: we learn of their inner life only as far as it reaches the Main Character.</li>
</ul>',
  'IC', 3);
INSERT INTO Throughline (id, caption, note, tlshort, "order") VALUES (4, 'Relationship Story Throughline',
  '<p>The Relationship Story throughline sees the story as <i>we</i>: the relationship between the Main Character and the Impact Character as a living thing of its own. It may be a friendship, a rivalry, a marriage, a partnership or a bond between teacher and pupil. It carries the story''s passion: the argument between the two ways of seeing, fought out between two people who matter to each other.</p>
<p>Two detectives investigating a murder show the difference: the case is the Overall Story, the Main Character''s burn-out and the partner''s challenge are the Main and Impact Character throughlines, and the partnership itself, with its trust and its quarrels, is the Relationship Story.</p>
<p><b>How to develop it</b></p>
<ul>
<li>Name the relationship and what troubles it. Its Domain forms a dynamic pair with the Overall Story''s Domain.</li>
<li>Use Concern, Issue and Problem to say what the two are at odds about within the relationship.</li>
<li>Show the relationship in a different state in each act, and decide where it stands at the end: grown, broken, or changed in kind.</li>
</ul>',
  'RS', 4);
INSERT INTO ModeOfExpression (id, caption, content) VALUES (1, 'Drama Mode',
  '<p>In Drama Mode a throughline is told in earnest. The audience is asked to take its problem seriously, to feel what is at stake and to care how it turns out. Scenes dwell on choices, consequences and feelings.</p>
<p>Use it where you want the audience''s concern at its strongest. Drama needs time: let the audience learn what a character stands to lose before that is put at risk.</p>');
INSERT INTO ModeOfExpression (id, caption, content) VALUES (2, 'Comedy Mode',
  '<p>In Comedy Mode a throughline is told through incongruity: the gap between what characters intend and what happens, between how they see themselves and how others see them. The audience laughs, and laughter gives distance: it makes painful matters bearable and shows what earnestness would hide.</p>
<p>Comedy does not mean low stakes. The problem must matter to the characters, or the humour has nothing to push against.</p>');
INSERT INTO ModeOfExpression (id, caption, content) VALUES (3, 'Information Mode',
  '<p>In Information Mode a throughline carries knowledge: how something works, how people live in another place or time, what really happened. The audience follows it to learn.</p>
<p>Make the knowledge necessary to the throughline''s problem and give it at the moment a character needs it, so that the story teaches without stopping to lecture.</p>');
INSERT INTO ModeOfExpression (id, caption, content) VALUES (4, 'Entertainment Mode',
  '<p>In Entertainment Mode a throughline aims at the experience itself: thrill, suspense, spectacle, atmosphere or wonder. The audience follows it for the ride.</p>
<p>The throughline''s problem gives the set pieces their frame and their meaning. Keep the structure clear beneath the spectacle, so that each sequence moves the throughline on rather than only repeating the excitement.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Drama - Main Character',
  '<p>The Main Character''s personal problem is told with its full weight, and the audience lives through the inner struggle as its own. Give the character quiet, intimate scenes in which the cost of their outlook shows, and make the climax of their Resolve an emotional event as much as a decision.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Drama - Overall Story',
  '<p>The plot is played for its stakes: lives, livelihoods, justice, a community''s future. The audience follows the struggle for the goal with tension and concern. Make the consequences of failure concrete, and show them falling on many characters, not only on the protagonist.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Drama - Impact Character',
  '<p>The Impact Character''s challenge is a serious force: their example or pressure wounds, tempts or confronts the Main Character. The audience should feel both why their way is compelling and what it threatens. Give the Impact Character a moment in which standing by their way costs them something.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Drama - Relationship Story',
  '<p>The relationship is treated with gravity: its bonds, betrayals and reconciliations matter deeply, and the audience longs for it to come right. Let its trouble show in small, charged exchanges, and mark in each act how the relationship has shifted.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Comedy - Main Character',
  '<p>The Main Character''s blind spots and self-deceptions are played for laughs: the audience sees what the character cannot see about themselves, and still likes them. Keep the personal problem real under the jokes, so that the change or the steadfastness at the end still lands.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Comedy - Overall Story',
  '<p>The plot runs on mix-ups, escalations and absurd complications: every effort towards the goal creates new trouble. Build a comic logic in which each fix makes matters worse, until the story''s Limit forces the end.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Comedy - Impact Character',
  '<p>The Impact Character disturbs the Main Character''s life in a comic way: the eccentric guest, the chaotic neighbour, the rival whose methods are absurd and yet somehow work. The laughter disarms both the Main Character and the audience, so that the Impact Character''s point gets through.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Comedy - Relationship Story',
  '<p>The relationship is a comic pairing: bickering partners, an odd couple, sparring lovers. Their friction produces the laughs, and affection shows beneath it. Let the banter change from act to act as the relationship changes.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Information - Main Character',
  '<p>The Main Character''s throughline shows what it is like to be this person: to work in their trade, to live in their culture or with their condition. The audience learns through the character''s experience. Tie each piece of knowledge to the character''s personal problem, so that it never turns into a lecture.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Information - Overall Story',
  '<p>The plot carries a subject: how a trial is fought, how a crime is planned, how a historical event unfolded. Every step towards the goal teaches the audience something. Reveal each piece of information when the characters need it to move on.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Information - Impact Character',
  '<p>The Impact Character brings a knowledge or a view of the world that the Main Character, and with them the audience, comes to learn: a teacher, a stranger, an expert from another field. Their impact works through what they reveal and through what it does to the Main Character''s certainties.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Information - Relationship Story',
  '<p>The relationship shows how a kind of bond works: a mentorship, a marriage, a working partnership. The audience learns about relationships of this kind by watching this one. Show its unspoken rules, and the moments when they are tested.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Entertainment - Main Character',
  '<p>The Main Character''s throughline offers the audience a vicarious experience: the pleasure of being, for a while, this daring, charming or unusual person. Let the audience enjoy the character''s skills and adventures, while their personal problem gives the ride its meaning.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Entertainment - Overall Story',
  '<p>The plot is a ride of set pieces, suspense, twists and spectacle, organized by the story''s goal. Let each act raise the scale or surprise the audience anew, and make the Limit felt as the end comes near.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Entertainment - Impact Character',
  '<p>The Impact Character is a fascinating figure: a glamorous rogue, a mysterious stranger, a larger-than-life opponent. The audience enjoys every scene they are in, and their very glamour is what tests the Main Character''s way.</p>');
INSERT INTO ThroughlineMOE (caption, content) VALUES ('Entertainment - Relationship Story',
  '<p>The relationship is a source of pleasure: a romance with sparks, a partnership full of adventure, a pair with chemistry. The audience enjoys being near these two. Keep the relationship''s trouble alive under the fun, so that it has somewhere to go.</p>');
COMMIT;
