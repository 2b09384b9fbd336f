-- Fiscal-year database: one comparison form for Persian text, and the names kept unique in
-- that form.
--
-- dbo.FarsiFold(text) is the form in which names are compared and searched; the texts
-- themselves stay as typed. Letters a Persian or an Arabic keyboard types differently
-- become one letter, digits become Latin digits, and marks that do not change a word are
-- left out:
--   ي ى ئ (064A 0649 0626)  -> ی (06CC)        ك (0643)            -> ک (06A9)
--   ۀ ة ە (06C0 0629 06D5)  -> ه (0647)        أ إ ٱ (0623 0625 0671) -> ا (0627)
--   ؤ (0624)                -> و (0648)
--   ٠-٩ (0660-0669), ۰-۹ (06F0-06F9) -> 0-9
--   left out: tatweel (0640), the vowel signs and hamza marks (064B-0652, 0654-065F,
--   0670), so that هٔ is ه and a letter written with a separate hamza is the letter above;
--   zero-width non-joiner and joiner (200C 200D), the direction marks and embeddings
--   (200E 200F 202A-202E 2066-2069), the byte-order mark (FEFF), the soft hyphen (00AD).
-- آ and its maddah (0653) stay, and letter case is not folded (searches compare without
-- case on their own).
-- The program's db::FarsiFold (platform/db/FarsiFold.cpp) holds the same table; a test
-- holds the two equal.
--
-- Unique indexes use this function: it is changed only by a migration, which then
-- rebuilds (REINDEX) the indexes that use it.
CREATE FUNCTION dbo.FarsiFold(s text)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT translate(s,
        E'\u064A\u0649\u0626\u0643\u06C0\u0629\u06D5\u0623\u0625\u0671\u0624'
        || E'\u0660\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9'
        || E'\u0640\u064B\u064C\u064D\u064E\u064F\u0650\u0651\u0652\u0654\u0655\u0656\u0657\u0658\u0659\u065A\u065B\u065C\u065D\u065E\u065F\u0670'
        || E'\u200C\u200D\u200E\u200F\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069\uFEFF\u00AD',
        E'\u06CC\u06CC\u06CC\u06A9\u0647\u0647\u0647\u0627\u0627\u0627\u0648'
        || '01234567890123456789')
$$;

-- The names that are unique: unique in their compared form, under the constraint names
-- the screens know. A database holding two names that differ only in these letters stops
-- here, naming the index and the name: one of them is to be renamed first.
ALTER TABLE dbo.Defined_Value DROP CONSTRAINT IX_Defined_Value;
CREATE UNIQUE INDEX IX_Defined_Value ON dbo.Defined_Value (Kind, Typ, dbo.FarsiFold(Note));
ALTER TABLE dbo.Assets DROP CONSTRAINT IX_Assets;
CREATE UNIQUE INDEX IX_Assets ON dbo.Assets (dbo.FarsiFold(A_Name));
ALTER TABLE dbo.Guys DROP CONSTRAINT IX_Guys;
CREATE UNIQUE INDEX IX_Guys ON dbo.Guys (dbo.FarsiFold(G_Name));
ALTER TABLE dbo.SahamDaran DROP CONSTRAINT IX_SahamDaran;
CREATE UNIQUE INDEX IX_SahamDaran ON dbo.SahamDaran (dbo.FarsiFold(Sh_Name));
ALTER TABLE dbo.Unit1 DROP CONSTRAINT IX_Unit1;
CREATE UNIQUE INDEX IX_Unit1 ON dbo.Unit1 (dbo.FarsiFold(Name));
ALTER TABLE dbo.Unit2 DROP CONSTRAINT IX_Unit2;
CREATE UNIQUE INDEX IX_Unit2 ON dbo.Unit2 (dbo.FarsiFold(Name));
ALTER TABLE dbo.GI_Kala DROP CONSTRAINT IX_GI_Kala;
CREATE UNIQUE INDEX IX_GI_Kala ON dbo.GI_Kala (dbo.FarsiFold(GI_Name));
ALTER TABLE dbo.Sazandeh DROP CONSTRAINT IX_Sazandeh;
CREATE UNIQUE INDEX IX_Sazandeh ON dbo.Sazandeh (dbo.FarsiFold(SZ_Name));
ALTER TABLE dbo.Color DROP CONSTRAINT IX_Color;
CREATE UNIQUE INDEX IX_Color ON dbo.Color (dbo.FarsiFold(C_Name));
ALTER TABLE dbo.KalaId DROP CONSTRAINT IX_KalaId;
CREATE UNIQUE INDEX IX_KalaId ON dbo.KalaId (dbo.FarsiFold(K_Name1));
ALTER TABLE dbo.Ks_Group DROP CONSTRAINT IX_Ks_Group;
CREATE UNIQUE INDEX IX_Ks_Group ON dbo.Ks_Group (dbo.FarsiFold(Ks_GName));
ALTER TABLE dbo.KalaS DROP CONSTRAINT IX_KalaS;
CREATE UNIQUE INDEX IX_KalaS ON dbo.KalaS (dbo.FarsiFold(Ks_Name));
ALTER TABLE dbo.LabelPrint DROP CONSTRAINT IX_LabelPrint;
CREATE UNIQUE INDEX IX_LabelPrint ON dbo.LabelPrint (dbo.FarsiFold(L_Name));
ALTER TABLE dbo.AnbarID DROP CONSTRAINT IX_AnbarId;
CREATE UNIQUE INDEX IX_AnbarId ON dbo.AnbarID (dbo.FarsiFold(A_Name));
ALTER TABLE dbo.H_CheqeChap DROP CONSTRAINT IX_H_CheqeChap;
CREATE UNIQUE INDEX IX_H_CheqeChap ON dbo.H_CheqeChap (dbo.FarsiFold(C_Name));
ALTER TABLE dbo.Sandogh DROP CONSTRAINT IX_Sandogh;
CREATE UNIQUE INDEX IX_Sandogh ON dbo.Sandogh (dbo.FarsiFold(S_Name));
ALTER TABLE dbo.Personnel DROP CONSTRAINT IX_Personnel;
CREATE UNIQUE INDEX IX_Personnel ON dbo.Personnel (dbo.FarsiFold(P_Name));
ALTER TABLE dbo.SalaryAgent DROP CONSTRAINT IX_SalaryAgent;
CREATE UNIQUE INDEX IX_SalaryAgent ON dbo.SalaryAgent (dbo.FarsiFold(Ag_Name));
