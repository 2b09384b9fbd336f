-- Fiscal-year database: the passwords the screens type and store (a party's card and club
-- site passwords, a bank's gateway and terminal passwords) are kept by the server as the
-- peers' passwords are (dbo.SecretColumns): the screens ask the server for their stored
-- form (dbo.SealSecret) under the right of the action that writes them, the senders open
-- one (dbo.OpenSecret) under the right of the action that sends it, and no session is handed
-- the installation's key any more. The texts the program stored before with that key
-- ("SK2:") are opened and stored again in the server's form at the upgrade that keeps the
-- key in this database (db::KeepInstallationKey).
--
-- What a right may do with a column: open it (it sends the password, or shows it in its
-- editor), write it (its screen stores a typed password), or both. Readable: the stored
-- text stays in the whole-row reads of its table (it opens only on the server); the other
-- columns are hidden from every user's login.
ALTER TABLE dbo.SecretColumns
    ADD COLUMN Opens    boolean NOT NULL DEFAULT true,
    ADD COLUMN Writes   boolean NOT NULL DEFAULT false,
    ADD COLUMN Readable boolean NOT NULL DEFAULT false,
    ADD CONSTRAINT CK_SecretColumns_Use CHECK (Opens OR Writes);

INSERT INTO dbo.SecretColumns (Tbl, Col, Row_Col, AC_Code, Opens, Writes, Readable) VALUES
    -- A party's card and club site passwords: written by the new and change party actions;
    -- the change party editor shows them.
    ('dbo.guys', 'g_rfidpass', 'guy_code', '201001', false, true, true),
    ('dbo.guys', 'g_rfidpass', 'guy_code', '201002', true, true, true),
    ('dbo.guys', 'loyaltysitepass', 'guy_code', '201001', false, true, true),
    ('dbo.guys', 'loyaltysitepass', 'guy_code', '201002', true, true, true),
    -- A bank's payment gateway password: written by the shared dialog's gateway page under
    -- the new and change bank rights, sent with the payment links of the stored proformas
    -- and orders, of the sale's issue and edit forms and of the debtors' list.
    ('dbo.bank_epayment', 'pass', 'rowid', '201101', false, true, true),
    ('dbo.bank_epayment', 'pass', 'rowid', '201102', false, true, true),
    ('dbo.bank_epayment', 'pass', 'rowid', '10160101', true, false, true),
    ('dbo.bank_epayment', 'pass', 'rowid', '10160301', true, false, true),
    ('dbo.bank_epayment', 'pass', 'rowid', '101001', true, false, true),
    ('dbo.bank_epayment', 'pass', 'rowid', '101002', true, false, true),
    ('dbo.bank_epayment', 'pass', 'rowid', '301301', true, false, true),
    -- A payment instrument's password declared to the tax system: written by the shared
    -- dialog's instrument page; nothing of this release sends it.
    ('dbo.bank_terminal', 'tpass', 'rowid', '201101', false, true, true),
    ('dbo.bank_terminal', 'tpass', 'rowid', '201102', false, true, true)
ON CONFLICT ON CONSTRAINT PK_SecretColumns DO NOTHING;

-- Codes stored before the server kept them in one form (dbo.CodeForm: Persian and
-- Arabic-Indic digits as Latin digits, trimmed): a warehouse's, a goods item's (its code,
-- barcode, user and technical codes, its other codes), a cash box's and a bank's are
-- folded where the folded code is no other record's, so that what is typed finds them.
-- A code whose folded form another record holds already (or would hold: two spellings of
-- one code) is a collision: both records stay as they are, the second still found from
-- its lists, and the migration names it in a notice (the records are to be merged or one
-- re-coded by hand). Account and party codes never held such digits (their procedures
-- took digits only). A folded record code is carried into every column that references it
-- by a foreign key, every column of its name (or ending "_<name>", a default's), and its
-- entry in the users' visibility lists.
-- The stored form of a code as dbo.CodeForm gives it (the layer's function is not there yet
-- when a database is built from its first migration).
CREATE FUNCTION pg_temp.code_form(code text)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT btrim(translate(code,
        E'\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9',
        '01234567890123456789'))
$$;

-- Taken: for the goods' codes, a test of whether the folded code ($1) is any goods item's
-- code of another kind (the look-up finds an item by any of them).
CREATE FUNCTION pg_temp.fold_codes(Tbl regclass, Col text, Lists text[], Taken text DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql
AS $$
DECLARE
    r      record;
    fk     record;
    c      record;
    l      text;
    folded text;
    kept   text[] := '{}';
    fks    text[][] := '{}';
BEGIN
    Col := lower(Col);
    FOR r IN EXECUTE format('SELECT %I::text AS code FROM %s WHERE %I <> pg_temp.code_form(%I) ORDER BY 1', Col, Tbl, Col, Col) LOOP
        folded := pg_temp.code_form(r.code);
        IF folded = '' THEN
            CONTINUE;
        END IF;
        EXECUTE format('SELECT count(*) > 1 OR bool_or(%I = $1) FROM %s WHERE pg_temp.code_form(%I) = $1', Col, Tbl, Col)
            INTO STRICT l USING folded;
        IF NOT l::boolean AND Taken IS NOT NULL THEN
            EXECUTE 'SELECT ' || Taken INTO STRICT l USING folded;
        END IF;
        IF l::boolean THEN
            RAISE NOTICE 'the code % of % is kept as it is: % is another record''s code', r.code, Tbl, folded;
            CONTINUE;
        END IF;
        kept := kept || r.code;
    END LOOP;
    IF cardinality(kept) = 0 THEN
        RETURN;
    END IF;
    -- The foreign keys that reference the code are taken off while the code and its
    -- references change, and put back as they were (checked again).
    FOR fk IN SELECT k.conrelid::regclass AS rel, k.conname, pg_get_constraintdef(k.oid) AS def, a.attname AS att
              FROM pg_constraint k
              JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]
              JOIN pg_attribute ra ON ra.attrelid = k.confrelid AND ra.attnum = k.confkey[1]
              WHERE k.contype = 'f' AND k.confrelid = Tbl AND cardinality(k.confkey) = 1 AND ra.attname = lower(Col) LOOP
        EXECUTE format('ALTER TABLE %s DROP CONSTRAINT %I', fk.rel, fk.conname);
        fks := fks || ARRAY[[fk.rel::text, fk.conname::text, fk.def]];
        EXECUTE format('UPDATE %s SET %I = pg_temp.code_form(%I) WHERE %I = ANY ($1)', fk.rel, fk.att, fk.att, fk.att) USING kept;
    END LOOP;
    EXECUTE format('UPDATE %s SET %I = pg_temp.code_form(%I) WHERE %I = ANY ($1)', Tbl, Col, Col, Col) USING kept;
    FOR c IN SELECT a.attrelid::regclass AS rel, a.attname AS att
             FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid JOIN pg_namespace n ON n.oid = t.relnamespace
             WHERE n.nspname IN ('dbo', 'branch') AND t.relkind IN ('r', 'p') AND a.attnum > 0 AND NOT a.attisdropped
               AND a.attrelid <> Tbl AND a.atttypid IN ('text'::regtype, 'varchar'::regtype, 'bpchar'::regtype)
               AND (a.attname = lower(Col) OR a.attname LIKE '%\_' || lower(Col))
               AND NOT EXISTS (SELECT 1 FROM pg_attribute g WHERE g.attrelid = a.attrelid AND g.attnum = a.attnum AND g.attgenerated <> '') LOOP
        EXECUTE format('UPDATE %s SET %I = pg_temp.code_form(%I) WHERE %I = ANY ($1)', c.rel, c.att, c.att, c.att) USING kept;
    END LOOP;
    -- The users' visibility lists hold codes between commas.
    FOREACH l IN ARRAY Lists LOOP
        EXECUTE format('UPDATE dbo.Users SET %I = (SELECT string_agg(CASE WHEN btrim(e) = ANY ($1) THEN pg_temp.code_form(e) ELSE e END, '','' '
                       'ORDER BY n) FROM unnest(string_to_array(%I, '','')) WITH ORDINALITY x(e, n)) '
                       'WHERE EXISTS (SELECT 1 FROM unnest(string_to_array(%I, '','')) e WHERE btrim(e) = ANY ($1))', l, l, l)
            USING kept;
    END LOOP;
    FOR i IN 1 .. coalesce(array_length(fks, 1), 0) LOOP
        EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I %s', fks[i][1], fks[i][2], fks[i][3]);
    END LOOP;
END $$;

SELECT pg_temp.fold_codes('dbo.AnbarID', 'A_Code', ARRAY['vi_anbar']);
SELECT pg_temp.fold_codes('dbo.KalaId', 'K_Code', '{}', 'EXISTS (SELECT 1 FROM dbo.KalaId k WHERE $1 IN (k.K_Code, k.Barcode, k.K_CodeUser, k.K_CodeFani)) OR EXISTS (SELECT 1 FROM dbo.KalaOCode o WHERE o.K_OCode = $1)');
SELECT pg_temp.fold_codes('dbo.KalaId', 'Barcode', '{}', 'EXISTS (SELECT 1 FROM dbo.KalaId k WHERE $1 IN (k.K_Code, k.Barcode, k.K_CodeUser, k.K_CodeFani)) OR EXISTS (SELECT 1 FROM dbo.KalaOCode o WHERE o.K_OCode = $1)');
SELECT pg_temp.fold_codes('dbo.KalaId', 'K_CodeUser', '{}', 'EXISTS (SELECT 1 FROM dbo.KalaId k WHERE $1 IN (k.K_Code, k.Barcode, k.K_CodeUser, k.K_CodeFani)) OR EXISTS (SELECT 1 FROM dbo.KalaOCode o WHERE o.K_OCode = $1)');
SELECT pg_temp.fold_codes('dbo.KalaId', 'K_CodeFani', '{}', 'EXISTS (SELECT 1 FROM dbo.KalaId k WHERE $1 IN (k.K_Code, k.Barcode, k.K_CodeUser, k.K_CodeFani)) OR EXISTS (SELECT 1 FROM dbo.KalaOCode o WHERE o.K_OCode = $1)');
SELECT pg_temp.fold_codes('dbo.KalaOCode', 'K_OCode', '{}', 'EXISTS (SELECT 1 FROM dbo.KalaId k WHERE $1 IN (k.K_Code, k.Barcode, k.K_CodeUser, k.K_CodeFani)) OR EXISTS (SELECT 1 FROM dbo.KalaOCode o WHERE o.K_OCode = $1)');
SELECT pg_temp.fold_codes('dbo.Sandogh', 'S_Code', ARRAY['vi_sandogh']);
SELECT pg_temp.fold_codes('dbo.Bank', 'B_Code', ARRAY['vi_bank']);
DROP FUNCTION pg_temp.fold_codes(regclass, text, text[], text);
DROP FUNCTION pg_temp.code_form(text);

-- The cash boxes' and banks' codes are all digits now where nothing collided.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM dbo.Sandogh WHERE S_Code !~ '^[0-9]+$') THEN
        ALTER TABLE dbo.Sandogh VALIDATE CONSTRAINT CK_Sandogh_Code;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Bank WHERE B_Code !~ '^[0-9]+$') THEN
        ALTER TABLE dbo.Bank VALIDATE CONSTRAINT CK_Bank_Code;
    END IF;
END $$;
