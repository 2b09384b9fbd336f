-- Fiscal-year database: the passwords the program sends to peers (dbo.SecretColumns: the
-- SMS gateway's, the branch's at the centre, a proposed party's for the app), kept
-- enciphered by the server and opened one at a time.
--
-- Stored form: "SK3:" and the hex of pgcrypto's pgp_sym_encrypt (AES-256, with its
-- integrity check) under a passphrase made of the installation's key (dbo.SecretKey) and the
-- column's name, so that a stored text opens only in the column it was made for. A trigger
-- on each column turns whatever is written there into that form, so no writer stores a
-- password in clear; no user's login reads the column (dbo.QX_GrantTable hides it) nor
-- the key, and dbo.OpenSecret gives one password to a user whose group holds a right that
-- sends it. The inner routines are the owner's alone (990_grants.sql).

-- The passphrase of a column under a key.
CREATE OR REPLACE FUNCTION dbo._KeyPassphrase(Key_Bytes bytea, Tbl text, Col text)
RETURNS text
LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT encode(Key_Bytes, 'hex') || ':' || lower(Tbl) || '.' || lower(Col)
$$;

-- The passphrase of a column under this database's key; refused while it has no copy of it.
CREATE OR REPLACE FUNCTION dbo._SecretPassphrase(Tbl text, Col text)
RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    k bytea;
BEGIN
    SELECT s.Key_Bytes INTO k FROM dbo.SecretKey s WHERE s.Key_Id = 1;
    IF k IS NULL THEN
        RAISE EXCEPTION USING
            ERRCODE = 'object_not_in_prerequisite_state',
            MESSAGE = 'رمز ذخیره شده قابل خواندن نیست. لطفاً رمز را دوباره وارد نمایید.',
            DETAIL = 'This database holds no copy of the installation''s key (dbo.QX_KeepInstallationKey).';
    END IF;
    RETURN dbo._KeyPassphrase(k, Tbl, Col);
END $$;

-- The password a stored text holds under a passphrase; NULL when it is not such a text or
-- does not open with it.
CREATE OR REPLACE FUNCTION dbo._OpenSealedWith(Passphrase text, Stored text)
RETURNS text
LANGUAGE plpgsql IMMUTABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF Stored IS NULL OR left(Stored, 4) <> 'SK3:' OR substr(Stored, 5) !~ '^([0-9a-f]{2})+$' THEN
        RETURN NULL;
    END IF;
    RETURN public.pgp_sym_decrypt(decode(substr(Stored, 5), 'hex'), Passphrase);
EXCEPTION
    WHEN external_routine_invocation_exception THEN  -- pgcrypto: wrong key or damaged text
        RETURN NULL;
END $$;

-- The password a stored text of the column holds under this installation's key.
CREATE OR REPLACE FUNCTION dbo._OpenSealed(Tbl text, Col text, Stored text)
RETURNS text
LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp
AS $$
    SELECT CASE WHEN left(Stored, 4) = 'SK3:' THEN dbo._OpenSealedWith(dbo._SecretPassphrase(Tbl, Col), Stored) END
$$;

-- The stored form of a value written to the column: an empty one stays, a stored text of
-- the column (or of a former form) stays as it is, anything else is enciphered.
CREATE OR REPLACE FUNCTION dbo._SealSecret(Tbl text, Col text, Secret text)
RETURNS text
LANGUAGE plpgsql VOLATILE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
BEGIN
    IF Secret IS NULL OR Secret = '' OR dbo._OpenSealed(Tbl, Col, Secret) IS NOT NULL THEN
        RETURN Secret;
    END IF;
    -- A text of the program's former forms ("SK1:", "SK2:", enciphered on a workstation) is
    -- no password typed: it stays, and dbo.OpenSecret says it cannot be read.
    IF left(Secret, 4) IN ('SK1:', 'SK2:') THEN
        RETURN Secret;
    END IF;
    RETURN 'SK3:' || encode(public.pgp_sym_encrypt(Secret, dbo._SecretPassphrase(Tbl, Col),
                                                   'cipher-algo=aes256, compress-algo=0'), 'hex');
END $$;

-- The trigger on each column of dbo.SecretColumns (its name the argument).
CREATE OR REPLACE FUNCTION dbo.TR_QX_SealSecret()
RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    col    text := TG_ARGV[0];
    typed  text := to_jsonb(NEW) ->> TG_ARGV[0];
    sealed text := dbo._SealSecret(TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME, TG_ARGV[0], typed);
BEGIN
    IF sealed IS DISTINCT FROM typed THEN
        NEW := jsonb_populate_record(NEW, jsonb_build_object(col, sealed));
    END IF;
    RETURN NEW;
END $$;

DO $$
DECLARE
    c record;
BEGIN
    FOR c IN SELECT DISTINCT s.Tbl, s.Col FROM dbo.SecretColumns s ORDER BY 1, 2 LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS %I ON %s', 'tr_qx_seal_' || c.Col, c.Tbl);
        -- An empty value needs nothing: the rows written without a password (a party, most
        -- of them) do not call the function.
        EXECUTE format('CREATE TRIGGER %I BEFORE INSERT OR UPDATE OF %I ON %s FOR EACH ROW '
                       'WHEN (NEW.%I IS NOT NULL AND NEW.%I::text <> '''') '
                       'EXECUTE FUNCTION dbo.TR_QX_SealSecret(%L)', 'tr_qx_seal_' || c.Col, c.Col, c.Tbl, c.Col, c.Col,
                       c.Col);
    END LOOP;
END $$;

-- The catalogue's row of a column (the table as schema.table) for the right Ac_Code, when
-- the session's user holds it (and is active) and it opens the column (Writing false) or
-- writes it (Writing true); refused with insufficient_privilege otherwise.
CREATE OR REPLACE FUNCTION dbo._SecretColumnFor(Ac_Code text, Tbl text, Col text, Writing boolean)
RETURNS dbo.SecretColumns
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    c dbo.SecretColumns;
BEGIN
    PERFORM dbo.RequireRight(btrim(coalesce(_SecretColumnFor.Ac_Code, '')));
    SELECT s.* INTO c FROM dbo.SecretColumns s
    WHERE s.Tbl = lower(btrim(_SecretColumnFor.Tbl)) AND s.Col = lower(btrim(_SecretColumnFor.Col))
      AND s.AC_Code = btrim(_SecretColumnFor.Ac_Code) AND CASE WHEN Writing THEN s.Writes ELSE s.Opens END;
    IF NOT FOUND THEN
        RAISE EXCEPTION USING
            ERRCODE = 'insufficient_privilege',
            MESSAGE = 'کاربر محترم ، شما اختيار استفاده از رمزهای ذخیره شده را نداريد',
            DETAIL = format('The right %s does not %s %s.%s.', _SecretColumnFor.Ac_Code,
                            CASE WHEN Writing THEN 'write' ELSE 'open' END, _SecretColumnFor.Tbl, _SecretColumnFor.Col);
    END IF;
    RETURN c;
END $$;

-- The stored text of a catalogued column in the row RowKey (the value of its row column).
CREATE OR REPLACE FUNCTION dbo._StoredSecret(c dbo.SecretColumns, RowKey text)
RETURNS text
LANGUAGE plpgsql STABLE
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    stored text;
BEGIN
    EXECUTE format('SELECT %I::text FROM %I.%I WHERE %I::text = $1', c.Col, split_part(c.Tbl, '.', 1),
                   split_part(c.Tbl, '.', 2), c.Row_Col)
        INTO stored USING btrim(coalesce(RowKey, ''));
    RETURN stored;
END $$;

-- One password, for a user whose group holds the right Ac_Code, which must be one that
-- opens the column's password (dbo.SecretColumns.Opens): the table (schema.table), the
-- column and the row (the value of its row column) are named. An empty or missing value
-- gives ''. A value stored in clear before this database had the key is given as it is;
-- the next upgrade enciphers it. Refusals: insufficient_privilege (no such right, or not
-- one that opens this column), object_not_in_prerequisite_state (no key here),
-- data_corrupted (a stored text that does not open: of another installation, damaged, or
-- of a workstation's former form that the upgrade could not open).
CREATE OR REPLACE FUNCTION dbo.OpenSecret(Ac_Code text, Tbl text, Col text, RowKey text)
RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    c      dbo.SecretColumns;
    stored text;
    clear  text;
BEGIN
    c := dbo._SecretColumnFor(OpenSecret.Ac_Code, OpenSecret.Tbl, OpenSecret.Col, false);
    stored := dbo._StoredSecret(c, RowKey);
    IF stored IS NULL OR stored = '' THEN
        RETURN '';
    END IF;
    IF left(stored, 4) NOT IN ('SK1:', 'SK2:', 'SK3:') THEN
        RETURN stored;
    END IF;
    clear := dbo._OpenSealed(c.Tbl, c.Col, stored);
    IF clear IS NULL THEN
        RAISE EXCEPTION USING
            ERRCODE = 'data_corrupted',
            MESSAGE = 'رمز ذخیره شده قابل خواندن نیست. لطفاً رمز را دوباره وارد نمایید.',
            DETAIL = format('%s.%s of the row %s does not open with this installation''s key.', c.Tbl, c.Col, RowKey);
    END IF;
    RETURN clear;
END $$;

-- The superuser's: keeps the installation's key in this database (given by
-- db::KeepInstallationKey, which reads it in QX_MDB), then enciphers every value of the
-- columns of dbo.SecretColumns still stored in clear (the passwords kept so before, and any
-- written while the database had no key). When the database kept another key (the
-- installation's master database was made anew), what that key opens is enciphered again
-- under the new one; a text that opens under neither stays as it is and does not open.
-- The workstations' former texts ("SK2:") are opened by db::KeepInstallationKey, which
-- holds the key, and written here again in clear for the columns' trigger to encipher.
CREATE OR REPLACE FUNCTION dbo.QX_KeepInstallationKey(Key_Bytes bytea)
RETURNS void
LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    c      record;
    former bytea := (SELECT s.Key_Bytes FROM dbo.SecretKey s WHERE s.Key_Id = 1);
BEGIN
    IF octet_length(QX_KeepInstallationKey.Key_Bytes) IS DISTINCT FROM 32 THEN
        RAISE EXCEPTION 'the installation''s key is 32 bytes' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    INSERT INTO dbo.SecretKey (Key_Id, Key_Bytes) VALUES (1, QX_KeepInstallationKey.Key_Bytes)
    ON CONFLICT ON CONSTRAINT PK_SecretKey DO UPDATE SET Key_Bytes = EXCLUDED.Key_Bytes
    WHERE dbo.SecretKey.Key_Bytes IS DISTINCT FROM EXCLUDED.Key_Bytes;
    -- Writing a value again, in clear, lets the column's trigger encipher it.
    FOR c IN SELECT DISTINCT s.Tbl, s.Col FROM dbo.SecretColumns s ORDER BY 1, 2 LOOP
        IF former IS DISTINCT FROM QX_KeepInstallationKey.Key_Bytes AND former IS NOT NULL THEN
            EXECUTE format('UPDATE %s SET %I = dbo._OpenSealedWith($1, %I) WHERE dbo._OpenSealedWith($1, %I) IS NOT NULL',
                           c.Tbl, c.Col, c.Col, c.Col)
                USING dbo._KeyPassphrase(former, c.Tbl, c.Col);
        END IF;
        EXECUTE format('UPDATE %s SET %I = %I WHERE %I <> '''' AND left(%I, 4) NOT IN (''SK1:'', ''SK2:'', ''SK3:'')',
                       c.Tbl, c.Col, c.Col, c.Col, c.Col);
    END LOOP;
END $$;

-- The stored form of a password typed in a screen, for the column Col of the table Tbl
-- (schema.table), for a user whose group holds the right Ac_Code, which must be one that
-- writes that column (dbo.SecretColumns.Writes): the text the screen then hands to its
-- procedure, which stores it as it is (the column's trigger keeps a text of its own form).
-- RowKey names the row (the value of its row column; NULL for a row still to be made):
-- when Secret is NULL (nothing typed) the row's stored text is given back as it is, so that
-- an editor keeps a password it never reads. An empty Secret gives ''. Refusals:
-- insufficient_privilege (no such right or not an active user, or a right that does not
-- write this column), object_not_in_prerequisite_state (no key here).
CREATE OR REPLACE FUNCTION dbo.SealSecret(Ac_Code text, Tbl text, Col text, RowKey text, Secret text)
RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$ #variable_conflict use_variable
DECLARE
    c dbo.SecretColumns;
BEGIN
    c := dbo._SecretColumnFor(SealSecret.Ac_Code, SealSecret.Tbl, SealSecret.Col, true);
    IF Secret IS NULL THEN
        RETURN CASE WHEN nullif(btrim(coalesce(RowKey, '')), '') IS NOT NULL THEN dbo._StoredSecret(c, RowKey) END;
    END IF;
    IF Secret = '' THEN
        RETURN '';
    END IF;
    -- Whatever the screen sends is the password typed, a text of a stored form among them.
    RETURN 'SK3:' || encode(public.pgp_sym_encrypt(Secret, dbo._SecretPassphrase(c.Tbl, c.Col),
                                                   'cipher-algo=aes256, compress-algo=0'), 'hex');
END $$;
