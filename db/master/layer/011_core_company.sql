-- QX_MDB: registering a new company with its first fiscal year (company creation). The
-- program makes the company's databases from the fiscal-year template first (a database
-- cannot be created inside a function), then calls this function; every master row is
-- written here in one transaction.

-- Writes the Company row, its Co_Options and Co_POptions rows, the Years row of the first
-- year (database Year_DbName) and makes them the active company and year. Returns the new
-- Co_Id; -7 when the master data cannot be read (the server refuses the reading), -15 when
-- the company cannot be registered: its values break a rule of the tables (a name missing,
-- a year database named twice, a text too long; then nothing is written); -30 when one of
-- the databases is not on the server. Any other fault is raised.
CREATE OR REPLACE FUNCTION dbo.RegisterNewCompany(
    NewDb_Name text, Year_DbName text, Co_Name text, NewDb_Ver text, AccountingKind boolean, Arzesh_Kind text,
    Co_NCode text DEFAULT NULL, Co_PostalCode text DEFAULT NULL, Co_TAx text DEFAULT NULL,
    Co_Tel1 text DEFAULT NULL, Co_Tel2 text DEFAULT NULL, Co_Fax text DEFAULT NULL,
    Co_ProvinceName text DEFAULT NULL, Co_RegionName text DEFAULT NULL, Co_CityNAme text DEFAULT NULL,
    IsModelInApp boolean DEFAULT false, IsExpInApp boolean DEFAULT false, IsSerialInApp boolean DEFAULT false,
    IsBranchInApp boolean DEFAULT false, Co_Add1 text DEFAULT NULL, Co_www text DEFAULT NULL, Co_Email text DEFAULT NULL,
    Co_Logo bytea DEFAULT NULL, Co_Sal integer DEFAULT NULL, Sal_BDate timestamp DEFAULT NULL,
    Sal_EDate timestamp DEFAULT NULL, Sal_Name text DEFAULT NULL)
RETURNS integer
LANGUAGE plpgsql AS $$ #variable_conflict use_variable
DECLARE
    dbs_found integer;
    new_co    integer;
    new_year  integer;
BEGIN
    BEGIN
        SELECT count(*) INTO dbs_found FROM pg_database d
        WHERE d.datname IN (lower(btrim(NewDb_Name)), lower(btrim(Year_DbName)));
    EXCEPTION WHEN insufficient_privilege THEN
        RETURN -7;
    END;
    IF dbs_found < 2 THEN
        RETURN -30;
    END IF;
    BEGIN
        INSERT INTO dbo.Company (Co_Name, Co_DbName, Co_Logo, Co_TaxCode, Co_Tel1, Co_Tel2, Co_Fax, Co_Add1, Co_www,
                                 Co_Email, Co_NCode, Co_PostalCode, Co_ProvinceName, Co_RegionName, Co_CityNAme)
        VALUES (Co_Name, lower(btrim(NewDb_Name)), Co_Logo, Co_TAx, Co_Tel1, Co_Tel2, Co_Fax, Co_Add1, Co_www, Co_Email,
                Co_NCode, Co_PostalCode, Co_ProvinceName, Co_RegionName, Co_CityNAme)
        RETURNING Co_Id INTO new_co;
        INSERT INTO dbo.Co_Options (Co_Id, DB_Ver, Accountingkind, TaxIsActive, CalcProfitOnFO, SaveEachActionAtSelfSanad,
                                    DoCheckMifareDevice, AutoFixSanad, Arzesh_Kind, IsModelInApp, IsExpInApp,
                                    IsSerialInApp, IsBranchInApp)
        VALUES (new_co, NewDb_Ver, coalesce(AccountingKind, false), false, false, false, false, 'NO', Arzesh_Kind,
                coalesce(IsModelInApp, false), coalesce(IsExpInApp, false), coalesce(IsSerialInApp, false),
                coalesce(IsBranchInApp, false));
        INSERT INTO dbo.Co_POptions (Co_Id, Co_HeaderV, Co_VoskLogoV, Co_HBandHeight) VALUES (new_co, true, true, 120);
        INSERT INTO dbo.Years (Co_Id, Year_Name, Year_Sall, Year_DbNAme, Year_BeginDate, Year_LastDate)
        VALUES (new_co, coalesce(Sal_Name, ''), Co_Sal, lower(btrim(Year_DbName)), Sal_BDate, Sal_EDate)
        RETURNING Year_Id INTO new_year;
        INSERT INTO dbo.Active_Year (Co_Id, A_Year, L_Year) VALUES (new_co, new_year, new_year);
        DELETE FROM dbo.Active_Co;
        INSERT INTO dbo.Active_Co (Co_Id) VALUES (new_co);
    EXCEPTION WHEN integrity_constraint_violation OR data_exception THEN
        RETURN -15;  -- the block's writes are undone
    END;
    RETURN new_co;
END $$;
