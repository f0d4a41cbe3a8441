-- The four throughlines, the four modes of expression and the sixteen mode-per-throughline
-- rows, with their fixed ids and captions.

WITH want(id, caption) AS (VALUES (1, 'Main Character Throughline'),
                                  (2, 'Overall Story Throughline'),
                                  (3, 'Impact Character Throughline'),
                                  (4, 'Relationship Story Throughline'))
SELECT 'Throughline: no row ' || w.id || ' "' || w.caption || '"'
  FROM want w
 WHERE NOT EXISTS (SELECT 1 FROM Throughline t WHERE t.id = w.id AND t.caption = w.caption);
SELECT 'Throughline: ' || (SELECT count(*) FROM Throughline) || ' rows, expected 4'
 WHERE (SELECT count(*) FROM Throughline) <> 4;
SELECT 'Throughline ' || id || ': no tlshort or order'
  FROM Throughline WHERE tlshort IS NULL OR "order" IS NULL;

WITH want(id, caption) AS (VALUES (1, 'Drama Mode'), (2, 'Comedy Mode'),
                                  (3, 'Information Mode'), (4, 'Entertainment Mode'))
SELECT 'ModeOfExpression: no row ' || w.id || ' "' || w.caption || '"'
  FROM want w
 WHERE NOT EXISTS (SELECT 1 FROM ModeOfExpression t WHERE t.id = w.id AND t.caption = w.caption);
SELECT 'ModeOfExpression: ' || (SELECT count(*) FROM ModeOfExpression) || ' rows, expected 4'
 WHERE (SELECT count(*) FROM ModeOfExpression) <> 4;

WITH mode(m) AS (VALUES ('Drama'), ('Comedy'), ('Information'), ('Entertainment')),
     line(t) AS (VALUES ('Main Character'), ('Overall Story'), ('Impact Character'),
                        ('Relationship Story'))
SELECT 'ThroughlineMOE: ' || (SELECT count(*) FROM ThroughlineMOE x WHERE x.caption = m || ' - ' || t)
       || ' rows "' || m || ' - ' || t || '", expected 1'
  FROM mode, line
 WHERE (SELECT count(*) FROM ThroughlineMOE x WHERE x.caption = m || ' - ' || t) <> 1;
SELECT 'ThroughlineMOE: ' || (SELECT count(*) FROM ThroughlineMOE) || ' rows, expected 16'
 WHERE (SELECT count(*) FROM ThroughlineMOE) <> 16;
