-- The catalogue of signpost orders: every order of four signposts, written as the act card's
-- picture writes it, belongs to exactly one variation of one named pattern; the example stories
-- point at orders of the catalogue. The act-progression page sets the texts into its HTML as
-- they are. Every SELECT names one violation per row; a row fails the build.

-- The 24 orders: each exactly once.
WITH digit(n) AS (VALUES (1), (2), (3), (4)),
orders(bs) AS (
  SELECT a.n || '-' || b.n || '-' || c.n || '-' || d.n
  FROM digit a, digit b, digit c, digit d
  WHERE a.n NOT IN (b.n, c.n, d.n) AND b.n NOT IN (c.n, d.n) AND c.n <> d.n)
SELECT 'PatternsBSPattern: the order ' || o.bs || ' is listed '
       || (SELECT count(*) FROM PatternsBSPattern p WHERE p.BSPattern = o.bs) || ' times, expected once'
FROM orders o
WHERE (SELECT count(*) FROM PatternsBSPattern p WHERE p.BSPattern = o.bs) <> 1;

-- Nothing else: no blanks, no unchosen acts, no signpost twice.
WITH digit(n) AS (VALUES (1), (2), (3), (4)),
orders(bs) AS (
  SELECT a.n || '-' || b.n || '-' || c.n || '-' || d.n
  FROM digit a, digit b, digit c, digit d
  WHERE a.n NOT IN (b.n, c.n, d.n) AND b.n NOT IN (c.n, d.n) AND c.n <> d.n)
SELECT 'PatternsBSPattern: "' || ifnull(BSPattern, 'NULL') || '" is not an order of the four signposts'
FROM PatternsBSPattern
WHERE BSPattern IS NULL OR BSPattern NOT IN (SELECT bs FROM orders);

-- Each order finds its pattern and its variation.
SELECT 'PatternsBSPattern ' || b.BSPattern || ': '
       || CASE WHEN p.id IS NULL THEN 'no pattern ' || ifnull(b.Patterns_id, 'NULL')
               ELSE 'no variation ' || ifnull(b.VariationIdx, 'NULL') || ' of pattern ' || p.id END
FROM PatternsBSPattern b
LEFT JOIN Patterns p ON p.id = b.Patterns_id
LEFT JOIN PatternsVariations v ON v.Patterns_id = b.Patterns_id AND v.VariationIdx = b.VariationIdx
WHERE p.id IS NULL OR v.Patterns_id IS NULL;

SELECT 'PatternsVariations: variation ' || ifnull(VariationIdx, 'NULL') || ' of pattern '
       || ifnull(Patterns_id, 'NULL') || ' occurs ' || count(*) || ' times'
FROM PatternsVariations
GROUP BY Patterns_id, VariationIdx
HAVING count(*) > 1 OR Patterns_id IS NULL OR VariationIdx IS NULL;

SELECT 'PatternsVariations: variation ' || v.VariationIdx || ' of pattern ' || v.Patterns_id || ' '
       || CASE WHEN NOT EXISTS (SELECT 1 FROM Patterns p WHERE p.id = v.Patterns_id) THEN 'has no pattern'
               WHEN ifnull(trim(v.VariationCaption), '') = '' THEN 'has no caption'
               ELSE 'has no order' END
FROM PatternsVariations v
WHERE NOT EXISTS (SELECT 1 FROM Patterns p WHERE p.id = v.Patterns_id)
   OR ifnull(trim(v.VariationCaption), '') = ''
   OR NOT EXISTS (SELECT 1 FROM PatternsBSPattern b
                   WHERE b.Patterns_id = v.Patterns_id AND b.VariationIdx = v.VariationIdx);

-- Names and explanations; the explanation continues the paragraph that the name opens.
SELECT 'Patterns ' || id || ': '
       || CASE WHEN ifnull(trim(PatternName), '') = '' THEN 'no name'
               WHEN ifnull(trim(PatternExplanation), '') = '' THEN 'no explanation'
               ELSE 'block markup in the explanation' END
FROM Patterns
WHERE ifnull(trim(PatternName), '') = '' OR ifnull(trim(PatternExplanation), '') = ''
   OR instr(PatternExplanation, '<p') > 0 OR instr(PatternExplanation, '<ul') > 0
   OR instr(PatternExplanation, '<ol') > 0 OR instr(PatternExplanation, '<li') > 0
   OR instr(PatternExplanation, '<h') > 0 OR instr(PatternName, '<') > 0;

SELECT 'Patterns: the name "' || PatternName || '" occurs ' || count(*) || ' times'
FROM Patterns GROUP BY PatternName HAVING count(*) > 1;

-- Example stories: a title and a text that fit into one list item, and at least one order.
SELECT 'PatternsExamples ' || e.id || ': '
       || CASE WHEN ifnull(trim(e.StoryTitle), '') = '' THEN 'no title'
               WHEN ifnull(trim(e.StoryContent), '') = '' THEN 'no text'
               WHEN NOT EXISTS (SELECT 1 FROM PatternsExamplesTL t WHERE t.PatternsExamples_id = e.id)
               THEN 'no throughline order'
               ELSE 'block markup in the title or the text' END
FROM PatternsExamples e
WHERE ifnull(trim(e.StoryTitle), '') = '' OR ifnull(trim(e.StoryContent), '') = ''
   OR NOT EXISTS (SELECT 1 FROM PatternsExamplesTL t WHERE t.PatternsExamples_id = e.id)
   OR instr(e.StoryTitle || e.StoryContent, '<p') > 0 OR instr(e.StoryTitle || e.StoryContent, '<ul') > 0
   OR instr(e.StoryTitle || e.StoryContent, '<li') > 0 OR instr(e.StoryTitle || e.StoryContent, '<h') > 0;

SELECT 'PatternsExamplesTL: example ' || ifnull(t.PatternsExamples_id, 'NULL') || ', throughline '
       || ifnull(t.Throughline_id, 'NULL') || ', order "' || ifnull(t.BSPattern, 'NULL') || '": '
       || CASE WHEN NOT EXISTS (SELECT 1 FROM PatternsExamples e WHERE e.id = t.PatternsExamples_id)
               THEN 'no such example'
               WHEN t.Throughline_id IS NULL OR t.Throughline_id NOT IN (SELECT id FROM Throughline)
               THEN 'no such throughline'
               ELSE 'the order is not in the catalogue' END
FROM PatternsExamplesTL t
WHERE NOT EXISTS (SELECT 1 FROM PatternsExamples e WHERE e.id = t.PatternsExamples_id)
   OR t.Throughline_id IS NULL OR t.Throughline_id NOT IN (SELECT id FROM Throughline)
   OR NOT EXISTS (SELECT 1 FROM PatternsBSPattern b WHERE b.BSPattern = t.BSPattern);

SELECT 'PatternsExamplesTL: example ' || PatternsExamples_id || ' has ' || count(*)
       || ' orders for throughline ' || Throughline_id
FROM PatternsExamplesTL
GROUP BY PatternsExamples_id, Throughline_id
HAVING count(*) > 1;

-- Each throughline has at least one example reading of a signpost order.
SELECT 'PatternsExamplesTL: no example for throughline ' || t.id || ' (' || t.caption || ')'
FROM Throughline t
WHERE NOT EXISTS (SELECT 1 FROM PatternsExamplesTL x WHERE x.Throughline_id = t.id);
