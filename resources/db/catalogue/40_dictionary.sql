-- Help articles, one row per key. A page article may pull in a shared article with
-- an include marker; the shared articles come last.
BEGIN;
INSERT INTO Dictionary (id, fld, caption, note) VALUES (1, 'StoryData', 'Story Data',
  '<!-- INCLUDE %Top%NarvexWorkflow -->
<h3>The Story Data page</h3>
<p>A project begins here, and you come back here to open another one. The list at the top shows your saved projects with the dates they were created and last updated: select one to open it.</p>
<p>In the fields below, note the basics of your story:</p>
<ul>
<li><b>Story Title</b>: a working title is enough.</li>
<li><b>Story Idea</b>: one or two sentences: who wants what, and what stands in the way.</li>
<li><b>Main Character</b>: the person through whose eyes the audience lives the story, and the personal trouble they carry.</li>
<li><b>Impact Character</b>: the person who challenges the Main Character''s way of seeing things.</li>
<li><b>Link to AI</b>: the address of the AI chat you use for this project.</li>
</ul>
<p>The <b>...</b> beside a long field opens it in a larger editor. Press <b>Insert!</b> at the bottom of the window to save a new project: it is saved and closed, and appears in the list, where you select it to open it and go on. Once a project is open, the same button saves it; here it reads <b>Update and close!</b> and closes the project again. Most of the later pages keep their work only for a saved project, so save early.</p>
<!-- INCLUDE AIPrompts -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (2, 'QMainCharacter', 'Main Character Dynamics',
  '<p>This page asks four questions about your Main Character. Together they decide how the character''s personal problem develops and how it ends. Answer each one by choosing one of its two buttons; the help panel then explains the question and both answers.</p>
<ul>
<li><b>Resolve</b>: does the Main Character change or remain steadfast?</li>
<li><b>Growth</b>: is the audience waiting for something to start or to stop?</li>
<li><b>Approach</b>: do they tackle problems as a Do''er or as a Be''er?</li>
<li><b>Problem-solving style</b>: do they think logically or intuitively?</li>
</ul>
<p>Start from the climax: who is your Main Character at the end, compared with the beginning? That usually settles Resolve and Growth, the two answers that matter most, because Narvex needs them to construct the throughlines.</p>
<p>Write down your reasons in the notes; they go into the report. Once all four answers are given, <b>Story examples ...</b> appears when known stories share them. The prompt button asks an AI assistant how to show the four dynamics in your story.</p>
<!-- INCLUDE DynamicsTogether -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (3, 'QPlot', 'Overall Story Dynamics',
  '<p>This page asks four questions about the Overall Story, the plot that involves all the characters. Together they decide what moves the plot, what brings it to an end and how it turns out.</p>
<ul>
<li><b>Story Driver</b>: do actions or decisions force the turning points?</li>
<li><b>Story Limit</b>: does the story end when time or when options run out?</li>
<li><b>Story Outcome</b>: do the characters reach their goal?</li>
<li><b>Story Judgement</b>: is the Main Character at peace with their personal problem at the end?</li>
</ul>
<p>Outcome and Judgement decide the kind of ending, so settle them together. Driver and Limit shape the road to it: test them against the turning points you already have in mind.</p>
<p>As on the Main Character page, your notes go into the report, a full set of answers may show story examples, and the prompt button asks an AI assistant for ideas.</p>
<!-- INCLUDE DynamicsTogether -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (4, 'QOverallStory', 'Throughlines',
  '<p>This page builds the thematic core of your story. Each of the four throughlines gets four answers, from the general to the specific. Choose the throughline in the menu at the top, then answer:</p>
<ul>
<li><b>Domain</b>: the kind of problem the throughline is about.</li>
<li><b>Concern</b>: what its characters are after or worried about.</li>
<li><b>Issue</b>: the value by which their efforts are measured.</li>
<li><b>Problem</b>: the source of their trouble.</li>
</ul>
<p>Each choice fills the next level with the four items beneath it, and the help panel explains the item you chose; the <b>?</b> beside a level shows that help again. After a Domain, the hint line names the Domain that the partner throughline should take.</p>
<p>You need not fill in every throughline by hand. Answer Resolve and Growth on the Main Character page, take the Main Character or the Overall Story throughline down to its Problem, and press the construct button that appears beside the Problem: Narvex derives the other three throughlines from the one shown and replaces what they held, a throughline you chose by hand included. Choose them in the menu to see and refine the result.</p>
<p>Keep the notes for all four throughlines in the notes area. The prompt button asks an AI assistant to explore the throughline shown, and <b>Story examples ...</b> lists known stories with the same choices.</p>
<!-- INCLUDE ThroughlinesAtAGlance -->
<!-- INCLUDE QuadRelations -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (5, 'SGGenre', 'Genre',
  '<p>A genre is a promise to the audience about the experience the story offers: a crime to be solved, a love to be won, a life to be survived. This panel helps you find genres for your throughlines and keeps them with the project.</p>
<ul>
<li>Choose the throughline: OS, MC, IC or RS.</li>
<li>Narrow the choice: external or internal genres, then a category (value, need, emotion or event) and one of its values.</li>
<li>Choose a genre and, if you like, a subgenre. The explanation shows which Domain the genre suits and why, the question it puts to the throughline, its controlling idea, its conventions and the moments the audience expects.</li>
<li>Tick <b>Is Main Genre</b> for the genre that leads, and press <b>Add genre!</b></li>
</ul>
<p>Give the Overall Story two genres, an external one and an internal one, and tick the one that leads as the main genre: the prompt button asks an AI assistant to choose such a pair for your Overall Story, and the Double Factor Problem on the Narrative Devices panel is built from exactly these two. The other throughlines may take genres of their own. The list at the top holds the genres of the project: select a row to change or remove it. Genres are kept only for a saved project.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (6, 'SGNarrativeDevice', 'Narrative Devices',
  '<p>Narrative devices concern the telling rather than the story: for whom the story is told, and by whom. This panel records three of them.</p>
<p><b>Double Factor Problem.</b> The trouble of the Overall Story seen through its two genres: the main genre and the supporting genre each put a value at stake, and the story is about both at once. Describe how the two factors pull against each other. Its prompt needs exactly two genres on the Overall Story throughline (Genre panel).</p>
<p><b>Single Audience Member.</b> Picture one person to whom you tell this story: who they are, how old, whether they are a stranger entering a world new to them or a native of that world facing an intruder, and whether they are like your protagonist. Then write the question this listener asks you, the one the story answers.</p>
<p><b>Author.</b> Decide which role you take towards that listener: a herald who warns them, a mentor who equips them to solve the problem, or a threshold guardian who tests their beliefs. The role sets the tone of the telling; describe it in the field below.</p>
<p>Each group has a prompt button for an AI assistant. The fields are kept only for a saved project.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (7, 'SGNarrativeSpace', 'Narrative Space',
  '<p>The narrative space is the frame in which the story is experienced. This panel records four things about it.</p>
<ul>
<li><b>Reader experience</b>: the length of the finished work, from flash fiction to an epic novel. The length decides how much room each throughline has.</li>
<li><b>Mode of Expression and Throughline</b>: whether a throughline is told as drama, comedy, information or entertainment. Choose a mode and a throughline to read about the pair here, then press <b>Add!</b> Each throughline takes one mode.</li>
<li><b>Alternate World</b>: the world of your story under thirteen headings, from place and time to its emotional landscape. Even a realistic setting is a world with rules of its own.</li>
<li><b>Inciting Incident</b>: the event that upsets the balance of the characters'' lives and sets the story going. Say whether someone causes it or chance brings it, whether it happens at once, later or off the page, and what force of antagonism it releases. It should be of the kind your Story Driver names: an action or a decision.</li>
</ul>
<p>The three prompt buttons ask an AI assistant for ideas on each group. The fields are kept only for a saved project.</p>
<!-- INCLUDE ThroughlinesAtAGlance -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (8, 'SGNarrativePOV', 'Point of View',
  '<p>Point of view decides through whose eyes and in which voice the reader takes in the story. At the top the panel names the character through whom the Author tells the story: Narvex works it out from the archetypes and traits on the Characters page once a saved project is open.</p>
<ul>
<li><b>Person</b>: first (I), second (you) or third (he, she, they).</li>
<li><b>Tense</b>: past, present or future.</li>
<li><b>Storytelling mode</b>: mainly showing (scenes the reader watches) or telling (a narrator who sums up and comments).</li>
<li><b>POV experience</b>: limited to one mind, moving between several, or omniscient.</li>
</ul>
<p>A limited view inside the Main Character''s head puts the reader in the <i>I</i> seat of the Main Character throughline, while the Overall Story often gains from a wider view. Note your reasons below. The prompt button asks an AI assistant how to build the point of view.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (9, 'StoryPremise', 'Premise',
  '<p>A premise states the argument of your story in one sentence: what a certain way of meeting a problem leads to. For example: <i>Clinging to the past costs a man the family he still has.</i> It is not a summary of the plot but the meaning the plot proves.</p>
<p>The upper field shows a prompt that Narvex builds from your answers on the earlier pages. It is built anew each time you open the page, so changes you make in it are not kept. Copy it with the strip beside its heading and work on it with your AI assistant, or simply read it as a checklist.</p>
<p>Write your premise in the lower field. Try several wordings: name the Main Character''s stance, the value at stake and the result. Test it against Outcome and Judgement: the premise should explain why the story ends as it does. It is stored when you save the project.</p>
<!-- INCLUDE AIPrompts -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (10, 'Archetypes', 'Characters and Archetypes',
  '<p>The Overall Story needs its functions carried out: someone must pursue the goal and someone resist it, someone must reason and someone feel. The eight archetypes are the simplest way to share out these functions. Each holds two traits in each of four dimensions:</p>
<ul>
<li><b>Motivation</b> (need): what drives the character.</li>
<li><b>Purpose</b> (want): what they aim at.</li>
<li><b>Evaluation</b> (think): how they judge how things are going.</li>
<li><b>Methodology</b> (how): how they set about it.</li>
</ul>
<p>The archetypes come in four pairs of opposites: Protagonist and Antagonist, Guardian and Distraction, Reason and Emotion, Sidekick and Sceptic. The first two pairs drive the plot; the other two go along with it and colour it.</p>
<p>On each tab, give the character a name and a pronoun, choose the team they play for, and keep notes on each dimension. Pressing a trait explains it; the <b>...</b> beside it swaps it with a trait of another character, which turns an archetype into a more complex character. <b>Reset traits to default!</b> restores the archetypal distribution, and <b>Create prompt!</b> asks an AI assistant to develop the character.</p>
<p>Let every trait live in exactly one character, so that each function is present once. Your Main Character usually holds one of these roles, most often the Protagonist, but is seen here only by their function in the plot.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (11, 'StoryEncoding', 'Encoding: Signposts and Journeys',
  '<p>Encoding turns the structure into story material. For each throughline you decide in which order its four Concerns appear as the signposts of the four acts, and you write what happens at each signpost and on the journey from one to the next.</p>
<ul>
<li>Select a throughline in the list at the top; its row shows the headlines of its seven cards.</li>
<li>On each act tab, choose the signpost. The throughline''s own Concern is marked with a star. Use each Concern once.</li>
<li>Write a headline and notes for the signpost and, in the first three acts, for the journey that leads to the next act.</li>
<li>Choose the act''s inner perspective: a Domain and one of its Concerns, from whose angle the act is explored. Its four Issues become the plot sequence of the act; press one to see its questions. The <b>?</b> beside the choice explains it.</li>
</ul>
<p>The small picture on each card shows the order of the four signposts; press it to learn what that order means and which known stories use it. The prompt buttons ask an AI assistant for ideas for the signposts and journeys.</p>
<!-- INCLUDE SignpostsAndJourneys -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (12, 'StoryWeaving', 'Weaving',
  '<p>Weaving puts the cards of the four throughlines into the order in which the audience meets them. The four decks on the left hold the seven cards of each throughline, and each deck offers its next card.</p>
<ul>
<li>Press a deck to take its next card. Its headline and notes appear in the <b>Information</b> box below, where you can edit them.</li>
<li>Press the button in the box to lay the card in the next free cell of the board. Cards fill the board row by row, so the cell numbers give the order of the scenes.</li>
<li>Press a card on the board to read or edit it, or to take it back together with every card placed after it.</li>
</ul>
<p>The board keeps the acts together. A throughline may always go on from a signpost to its journey, but it can open a new act only when every other throughline has finished the act before. If a card is refused, place cards from the other decks first.</p>
<p>Within an act, mix the throughlines freely. Switching between the plot and the personal throughlines keeps all of them alive; keeping one throughline together for several cards builds momentum.</p>
<!-- INCLUDE SignpostsAndJourneys -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (13, 'Narvex', 'Your Narvex',
  '<p>This page shows your narvex: the structure you have decided, gathered into one report. <b>Overview</b> sets the four throughlines side by side, each with its Domain, Concern, Issue and Problem, and puts the four dynamics answers above the Main Character and above the Overall Story. <b>Details</b> gives the full report: the story data (title, idea, Main and Impact Character); the eight dynamics questions with your answers, what they mean together and your notes; the thematic argument of the Overall Story with the throughline notes; the progressive story points, that is the acts and the thematic sequences that follow from the Overall Story''s Concern and Issue; the eight characters with their names, teams, traits and notes; and advice on writing the scenes.</p>
<p>Neither view holds the premise, the genres and the other choices of the Narrative page, the captions and notes of your signposts and journeys on the Encoding page, or the order of the scenes on the Weaving page: these stay on their own pages.</p>
<p>Read the report as a test of consistency. Does the Main Character''s Domain suit the Approach? Do Outcome and Judgement give the ending you have in mind? Does every archetype have a name and a team? Wherever the report says there is no selection, a decision is still open.</p>
<p>For a saved project the detailed report reads the Overall Story throughline and leaves the Throughlines page showing it. <b>Print ...</b> prints the view shown.</p>
<!-- INCLUDE NarvexWorkflow -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (14, 'SceneStructure', 'Writing the Scenes',
  '<p>Your narvex is ready for writing when every throughline has its signposts and journeys and the weaving board holds them in order. Now turn the cards into scenes.</p>
<ul>
<li><b>One card, one or more scenes.</b> Each card on the board becomes at least one scene. Large cards, most often journeys, may need several.</li>
<li><b>Know the throughline.</b> Before you write a scene, name the throughline it serves. A scene may touch others, but one should lead.</li>
<li><b>Make something turn.</b> By the end of a scene a value has changed: a hope is dashed, a secret is out, a bond has grown stronger. A scene in which nothing turns can be cut or merged with another.</li>
<li><b>Let conflict carry it.</b> Give the characters in the scene opposing aims, drawn from their functions and traits.</li>
<li><b>Keep the theme in view.</b> Let the scene touch the throughline''s Issue: show where that value serves the characters and where it fails them.</li>
<li><b>Mind the Limit.</b> Remind the audience from time to time how much time, or how many options, are left.</li>
</ul>
<p>Work through the board cell by cell. When a scene will not come alive, go back to its card: often the card itself is still too vague.');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (15, 'ThemeConcernAdditional', 'Working with a Concern',
  '<h3>Working with a Concern</h3>
<p>A Concern names what the characters of a throughline are after or worried about: the area in which their goals and efforts lie. In the Overall Story it is the area of the story goal, shared by everyone. In the Main Character and Impact Character throughlines it is personal, and in the Relationship Story it is what the relationship is taken up with.</p>
<p>The four Concerns of a Domain are also the four signposts of a throughline in that Domain. On the Encoding page each act takes one of them, in an order you choose.</p>
<p>Ask yourself: what does each character of this throughline want or fear in this area, and how will it show in a scene?</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (16, 'ThemeIssueAdditional', 'Working with an Issue',
  '<h3>Working with an Issue</h3>
<p>An Issue is the thematic heart of a throughline: the value by which the characters'' efforts are measured. The story weighs it against the Issue in the diagonally opposite corner of its quad, its dynamic pair, and asks which of the two is the better guide in this situation. Neither should win by default: show the worth and the cost of both.</p>
<p>The four Issues under a Concern form the plot sequence of an act on the Encoding page. Taken two at a time they give the six thematic sequences that the report spreads over the three journeys between the acts.</p>
<p>Ask yourself: where do the characters rely on this value, and where does it let them down?</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (17, 'ThemeProblemAdditional', 'Working with a Problem',
  '<h3>Working with a Problem</h3>
<p>The Problem is the source of a throughline''s trouble: as long as it is at work, the characters cannot settle their situation. Its dynamic pair, in the diagonally opposite corner of the quad, is the Solution, the element that would end the trouble if it were brought in. The remaining two elements of the quad are the Focus, where the characters believe the trouble lies, and the Direction, what they try in response.</p>
<p>Seen this way, a throughline''s scenes show the characters busy with the Focus and the Direction while the Problem works unseen, until the story brings it, or its Solution, into the open. Narvex uses the Problem you choose, with Resolve and Growth, to construct the other throughlines.</p>
<!-- INCLUDE QuadRelations -->');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (18, 'NarvexWorkflow', 'Working with Narvex',
  '<p>Narvex leads you from a first idea to the complete structure of your story, your <i>narvex</i>. Work through the pages from left to right; you can go back to any page at any time.</p>
<ul>
<li><b>Story Data</b>: title, idea and the two central characters.</li>
<li><b>Main Character</b>: four questions on the Main Character''s dynamics.</li>
<li><b>Overall Story</b>: four questions on the dynamics of the plot.</li>
<li><b>Throughlines</b>: Domain, Concern, Issue and Problem for each throughline.</li>
<li><b>Narrative</b>: genres, narrative devices, narrative space and point of view.</li>
<li><b>Premise</b>: the argument of the story in one sentence.</li>
<li><b>Characters</b>: the eight archetypes and their traits.</li>
<li><b>Encoding</b>: signposts and journeys for each act of each throughline.</li>
<li><b>Weaving</b>: the order in which those cards become scenes.</li>
<li><b>Narvex</b>: the report of the structure you have decided.</li>
</ul>
<p>The help panel on the right always explains what you are looking at. If a text does not suit you, <b>Edit ...</b> lets you rewrite it.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (19, 'ThroughlinesAtAGlance', 'The four throughlines',
  '<ul>
<li><b>Main Character</b> (<i>I</i>): the story from inside, through the eyes of one character and their personal problem.</li>
<li><b>Overall Story</b> (<i>they</i>): the story from outside, the plot in which everyone is caught up.</li>
<li><b>Impact Character</b> (<i>you</i>): the character who challenges the Main Character''s way of seeing things.</li>
<li><b>Relationship Story</b> (<i>we</i>): the relationship between the Main Character and the Impact Character.</li>
</ul>
<p>Each throughline takes its own Domain. The Main Character''s and the Impact Character''s Domains are a dynamic pair, and so are the Overall Story''s and the Relationship Story''s, so the four throughlines cover all four Domains.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (20, 'QuadRelations', 'How the four items of a quad relate',
  '<p>Every level of the structure is built of quads: four items under one parent, placed top left, top right, bottom left and bottom right. On the Throughlines page a level''s four buttons show them in that order. Their places matter:</p>
<ul>
<li><b>Dynamic pair</b>: the two items on a diagonal, the first with the fourth and the second with the third. They are opposites that define each other; the sharpest conflict of a quad lies between them.</li>
<li><b>Companions</b>: the two items in one row. They work side by side and colour each other.</li>
<li><b>Dependents</b>: the two items in one column. Each needs the other to be complete.</li>
</ul>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (21, 'SignpostsAndJourneys', 'Signposts and journeys',
  '<p>Every throughline passes through four acts. Each act is marked by a <b>signpost</b>: one of the four Concerns of the throughline''s Domain, the subject that dominates the throughline in that act. Between two signposts lies a <b>journey</b>: the passage from one subject to the next, in which the events of the act unfold.</p>
<p>A throughline therefore has seven cards: Signpost 1, Journey 1, Signpost 2, Journey 2, Signpost 3, Journey 3 and Signpost 4. The four throughlines give twenty-eight cards, the backbone of your scenes.</p>
<p>The order of the signposts is free, but it changes the meaning: a throughline that begins with the subject hardest for its characters feels different from one that ends with it. The four acts are the map of the story; the three journeys are the experience of travelling it.</p>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (22, 'AIPrompts', 'Working with the AI prompts',
  '<p>Many pages have a prompt button. It builds a request for an AI chat assistant from what you have entered so far and shows it in a small window. Narvex sends nothing itself: you decide what to do with the request.</p>
<ul>
<li>Read the prompt first. It shows how your answers fit together, and "No data!" marks what is still missing.</li>
<li>The strip in the window copies the prompt and opens the AI chat whose address you gave as <b>Link to AI</b> on the Story Data page.</li>
<li>Treat the replies as suggestions. Keep what fits in your notes, and let the structure decide what stays.</li>
</ul>');
INSERT INTO Dictionary (id, fld, caption, note) VALUES (23, 'DynamicsTogether', 'How the dynamics work together',
  '<ul>
<li><b>Outcome and Judgement</b> give four kinds of ending: success and good, a triumph; failure and bad, a tragedy; success and bad, a victory that leaves the Main Character empty; failure and good, a defeat that sets the Main Character free.</li>
<li><b>Resolve and Judgement</b> answer two separate questions: does the Main Character change, and do they end at peace? Any Resolve goes with any Judgement, and each pairing asks something of its own:<ul>
<li><i>Change and Good</i>: the character lets go of an outlook that was hurting them and is better for it. Make the old way costly from the first act, so that letting it go comes as relief, as when Scrooge wakes on Christmas morning a different man in <cite>A Christmas Carol</cite>.</li>
<li><i>Change and Bad</i>: the character gives way and is worse off, or changes too late. Show what yielding takes from them; the ending is a warning, as when Winston Smith learns to love Big Brother at the close of <cite>Nineteen Eighty-Four</cite>.</li>
<li><i>Steadfast and Good</i>: the character holds firm and is proven right. Test the stance hard enough that the audience doubts it too, so that holding on is earned, as Juror 8 does in <cite>12 Angry Men</cite>.</li>
<li><i>Steadfast and Bad</i>: the character holds firm and pays with their peace. The stance may even be right; make its price plain and let the audience weigh it, as with Captain Ahab in <cite>Moby-Dick</cite>, who keeps his vow to the last and goes down with the whale.</li>
</ul></li>
<li><b>Driver and Limit</b> are independent of each other: what forces the turning points (actions or decisions) says nothing about what brings the story to its end (time or options running out). All four pairings occur, and each feels different:<ul>
<li><i>Action and Timelock</i>: deed answers deed against a clock. The audience counts minutes, as in a race to defuse a bomb.</li>
<li><i>Action and Optionlock</i>: deeds use up the possibilities one by one until a single move is left, as when the survivors of a siege run out of hiding places.</li>
<li><i>Decision and Timelock</i>: choices are forced by a date that will not move, a wedding, a vote or an execution, and the suspense lies in what will be decided before it comes.</li>
<li><i>Decision and Optionlock</i>: each choice closes a door until nothing is left to choose, as in a family drama where every quarrel burns one more bridge.</li>
</ul></li>
<li><b>Resolve and Growth</b>, with the Problem of one throughline, let Narvex derive the Domain, Concern, Issue and Problem of the other three throughlines.</li>
<li><b>Approach and Domain</b>: a Do''er suits an external Main Character Domain, a Be''er an internal one.</li>
</ul>');
COMMIT;
