-- Fiscal-year database: the phone book's contacts (dbo.Telephone).

-- New_Tele: adds a contact; every text trimmed and stored as null when empty (Name always
-- given). Guys_Code links the contact to the party it was copied from (null for one typed
-- in the phone book). RETURN_VALUE: 1 added; -1 the name and first telephone are there
-- already; -2 the mobile is there already (names compared in the form dbo.FarsiFold gives).
CREATE OR REPLACE FUNCTION dbo.New_Tele(Name text, BierthDate date DEFAULT NULL, Tel_1 text DEFAULT NULL,
                                        Tel_2 text DEFAULT NULL, Mobile text DEFAULT NULL, fax text DEFAULT NULL,
                                        Site text DEFAULT NULL, Mail text DEFAULT NULL, Company text DEFAULT NULL,
                                        Title text DEFAULT NULL, Job_Title text DEFAULT NULL,
                                        Tel_Comany text DEFAULT NULL, Company_Add text DEFAULT NULL,
                                        Tel_Home text DEFAULT NULL, Home_Add text DEFAULT NULL,
                                        Note text DEFAULT NULL, Guys_Code text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    n  text := nullif(btrim(Name), '');
    t1 text := nullif(btrim(Tel_1), '');
    mb text := nullif(btrim(Mobile), '');
BEGIN
    IF t1 IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Telephone t
                                  WHERE dbo.FarsiFold(t.Name) = dbo.FarsiFold(n) AND t.Tel_1 = t1) THEN
        RETURN -1;
    END IF;
    IF mb IS NOT NULL AND EXISTS (SELECT 1 FROM dbo.Telephone t WHERE t.Mobile = mb) THEN
        RETURN -2;
    END IF;
    INSERT INTO dbo.Telephone (Name, BierthDate, Tel_1, Tel_2, Mobile, Fax, Site, Mail, Company, Title, Job_Title,
                               Tel_Comany, Company_Add, Tel_Home, Home_Add, Note, Guys_Code)
    VALUES (n, BierthDate, t1, nullif(btrim(Tel_2), ''), mb, nullif(btrim(fax), ''), nullif(btrim(Site), ''),
            nullif(btrim(Mail), ''), nullif(btrim(Company), ''), nullif(btrim(Title), ''),
            nullif(btrim(Job_Title), ''), nullif(btrim(Tel_Comany), ''), nullif(btrim(Company_Add), ''),
            nullif(btrim(Tel_Home), ''), nullif(btrim(Home_Add), ''), nullif(btrim(Note), ''),
            nullif(btrim(Guys_Code), ''));
    RETURN 1;
END $$;
