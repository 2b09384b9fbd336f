-- Fiscal-year database: the rights on its objects, given anew at every update (after every
-- other file of the layer, so that every object is there).
--
-- A RULE OF THE HOUSE: every table is granted to the users' role qx_users by its kind
-- through dbo.QX_GrantTable (db/common/layer/010_grants.sql), here and nowhere else:
--   read        the screens only read it; nobody writes it but the runner
--   screens     a screen writes it directly (db::Table, INSERT/UPDATE/DELETE statements)
--   procedures  only procedures write it; they are SECURITY DEFINER with their own
--               search_path (below), so that no user may write it around their checks
--   secret      only procedures read or write it (hashes, counters, keys)
-- Every table names its kind here (a table left out gets the kind "read", and a test fails
-- for it); a screens table names the rights one of which its writers must hold, a
-- procedures table the columns screens may write and their rights. The table of kinds is
-- in db/company/layer/README.md. Functions are EXECUTE for the users' role; the few
-- that only the owner may call, and the ones the installation logins may call before a
-- user is known, are named at the end.

-- Everything here belongs to qx_owner; the functions that make or change roles to
-- qx_security (db/common/layer/010_grants.sql).
SELECT dbo.QX_TakeOwnership(ARRAY['dbo.QX_EnsureGroup(text, text)', 'dbo.QX_EnsureCompanyGroup()', 'dbo.QX_CheckedUserLogin(text)',
                                  'dbo.QX_SetUserLogin(text, text)', 'dbo.QX_DisableUserLogin(text)',
                                  'dbo.QX_EnsureSecretRole(text)', 'dbo.QX_SetSecretRoles(text, text[])',
                                  'dbo.QX_EndSessions(integer)']::regprocedure[]);
SELECT dbo.QX_SecureCompanyDatabase();
SELECT dbo.QX_ForgetTableKinds();

-- The users, groups, rights and visibility lists: only through New_User, Edit_User,
-- Del_User, Set_User_Visibility, New_Group, Edit_Group, Set_Group_Access, Del_GroupWorks
-- (each requires the calling user's right, dbo.RequireRight) and the login. The hash is
-- read by no user; beyond what the login and the lists of who registered a document read,
-- a user's note and visibility lists are his own (dbo.V_Users gives every row's to the
-- users-settings right).
SELECT dbo.QX_GrantTable('dbo.Users', 'procedures',
                         '{User_Pass,User_Note,Vi_Anbar,Vi_Guys,Vi_Kala,Vi_Acc,Vi_Bank,Vi_Sandogh,Vi_Hazineh,Vi_Daramad}');
SELECT dbo.QX_GrantTable('dbo.V_Users', 'read');
SELECT dbo.QX_GrantTable('dbo.GroupWorks', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Group_Access', 'procedures');
-- The login's wrong-password counts: the login function alone.
SELECT dbo.QX_GrantTable('dbo.LoginFailures', 'secret');
-- The copy of the installation's key: the peers' passwords' own routines alone
-- (014_core_peer_secrets.sql). The catalogue of the columns holding such passwords is read
-- only; those columns are hidden from the users whatever their tables' kinds.
SELECT dbo.QX_GrantTable('dbo.SecretKey', 'secret');
SELECT dbo.QX_GrantTable('dbo.SecretColumns', 'read');
-- The action catalogue, the rights that use a stored secret and the update records:
-- written by migrations only.
SELECT dbo.QX_GrantTable('dbo.ActionScript', 'read');
SELECT dbo.QX_GrantTable('dbo.SecretRights', 'read');
SELECT dbo.QX_GrantTable('dbo.VerUpdH', 'read');
SELECT dbo.QX_GrantTable('dbo.VerUpdD', 'read');
-- The chart of accounts: accounts are made and deleted only by New_Acc_Code, Del_Acc_Code
-- and the owners' procedures, whose checks keep the tree whole; its turnover is kept by the
-- voucher store. The chart window's rename writes the name and whether children may be
-- made (a trigger asks for the right to change accounts).
SELECT dbo.QX_GrantTable('dbo.Accounting_Code', 'procedures', '{}', '{Acc_Name,Can_Child}');
-- The level views: read only.
SELECT dbo.QX_GrantTable('dbo.V_Groh', 'read');
SELECT dbo.QX_GrantTable('dbo.V_Koll', 'read');
SELECT dbo.QX_GrantTable('dbo.V_Moein', 'read');
SELECT dbo.QX_GrantTable('dbo.V_Tafzil', 'read');
-- The accounts' monthly debits and credits (11B_reports_monthly.sql): read only.
SELECT dbo.QX_GrantTable('dbo.Acc_Rep', 'read');
-- The records' detail accounts, made with their records by the records' procedures and by
-- dbo._DetailAccount. A party's further accounts are linked by its screen (Guys_Acc: kind
-- "screens").
SELECT dbo.QX_GrantTable('dbo.Personnel_Acc', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Sahamdaran_Acc', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Bank_Acc', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Kala_Acc', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Asset_Acc', 'procedures');
SELECT dbo.QX_GrantTable('dbo.ManF_Acc', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Visitor_Acc', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Cashier_Acc', 'procedures');
SELECT dbo.QX_GrantTable('branch.Branch_Acc', 'procedures');
-- The vouchers of both sets, their lines and the links of the operations that posted them:
-- written only by the voucher store's procedures (articles, a voucher's date and
-- description, finalising, deletion; each checking its right) and the posting layer, so
-- that no user finalises, reopens or changes a voucher or its totals around them. The
-- standard layout of final vouchers and the year's special vouchers: the voucher store's
-- procedures and the year closing.
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.HeadS', 'dbo.Sanad', 'dbo.HeadS2', 'dbo.Sanad2',
    'dbo.LinkNumber']::regclass[]) t;
SELECT dbo.QX_GrantTable('dbo.EsSanad', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Special_Voucher', 'procedures');
-- The financial statements' layout: the lines are the program's own, the accounts of each
-- line are arranged by the layout dialog (the balance sheet's and the trading profit and
-- loss's rights, the dialog having none of its own).
SELECT dbo.QX_GrantTable('dbo.Rpt_Bill_H', 'read');
SELECT dbo.QX_GrantTable('dbo.Rpt_Bill_D', 'screens', Rights => ARRAY['301015', '301017']);
-- The form of the voucher totals triggers: switched by dbo._SetVoucherTriggers alone.
SELECT dbo.QX_GrantTable('dbo.VoucherTriggerForm', 'procedures');
-- The account totals by month: written by the totals triggers' owner functions alone.
SELECT dbo.QX_GrantTable('dbo.Acc_MonthTotals', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Acc_YearMonths', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Acc_DayTotals', 'procedures');
-- The totals a transaction leaves to its commit: the totals triggers' owner functions alone.
SELECT dbo.QX_GrantTable('dbo.Ledger_PendingTotals', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Acc_JournalRows', 'procedures');
-- The posting-account map and the entity headings: only the built-in users, through
-- Set_PostingAccounts, New_Jary and Del_Jary. What the settings offer: read.
SELECT dbo.QX_GrantTable('dbo.AutoCode', 'procedures');
SELECT dbo.QX_GrantTable('dbo.AutoHesab', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Jary', 'procedures');
SELECT dbo.QX_GrantTable('dbo.V_InvoiceHeadings', 'read');
SELECT dbo.QX_GrantTable('dbo.V_MapAccounts', 'read');
-- Cost centres, free detail accounts and their assignments: made, deleted and assigned
-- only by their procedures, which make and delete their accounts with them; the screens
-- write a cost centre's name and description and a free detail account's name (a trigger
-- asks for the right to edit them).
SELECT dbo.QX_GrantTable('dbo.ExpenseCenter', 'procedures', '{}', '{ExC_Name,ExC_Desc}');
SELECT dbo.QX_GrantTable('dbo.FreeTafzil', 'procedures', '{}', '{FT_Name}');
SELECT dbo.QX_GrantTable('dbo.Expense_AccCode', 'procedures');
-- The fixed assets: only their procedures write them, which book each operation; the
-- asset window writes the descriptive columns of an asset (a trigger asks for the right to
-- edit assets).
SELECT dbo.QX_GrantTable('dbo.Assets', 'procedures', '{}', '{A_Name,A_Note,A_Label,A_User,A_Place,A_ExpenseCenter}');
SELECT dbo.QX_GrantTable('dbo.Assets_Detail', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Assets_Action', 'procedures');
-- The parties and their advertising groups: only New_Guy, Edit_Guys and Del_Guy write
-- them, which make the party's account and its opening balance with it; the region and
-- price-group windows set a party's region and price group (triggers ask for their
-- rights), the advertising groups' procedures its memberships.
SELECT dbo.QX_GrantTable('dbo.Guys', 'procedures', '{}', '{G_Region,G_Group}');
SELECT dbo.QX_GrantTable('dbo.Guy_Group_Member', 'procedures');
-- Party groups: made and deleted only by New_GuyGroup and Del_GuyGroup; the windows change
-- a group's name, description, formulas and rounding (a trigger asks for the change right
-- of its kind). A price group's formula rows are made by AssignFurmulaToGuyGroup and
-- changed and deleted by the window (kind "screens", triggers ask for the rights).
SELECT dbo.QX_GrantTable('dbo.Guy_Group', 'procedures', '{}',
                         '{GG_Name,GG_Desc,GG_Formula,GG_PFurmula,RndAfterCalcValue,RndKind,RndDigit}');
-- Regions: made and deleted only by New_GuyRegion and Del_GuyRegion; the region window
-- edits a region's name, description, visitor, visit manager and interval, and the
-- assignment window a party's region (G_Region above); triggers ask for the rights.
SELECT dbo.QX_GrantTable('dbo.Guy_Region', 'procedures', '{}',
                         '{GR_Name,GR_Desc,GR_Visitor,GR_ManageOfVisit,GR_VisitSchID}');
-- The shareholders: only New_Sahamdar, Edit_Sahamdar and Del_Sahamdar write them, which
-- make the shareholder's account, post its capital and move the shares with it.
SELECT dbo.QX_GrantTable('dbo.SahamDaran', 'procedures');
-- The personnel: made and deleted by New_Personnel and del_personnel with their accounts;
-- the register's edit and the reactivation write the record's own columns (a trigger asks
-- for the right to change personnel).
-- The base salary is read by no user: dbo.V_Personnel gives it to the pay rights alone.
SELECT dbo.QX_GrantTable('dbo.Personnel', 'procedures', '{P_SalaryRate}',
                         '{P_Name,P_FName,P_NCode,P_Tel,P_Mobile,P_Add,P_S_Taahol,P_S_TimeShift,P_IsActice,'
                         'P_LastWorkStatus,P_IssueCode,P_ChildNo,P_Sex,P_BDate,P_EDate,P_FWDate,P_IsMarketMan,'
                         'P_MarketManDefValue,P_IsMessenger,P_Nation,P_SalaryRate}');
-- The treasury's automatic postings: written by their posting and delete procedures, which
-- write the articles with them.
SELECT dbo.QX_GrantTable('dbo.DirectInSanad', 'procedures');
-- Cash boxes and bank accounts: only their procedures write them, which make their
-- accounts and post their opening balances with them (a bank account's card-terminal
-- columns, which the retail options write, are granted with those options below). Expense
-- and income headings: made and deleted by their procedures with their accounts; the
-- screens write a heading's name and description (a trigger asks for the change right and
-- renames the account).
SELECT dbo.QX_GrantTable('dbo.Sandogh', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Hazineh', 'procedures', '{}', '{H_Name,H_Note}');
SELECT dbo.QX_GrantTable('dbo.Daramad', 'procedures', '{}', '{D_Name,D_Note}');
-- Models and colours: made and deleted only by their procedures, which test their use in
-- the stock rows and the movement ledger; the screens write a model's name, description and
-- colour switch and a colour's name and description (triggers ask for the rights to edit
-- them, and keep a used model's colour switch).
SELECT dbo.QX_GrantTable('dbo.Model', 'procedures', '{}', '{M_Name,M_Desc,Has_Color}');
SELECT dbo.QX_GrantTable('dbo.Color', 'procedures', '{}', '{C_Name,C_Desc}');
-- Warehouses: made, changed and deleted only by Create_Anbar, Edit_Anbar (whose test of
-- negative stock and write of the control are one transaction) and Del_AnberID. Sections
-- and shelves: made and deleted by their procedures; the shelf screen renames them. The
-- stock rows of batches and serials, the warehouse documents and the movement ledger:
-- written by the stock documents' procedures only; the line views read only.
SELECT dbo.QX_GrantTable('dbo.AnbarID', 'procedures');
SELECT dbo.QX_GrantTable('dbo.AnbarPart', 'procedures', '{}', '{AP_Name}');
-- The stock rows of goods, models and colours: made and deleted by the goods, warehouse and
-- assignment procedures, their stock kept by the ledger's triggers; the screens write a
-- row's shelf (a trigger asks for the right), its minimum and maximum and its consignment
-- price.
SELECT dbo.QX_GrantTable('dbo.Inventory', 'procedures', '{}', '{AP_ID,kala_Min,Kala_Max,L_P_Omdeh}');
SELECT dbo.QX_GrantTable('dbo.Model_Inventory', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Color_Model_Inventory', 'procedures');
-- Component goods: linked and unlinked by AssignKalaSector and RemoveAssignSector; the
-- component screen writes a link's rate (a trigger asks for the right to change it).
SELECT dbo.QX_GrantTable('dbo.KalaSector', 'procedures', '{}', '{SectorRate}');
SELECT dbo.QX_GrantTable('dbo.Exp_Inventory', 'procedures');
SELECT dbo.QX_GrantTable('dbo.S_Inventory', 'procedures');
SELECT dbo.QX_GrantTable('dbo.H_Ghabz', 'procedures', '{}', '{Note,ErsalKamel}');
SELECT dbo.QX_GrantTable('dbo.Stock_Move', 'procedures');
SELECT dbo.QX_GrantTable('dbo.TransAnbar', 'read');
-- The drafts the branches sent: only their procedures write them.
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['branch.Br_HDraft', 'branch.BR_DDraft']::regclass[]) t;
SELECT dbo.QX_GrantTable('dbo.Stock_Move_MC', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Stock_Move_Exp', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Stock_Move_Serial', 'procedures');
-- A batch's dates and a serial's goods item: kept by the ledger's triggers.
SELECT dbo.QX_GrantTable('dbo.Kala_Batch', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Kala_Serial', 'procedures');
-- The production and conversion documents: written by their procedures only.
SELECT dbo.QX_GrantTable('dbo.ManFKala', 'procedures');
-- Consumption, waste and shortage documents: written by their procedures; the viewer
-- writes a document's note (a trigger asks for the kind's correction right).
SELECT dbo.QX_GrantTable('dbo.H_FZ', 'procedures', '{}', '{Note}');
SELECT dbo.QX_GrantTable('dbo.D_FZ', 'procedures');
SELECT dbo.QX_GrantTable(v, 'read') FROM unnest(ARRAY['dbo.D_Resid', 'dbo.D_Havaleh', 'dbo.M_Resid', 'dbo.M_Havaleh',
    'dbo.C_Resid', 'dbo.C_Havaleh', 'dbo.Exp_Resid', 'dbo.Exp_Havaleh', 'dbo.S_Resid', 'dbo.S_Havaleh']::regclass[]) v;
-- The shortage core's views of control, stock, the ledger and the temporary documents in
-- one shape: read only.
SELECT dbo.QX_GrantTable(v, 'read') FROM unnest(ARRAY['dbo.V_StockControl', 'dbo.V_StockLevel', 'dbo.V_StockMoveDim',
    'dbo.V_TmpStockLine']::regclass[]) v;
-- The costing engine's view of the valued rows: read only.
SELECT dbo.QX_GrantTable('dbo.Stock_Move_Val', 'read');
-- The month-end states of the costing engine and of the physical stock: written only by
-- the ledger's trigger (the writers run as the owner) and by Cost_Checkpoint_CatchUp.
SELECT dbo.QX_GrantTable('dbo.Cost_Checkpoint', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Cost_Checkpoint_Layer', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Stock_Checkpoint', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Checkpoint_Stale', 'procedures');
-- The requests to be registered as a party: converted and deleted only by Convert_GuyDraft
-- and Del_GuyDraft (the channels write them with logins of their own). The party's app
-- details, the app users and their mobiles: written by the conversion and the app-user
-- procedures; the mobiles' password hashes are read by no user.
SELECT dbo.QX_GrantTable('dbo.Guy_Draft', 'procedures');
SELECT dbo.QX_GrantTable('dbo.Guys_Info', 'procedures');
SELECT dbo.QX_GrantTable('dbo.APK_Users', 'procedures');
SELECT dbo.QX_GrantTable('dbo.APK_Mobiles', 'procedures', '{AM_Password}');
-- The treasury's issued receipts, payments and cheque status changes: only its issuing
-- and cancelling procedures write them.
SELECT dbo.QX_GrantTable('dbo.H_Vajh', 'procedures');
SELECT dbo.QX_GrantTable('dbo.D_Vajh', 'procedures');
-- The invoices' settlement rows: the receipt's issue writes them from its link rows (the
-- settlement lists of the invoices name their rights when they come); Fo_Vajh of their
-- invoices is kept by their triggers.
SELECT dbo.QX_GrantTable('dbo.D_Fo_Liqui', 'procedures');
-- Money sent by branches: the centre's receipt marks a row received (Set_BrPVajh_Received).
SELECT dbo.QX_GrantTable('branch.BrPVajh', 'procedures');
SELECT dbo.QX_GrantTable('dbo.H_Csc', 'procedures');
-- Cheques: their rows are written by the issue of receipts and payments, the opening
-- cheques and the status changes (the cheque state engine); cheque books by their
-- procedure, a leaf marked used by the issue that pays with it; layouts by theirs, the
-- layout editor updating the elements of one (the bank change right, as for the bank).
SELECT dbo.QX_GrantTable(t, 'procedures')
FROM unnest(ARRAY['dbo.Cheqe', 'dbo.H_DCheqe', 'dbo.D_DCheqe', 'dbo.H_CheqeChap']::regclass[]) t;
-- Cards and their transactions: a deduction is recorded by GCard_NewAction, committed by
-- the receipt's issue; the club's procedures charge and issue cards.
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.GCard', 'dbo.GCard_TAction']::regclass[]) t;
SELECT dbo.QX_GrantTable('dbo.D_CheqeChap', 'procedures', '{}',
                         '{W_invajh,T_invajh,L_invajh,FN_invajh,FS_invajh,W_date,T_date,L_date,FN_date,FS_date,'
                         'W_price,T_price,L_price,FN_price,FS_price,W_dprice,T_dprice,L_dprice,FN_dprice,FS_dprice,'
                         'W_ddate,T_ddate,L_ddate,FN_ddate,FS_ddate}',
                         ARRAY['201102']);
SELECT dbo.QX_GrantTable('dbo.D_Csc', 'procedures');
-- Cheques in collection and returned cheques: the status changes' issue and cancellation
-- write them (a returned cheque's settlement by its receipt).
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.InFlow', 'dbo.CheqeReturns']::regclass[]) t;
-- ---- Every other table by its kind (the table of kinds in db/company/layer/README.md). A table
-- this file does not name gets the default kind, read (dbo.QX_GrantUnnamedTables), and a
-- test fails for it: a new table names its kind here.

-- Tables screens write directly, each behind a statement trigger that asks for one of the
-- rights of the screens that write it (TS_QX_ScreenRight); the procedures of the owner
-- that write them checked their own right first.
-- The temporary document: a header's fields, a line's quantities, the sub-rows of the
-- model, expiry and serial dialogs, the line writer (run as the caller): the rights to
-- make or change an invoice, a pre-invoice or order, a stock document, a transfer, a
-- conversion, the opening stock, the correction of a retail invoice (920102).
SELECT dbo.QX_GrantTable(t, 'screens', Rights => ARRAY['101001', '101003', '101101', '101103', '101201', '101203', '101301', '101303', '101401', '101403', '101501', '101503', '110101', '110103', '110201', '110203', '110701', '110702', '110801', '110802', '110901', '110902', '10160101', '10160104', '10160201', '10160204', '10160301', '10160304', '10160401', '10160404', '1103', '1104', '1110', '1113', '211404', '920102'])
FROM unnest(ARRAY['dbo.TmpHFactor', 'dbo.TmpDFactor', 'dbo.Tmp_Model', 'dbo.Tmp_Color', 'dbo.Tmp_Exp',
                  'dbo.Tmp_Serial']::regclass[]) t;
-- The temporary receipt or payment: the voucher form and its line dialogs write a header's
-- own fields (its sums and total are the database's), add, change and delete lines and
-- the invoice link rows; the line writer and the header's creation run as the caller: the
-- rights to make or correct a receipt or payment, the invoices' rights (payment at the
-- issue of an invoice), the opening voucher's (the opening cheques) and the bounced
-- cheques' (the receipt of a returned cheque's money, its date and note written by that
-- screen).
SELECT dbo.QX_GrantTable('dbo.TmpHVajh', 'screens', '{}',
                         '{Type_Vajh,Takhfif,Acc_TarafHesab,Tarikh_Vajh,Note_Vajh,RefNu,RefShDate,RefNote}',
                         ARRAY['120101', '120103', '120201', '120203', '101001', '101101', '101201', '101301', '40020502',
                               '1213', '920102']);
SELECT dbo.QX_GrantTable('dbo.TmpDVajh', 'screens',
                         Rights => ARRAY['120101', '120103', '120201', '120203', '101001', '101101', '101201', '101301',
                                         '40020502', '1213', '920102']);
SELECT dbo.QX_GrantTable('dbo.TmpFo_Vajh', 'screens',
                         Rights => ARRAY['120101', '120103', '120201', '120203', '101001', '101101', '101201', '101301',
                                         '40020502']);
-- The cheque status-change batch: its header made by NewHeadTemp and its lines and
-- collection lines by their writers (run as the caller); the screens write the header's
-- date and note and delete lines: the rights of the cheque status screens (received,
-- paid, into collection, in collection, bounced).
SELECT dbo.QX_GrantTable('dbo.TmpHCsc', 'screens', '{}', '{TypeTemp,CscDate,CscDesc}',
                         ARRAY['1204', '1205', '1206', '1207', '1213']);
SELECT dbo.QX_GrantTable(t, 'screens', Rights => ARRAY['1204', '1205', '1206', '1207', '1213'])
FROM unnest(ARRAY['dbo.TmpDCsc', 'dbo.TmpDInFlow']::regclass[]) t;
-- The app users' access list: deleted by its screen, made and changed by New_ApkAppUser
-- and Edit_ApkAppUser (run as the caller): the app users' rights, and for a retail user the
-- change of retail users (his access is granted from their screen).
SELECT dbo.QX_GrantTable('dbo.Apk_AppUser', 'screens', Rights => ARRAY['970101', '970102', '970103', '92020202']);
-- The temporary bank reconciliation: its header made by NewHeadTemp (run as the caller),
-- its date and description written and the header deleted by the reconciliation screen;
-- its lines, count and total by the procedures (087_treasury_books_reconciliation.sql).
SELECT dbo.QX_GrantTable('dbo.TmpH_VB', 'screens', '{}', '{Type_BankVerify,Date_BankVerify,Desc_BankVerify}', ARRAY['1208']);
-- The black-listed drawer accounts: their list edits them (its right).
SELECT dbo.QX_GrantTable('dbo.CheqeBlackListJary', 'screens', '{}', '{JaryCode,Ch_BankName}', ARRAY['7001']);
-- A goods item's exhibition shares and secondary codes, its notes for the branches and the
-- goods properties' lists: the goods dialog (make or change goods).
SELECT dbo.QX_GrantTable('dbo.BoKala', 'screens', Rights => ARRAY['211401', '211402']);
SELECT dbo.QX_GrantTable('dbo.KalaOCode', 'screens', Rights => ARRAY['211401', '211402']);
SELECT dbo.QX_GrantTable('branch.CntEdObject', 'screens', Rights => ARRAY['211401', '211402']);
SELECT dbo.QX_GrantTable(t, 'screens', Rights => ARRAY['211401', '211402'])
FROM unnest(ARRAY['dbo.Kala_Prop1', 'dbo.Kala_Prop2', 'dbo.Kala_Prop3', 'dbo.Kala_Prop4', 'dbo.Kala_Prop5']::regclass[]) t;
-- The goods prices' table and the price history (Pr_HistoryLog, run as the caller): the
-- rights to change prices.
SELECT dbo.QX_GrantTable('dbo.KalaPrices', 'screens', Rights => ARRAY['211408', '211418']);
SELECT dbo.QX_GrantTable(t, 'screens', Rights => ARRAY['211408', '211418', '30141901', '900210', '8003'])
FROM unnest(ARRAY['dbo.PHistory_H', 'dbo.PHistory_D']::regclass[]) t;
-- Labels: the label layouts and the session's labels and barcodes to print (the label
-- right).
SELECT dbo.QX_GrantTable(t, 'screens', Rights => ARRAY['211417'])
FROM unnest(ARRAY['dbo.LabelPrint', 'dbo.TmpPrintLabel', 'dbo.TmpKalaBarcode']::regclass[]) t;
-- A party's further accounts (the party window) and the phone book (its window, and the
-- party's entry New_Tele, run as the caller).
SELECT dbo.QX_GrantTable('dbo.Guys_Acc', 'screens', Rights => ARRAY['201001', '201002']);
SELECT dbo.QX_GrantTable('dbo.Telephone', 'screens', Rights => ARRAY['7010', '201001', '201002']);
-- A price group's formula rows: its own trigger asks for the price groups' rights per
-- operation; these are the same rights.
SELECT dbo.QX_GrantTable('dbo.Guy_Group_Detail', 'screens', Rights => ARRAY['201701', '201702', '201703', '201704']);
-- The shortcut keys (their window writes the keys of a row) and the reminders (the
-- reminder's snooze copies it).
SELECT dbo.QX_GrantTable('dbo.ShortCut', 'screens', '{}', '{KeyChar,KeyValue,IsShift,IsCtrl}', ARRAY['7011', '7007']);
SELECT dbo.QX_GrantTable('dbo.TaskRemider', 'screens', Rights => ARRAY['7005']);
-- A bank's terminals and payment gateways: only their procedures write them (New_, Edit_
-- and Del_Bank_Terminal, New_BankEPaymenr, Edit_ and Del_BankEPayment, each after the
-- bank change right).
SELECT dbo.QX_GrantTable(t, 'procedures')
FROM unnest(ARRAY['dbo.Bank_Terminal', 'dbo.Bank_EPayment']::regclass[]) t;
-- The defined values: their window changes a value's text and deletes it, New_Defined_Value
-- adds one (each kind's screens' rights, dbo.DefinedValueRights).
SELECT dbo.QX_GrantTable('dbo.Defined_Value', 'screens', Rights => dbo.DefinedValueRights(NULL, NULL));

-- The invoices' own rows. Shipment parts: the line dialog's shipment window adds and
-- deletes them (a trigger asks for the right of a sale); attached to their line by
-- Set_TmpGhabzErsalRowId_ToParent. Items of additions and deductions: made by their
-- writer, their amount and description changed and deleted by the picker (a trigger asks
-- for an invoice's right). Headings: made and deleted by their procedures; the headings'
-- window changes a description, the active flag and the automatic amount (a trigger asks
-- for an active user). Drafts: written only by their procedures (Sabte_Draft, Correction_Draft,
-- Set_Draft_Header, Del_Draft, Set_Draft_Converted), each asking for the kind's right.
SELECT dbo.QX_GrantTable('dbo.TmpGhabzErsal', 'procedures');
GRANT INSERT (TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate, DriverName, CarName, CarNu, Note, Baskoll_Nu,
              Extra1, Extra2, Extra3), DELETE ON dbo.TmpGhabzErsal TO qx_users;
SELECT dbo.QX_GrantTable('dbo.TmpFOU', 'procedures', '{}', '{OU_Price,OU_SanadDesc}');
-- The customer club's points schemes: written by the club's screens once they come.
SELECT dbo.QX_GrantTable('dbo.Lu_NPointH', 'read');
GRANT DELETE ON dbo.TmpFOU TO qx_users;
SELECT dbo.QX_GrantTable('dbo.OU', 'procedures', '{}', '{OU_Def_Desc,OU_IsActive,OU_AutoCalc,OU_DefPercent,OU_DefPrice}');
SELECT dbo.QX_GrantTable(t, 'procedures')
FROM unnest(ARRAY['dbo.H_Draft', 'dbo.D_Draft', 'dbo.D_Draft_OU', 'dbo.H_PreFactor']::regclass[]) t;
-- Shipments of dispatch notes: written by New_SendGhabz, Del_SendGhabz and a sale's
-- issue alone. The transport companies: their list edits and deletes rows and
-- New_Transportation adds one, behind the shipment right.
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.H_Ghabz_Ersal', 'dbo.D_Havaleh_Ersal']::regclass[]) t;
SELECT dbo.QX_GrantTable('dbo.Transportation', 'screens', '{}',
                         '{T_Code,TC_Name,TM_Name,T_Mobile,T_Tel1,T_Tel2,T_City,T_Adrr,T_Web}', ARRAY['111201']);
-- The agents a sale invoice names as its driver: read; their screens name their kind when
-- they come.
SELECT dbo.QX_GrantTable('dbo.VisitAgent', 'read');
-- The dispatch-exit documents of sales: written by their procedures when they come.
SELECT dbo.QX_GrantTable('dbo.AnbarExit_D', 'procedures');
SELECT dbo.QX_GrantTable('dbo.AnbarExit_H', 'procedures');
-- The issued invoices, their lines, additions and deductions, visitors' commission and a
-- sale's settlement row: written by the issue procedures (each asking for its kind's right
-- to make an invoice). The edit form changes a header's description, note and due date
-- and the print counter rises with each print (a trigger asks for the kind's right to view
-- or change its invoices).
SELECT dbo.QX_GrantTable('dbo.H_FO', 'procedures', '{}', '{FO_Desc,Note,Usance,Fo_PrintNU}', ARRAY['101002', '101003']);
SELECT dbo.QX_GrantTable('dbo.H_KH', 'procedures', '{}', '{KH_Desc,Note,Usance,Kh_PrintNU}', ARRAY['101102', '101103']);
SELECT dbo.QX_GrantTable('dbo.H_BFO', 'procedures', '{}', '{BFO_Desc,Note,Usance,BFo_PrintNU}', ARRAY['101202', '101203']);
SELECT dbo.QX_GrantTable('dbo.H_BKH', 'procedures', '{}', '{BKH_Desc,Note,Usance,BKH_PrintNU}', ARRAY['101302', '101303']);
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.D_FO', 'dbo.D_KH', 'dbo.D_BFO', 'dbo.D_BKH', 'dbo.D_OU_F',
    'dbo.D_Wage', 'dbo.H_Fo_Liqui']::regclass[]) t;
-- The parties of a visit order: written by the outside sales channels' logins; a sale
-- issued for one answers its row (the sale's right).
SELECT dbo.QX_GrantTable('dbo.VisitorOrder_D', 'procedures', '{}', '{AnswerKind,AnswerNu,AnswerID,AnswerDesc,answerShDate}',
                         ARRAY['101001']);

-- Procedures-only tables of which screens write some columns (a statement trigger asks
-- for one of the rights of the screens that write them).
-- The goods: made, changed and deleted by New_Kala, Edit_Kala, Del_Kala and the price
-- procedures; the goods list writes whether an item is active and its group, the
-- commissions window its commission, the unit window its decimal point, the web dialog
-- its web rate.
SELECT dbo.QX_GrantTable('dbo.KalaId', 'procedures', '{}', '{Active,K_GI,Karmozd_Per,Point_Flag,K_WebRate}',
                         ARRAY['211402', '211412', '211414', '211406', '211302', '211413']);
-- Units: made and deleted by New_Unit and Del_Unit; the unit window writes a unit's name,
-- decimal point and tax unit.
SELECT dbo.QX_GrantTable('dbo.Unit1', 'procedures', '{}', '{Name,PointFlag,Tax_UnitID}', ARRAY['211302']);
-- The year's options: the program's own procedures; the accounting options write the
-- ledger's summary switch, the visibility window whether the lists hold and their
-- defaults; the copies of the company's options in QX_MDB by dbo.Set_OptionsMirror.
SELECT dbo.QX_GrantTable('dbo.Options', 'procedures', '{}',
                         '{Collaps,VisUserIsActive,VAccDef,VAnbarDef,VBankDef,VDaramadDef,VGuysDef,VHazinehDef,VKalaDef,VSandoghDef,'
                         'RPBarcode_AlertOnMojodi,RPBarcode_AlertOnPrice,RP_SingleErrorOnNotFindBarcode}',
                         ARRAY['GW_SeeOptionMenu', 'GW_SeeUserOption', '9201']);

-- The sale stations and their card terminals: written by the retail set-up's procedures
-- (New_Cash, Edit_Cash, Del_Cash, New_CashP2P, Del_CashP2P) alone; the terminals read by
-- the card-terminal link.
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.Cash', 'dbo.Cash_P2P']::regclass[]) t;
-- The retail options and the scale barcode layouts: their screen writes the rows (the
-- retail options' right). The store's cash boxes: made and deleted by New_CashSandogh and
-- Del_CashSandogh; the screen changes a row's alias and whether it is offered. A bank
-- account's card terminal: the retail options and the bank screen write it on the bank's
-- row.
SELECT dbo.QX_GrantTable(t, 'screens', Rights => ARRAY['9201'])
FROM unnest(ARRAY['dbo.Options_Ravudu', 'dbo.Options_BAB', 'dbo.Options_TScope']::regclass[]) t;
SELECT dbo.QX_GrantTable('dbo.CashSandogh', 'procedures', '{}', '{Cs_Alias,Cs_IsActive}', ARRAY['9201']);
-- The cashier work groups: New_CashierGroup, Edit_CashierGroup and Del_CashierGroup alone.
SELECT dbo.QX_GrantTable('dbo.CashierGroup', 'procedures');
-- The cashiers and the retail program's users: New_Cashier, Edit_Cashier and Del_Cashier
-- alone; the password's hash is read by no user (only the procedures set it).
SELECT dbo.QX_GrantTable('dbo.Cashier', 'procedures', '{Chr_Pass}');
-- The work schedules, their slots and the cashiers' work shifts: their procedures alone
-- (095_ravudu_schedules.sql). The goods baskets likewise; a goods key's goods is written
-- from the key grid itself, behind the shortcut keys' right.
SELECT dbo.QX_GrantTable(t, 'procedures')
FROM unnest(ARRAY['dbo.H_Pos_Schedule', 'dbo.D_Pos_Schedule', 'dbo.Pos_WorkShift', 'dbo.Pos_Basket']::regclass[]) t;
-- The retail discount rules: only their procedures write them (098_ravudu_discount_rules.sql).
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.RavuduDiscount_H', 'dbo.RavuduDiscount_D']::regclass[]) t;
-- The shifts: new_PosShift and Del_PosShift; the stations' closings and the returns paid
-- out, by the stations' procedures and the branch exchange.
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.Pos_ShiftH', 'dbo.Pos_ShiftD', 'dbo.Pos_BVajh']::regclass[]) t;
-- The retail invoices, their lines, additions and deductions and money lines, and the money
-- declared in a shift: written by the sale stations and by the back office's procedures
-- (the correction, the deletion, the settlement, the money lines' tick) alone.
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.H_Ravudu', 'dbo.D_Ravudu', 'dbo.D_OU_Ravudu',
    'dbo.Pos_Vajh', 'dbo.Pos_ShiftVajh']::regclass[]) t;
-- The cashiers' money movements: Sabte_CashierPayment and Del_CashierPayment alone.
SELECT dbo.QX_GrantTable('dbo.CashierPeymant', 'procedures');
-- The loyalty points spent: the retail invoice's correction and deletion alone for now.
SELECT dbo.QX_GrantTable('dbo.LuSpendPoint', 'procedures');
-- The touch keys of the sale stations: New_TouchGroup, Edit_TouchGroup, Del_TouchGroup and
-- Set_TouchKey alone (09B_ravudu_touch_keys.sql).
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.TouchKeyGroup', 'dbo.TouchKeyKala']::regclass[]) t;
-- The sale plans and their goods (NewSaleCondition, DelSaleCondition, DeactivateSaleCondition,
-- each checking its right) and the sales recorded under a plan (with the retail invoices).
SELECT dbo.QX_GrantTable(t, 'procedures')
FROM unnest(ARRAY['dbo.SaleCondition_H', 'dbo.SaleCondition_D', 'dbo.D_Ravudu_SC']::regclass[]) t;
SELECT dbo.QX_GrantTable('dbo.Pos_Key_Redifinition', 'procedures', '{}', '{K_Code}', ARRAY['9206']);
-- The label scales and their memory slots: New_Scale, Edit_Scale, Del_Scale and
-- Set_ScaleSlot alone; the code generator re-points the slots (099_ravudu_scales.sql).
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.Scale', 'dbo.Scale_PluList']::regclass[]) t;
SELECT dbo.QX_GrantTable('dbo.Bank', 'procedures', '{}', '{TB_IsPos2PCActive,TB_Pos2PcKind,TB_Pos2PCPortKind,TB_Pos2PCAddr}',
                         ARRAY['9201', '201102']);

-- Written by procedures only.
-- The activity log (N_UserActivity for the session's own user, Del_UsersActivity); the goods
-- groups and items, makers, web properties and label patterns (their procedures, each
-- checking its right); the bank operations (the voucher store and the reconciliation); the
-- treasury's and reports' working tables (their procedures).
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.UsersActivity', 'dbo.GI_Kala', 'dbo.Sazandeh',
    'dbo.Kala_WebProp', 'dbo.H_PatternLabel', 'dbo.D_PatternLabel', 'dbo.D_VB', 'dbo.ReceiptHeader',
    'dbo.TmpH_Porsant', 'dbo.TmpD_Porsant', 'dbo.TmpD_VB', 'dbo.H_VB',
    'dbo.TmpFKarmozd', 'dbo.TmpFSKarmozd']::regclass[]) t;

-- Service items, their groups and accounts (New_KalaS_Group, Edit_KalaS_Group,
-- Del_KalaS_Group, New_KalaS, Edit_KalaS, Del_KalaS, each checking its right) and the
-- issued service invoices (Sodore_F_S, Set_FS_NuMoney, Create_View_FS, Correction_F_S, Del_F_S,
-- Set_FS_Header). The temporary service invoice is
-- written by its entry screen and the payment dialog it opens (either kind's "new" right), and
-- its correction copy by the view window (either kind's correct right).
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY['dbo.KalaS', 'dbo.Ks_Group', 'dbo.KalaS_Acc', 'dbo.H_FS',
    'dbo.D_FS']::regclass[]) t;
SELECT dbo.QX_GrantTable(t, 'screens', Rights => ARRAY['101401', '101501', '101403', '101503'])
FROM unnest(ARRAY['dbo.TmpH_FS', 'dbo.TmpD_FS']::regclass[]) t;

-- Stock taking: the tag's state decides what may change, so only its procedures write the
-- tags, their lines (117_reports_stocktaking.sql) and the lines' variant rows (the sub-row
-- store, 067_warehouse_variant_rows.sql).
SELECT dbo.QX_GrantTable(t, 'procedures') FROM unnest(ARRAY[
    'dbo.H_StockTaking', 'dbo.D_StockTaking', 'dbo.M_StockTaking', 'dbo.C_StockTaking', 'dbo.Exp_StockTaking',
    'dbo.S_StockTaking']::regclass[]) t;
-- Both owners' sub-rows of lines (a temporary document's, a tag's) with one set of names,
-- which the sub-row store reads (067_warehouse_variant_rows.sql): read only.
SELECT dbo.QX_GrantTable(t, 'read') FROM unnest(ARRAY['dbo.V_SubRow_Model', 'dbo.V_SubRow_Color', 'dbo.V_SubRow_Exp',
    'dbo.V_SubRow_Serial']::regclass[]) t;

-- Read only: written by company creation (as the superuser), the migrations, or by no
-- screen of this release (their screens name their kinds when they come).
SELECT dbo.QX_GrantTable(t, 'read') FROM unnest(ARRAY[
    'dbo.Accounting_Lvl', 'dbo.BoAgree', 'dbo.BoExhibitors', 'dbo.Booth', 'branch.Br_DHavaleh',
    'branch.Br_DResid', 'branch.Br_HHavaleh', 'branch.Br_HResid', 'branch.Br_Option', 'branch.Branch', 'branch.Cr_Option',
    'dbo.CAP_BalanceKind', 'dbo.CAP_FactorDiscount', 'dbo.CAP_KalaDiscount',
    'dbo.Entity',
    'dbo.H_Ravudu_SendItem',
    'dbo.Kala_AwardD', 'dbo.Kala_AwardH', 'dbo.LinkNewItem',
    'dbo.LinkNumberTax', 'dbo.ManfFormula', 'dbo.ManfFormula_D',
    'dbo.Options_SMS', 'dbo.Options_SMS_AutoSend', 'dbo.Options_Store', 'dbo.Options_WebStore',
    'dbo.P_Detail', 'dbo.P_LastStatusWork', 'dbo.SalaryAgent',
    'dbo.Task_Recu', 'dbo.TaxCity', 'dbo.TGh_DGhest', 'dbo.TLo_DLoan',
    'dbo.Unit2', 'dbo.Visitor', 'dbo.Visitor_Agreement', 'dbo.WageFactor', 'dbo.WageKind', 'dbo.Xman',
    'dbo.QX_TableKind', 'dbo.V_Personnel']::regclass[]) t;
-- The installation's business kind, QX_MDB's copy: the superuser keeps it (dbo.QX_KeepBusinessKind).
SELECT dbo.QX_GrantTable('dbo.InstallationOptions', 'read');
SELECT dbo.QX_GrantUnnamedTables();
-- The installation logins read the update level before a user is known (the company data
-- module's check), and nothing else.
GRANT SELECT ON dbo.VerUpdH, dbo.VerUpdD TO qx_entry;

-- The procedures that write the procedures-only tables run as the objects' owner.
ALTER FUNCTION dbo.New_User(text, text, text, text, text, text, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_User(text, text, text, text, text, text, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Group_Access(text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_GroupWorks(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_CashSandogh(text, text, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_CashSandogh(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_CashierGroup(text, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_CashierGroup(integer, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_CashierGroup(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Cashier(text, text, text, text, integer, boolean, numeric, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Cashier(integer, text, text, text, text, integer, boolean, numeric)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Cashier(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Pos_Schedule(text, text, timestamp, timestamp, text[], text[], text[])
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Pos_Schedule(integer, text, text, timestamp, timestamp)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Pos_ScheduleSlots(integer, text[], text[], text[]) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Pos_ScheduleSlot(integer, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_PSchedule(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Pos_WorkShift(integer, integer, integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_PWorkShift(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_PosKey(text, integer, boolean, boolean, text[], numeric[], numeric[])
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_PosKey(text, integer, boolean, boolean, text[], numeric[], numeric[])
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_PosBasket(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_RavuduDiscount(integer, timestamp, timestamp, text, text, text, text, integer, numeric, text, text[],
                                      integer[], numeric[]) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_RavuduDiscount(integer, timestamp, timestamp, text, text, text, text, integer, numeric, text, text[],
                                       integer[], numeric[]) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_RavuduDiscount(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Swap_RavuduDiscountPriority(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Scale(text, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Scale(integer, text, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Scale(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_ScaleSlot(integer, integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Gen_ScaleCodes(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.new_PosShift(integer, integer, timestamp, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_PosShift(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_PosVajhCheck(bigint, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Move_PosVajhLine(bigint, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_CashierPayment(integer, text, text, text, text, numeric, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_CashierPayment(integer, integer, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.UpdatePos_ShiftVajh(text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Close_Cash(integer, text, text, numeric) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_F_Store(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The retail invoice's correction: its copy, its temporary receipt and its write (920102).
ALTER FUNCTION dbo.Create_View_Ravudu(integer, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_TmpH_Daryaft_VajhPOS(integer, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_F_Store(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Drop_RavuduCorrection(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Clear_RavuduCorrectionMoney(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_PosShiftCounted(integer, text, text, text[], numeric[]) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Close_PosShift(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_TouchGroup(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_TouchGroup(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_TouchGroup(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_TouchKey(integer, integer, text, numeric) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.GetPosVajh(text, text, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Cash(text, text, text, text, boolean, integer, text, text, boolean, integer, text, text,
                            boolean, text, boolean, text, boolean, text, text, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Cash(integer, text, text, text, text, boolean, integer, text, text, boolean, integer, text, text,
                             boolean, text, boolean, text, boolean, text, text, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Cash(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_CashP2P(text, text, text, text, text, integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_CashP2P(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_User_Visibility(text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Grant_New_Code(text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_PostingAccounts(text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Jary(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Jary(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Guy(text, text, integer, text, dbo.money4, text, text, text, text, text, text, text, text, text,
                           text, text, text, text, text, text, dbo.money4, text, text, boolean, integer, integer, text,
                           text, text, text, text, text, text, text, text, text, integer, integer, integer, integer,
                           text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Guys(text, text, dbo.money4, boolean, text, text, text, text, text, text, text, text, text,
                             text, text, text, text, text, dbo.money4, text, text, integer, integer, integer, text,
                             boolean, text, text, text, text, text, text, text, text, text, text, integer, integer,
                             integer, integer, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Guy(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_GuyRegion(text, integer, text, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_GuyRegion(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_GuyGroup(integer, text, text, text, text, integer, boolean, boolean, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_GuyGroup(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_GuyGroup_Member(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.RemoveGuyGroupMember(text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Asset(text, text, text, date, date, dbo.money4, dbo.money4, boolean, boolean, integer, dbo.money4,
                             integer, date, text, text, text, text, text, integer, boolean, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Asset(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Sandogh(text, text, text, dbo.money4, dbo.money4) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Sandogh(text, text, text, dbo.money4) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.del_Sandogh(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Hazineh(text, text, text, dbo.money4) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.del_Hazineh(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Daramad(text, text, text, dbo.money4) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.del_Daramad(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Bank(text, text, text, text, text, text, text, text, dbo.money4, dbo.money4, text, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Bank(text, text, text, text, text, text, text, text, dbo.money4, dbo.money4, text, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.del_Bank(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_BankEPaymenr(text, text, text, text, text, text, text, boolean)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_BankEPayment(integer, text, text, text, text, text, text, text, boolean)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_BankEPayment(text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Bank_Terminal(text, text, text, text, integer, text, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Bank_Terminal(integer, text, text, text, integer, text, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Bank_Terminal(text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_RecVerify(text, bigint[], boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The commitments: only their three procedures write them (each checking its right).
SELECT dbo.QX_GrantTable('dbo.FutureCommiment', 'procedures');
ALTER FUNCTION dbo.new_FutureCommiment(text, text, text, text, integer, text, text, dbo.money4, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_FutureCommiment(integer, text, text, text, text, integer, text, text, dbo.money4)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_FutureCommiment(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_FutureCommimentDone(integer, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The party's note from the debtors' and creditors' lists (either list's right).
ALTER FUNCTION dbo.Set_Guy_Note(text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_RecVerify(text, bigint[], boolean[], integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_Assets_Estehlak(integer, integer, text, date) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_Assets_Sale(text, dbo.money4, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_Assets_Gift(text, dbo.money4, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_Assets_KG(text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.del_Assets_Last_Estehlak(text, bigint) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.del_Assets_Last_Action(text, bigint) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Sahamdar(text, dbo.money4, smallint, text, text, text, text, text, text, date, timestamp, text, text,
                                text[], integer[]) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Sahamdar(text, text, smallint, text, text, text, text, text, date, text[], integer[])
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Sahamdar(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Personnel(text, text, text, text, text, text, text, text, text, text, dbo.money4, date, date,
                                 timestamp, boolean, boolean, boolean, integer, text, integer, boolean, text, boolean,
                                 numeric, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.del_personnel(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The goods item's stock rows in its warehouses, and a goods item's row in a warehouse
-- made and removed (each checks the user's right first).
ALTER FUNCTION dbo.New_Kala(text, text, text, text, text, text, integer, text, text, integer, numeric, numeric, boolean,
                            boolean, boolean, boolean, boolean, boolean, boolean, bytea, text, text, numeric, dbo.money4,
                            dbo.money4, dbo.money4, boolean, numeric, numeric, text, text, integer, dbo.money4,
                            dbo.money4, dbo.money4, dbo.money4, integer, integer, integer, integer, integer, numeric,
                            integer, integer, boolean, text, dbo.money4, text, text, text, text, numeric, numeric)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.AssignKalaToAnbar(text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.RemoveKalaFromAnbar(text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Create_Anbar(text, text, boolean, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Anbar(text, text, boolean, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_AnberID(text, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Kala(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Create_All_Kala_in_Anbar(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_BY_Mojodi(integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_BY_M(text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_TabdilKala(integer, integer, integer, integer, integer, integer, text, text, text, text, integer,
                                    text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- Service items and groups (each asks for its right first), the service invoice's issue and
-- its receipt's or payment's number (the kind's "new" right).
ALTER FUNCTION dbo.New_KalaS_Group(text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_KalaS_Group(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_KalaS_Group(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_KalaS(text, text, integer, integer, text, numeric, numeric, numeric, text, text, boolean, boolean,
                             numeric, numeric) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_KalaS(text, text, integer, integer, text, numeric, numeric, numeric, text, text, boolean, boolean,
                              numeric, numeric) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_KalaS(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The sale plans (each asks for its right first).
ALTER FUNCTION dbo.NewSaleCondition(text, date, boolean, integer, text[], numeric[], integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.DelSaleCondition(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.DeactivateSaleCondition(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_F_S(integer, text, integer, integer, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_FS_NuMoney(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Create_View_FS(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_F_S(integer, integer, text, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_F_S(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_FS_Header(integer, text, timestamp, text, text, text, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The issue of an invoice of each kind (each asks for its kind's right first).
ALTER FUNCTION dbo.Sodore_F_FO(integer, integer, bigint, text, text, text, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_F_KH(integer, bigint, text, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_vajh_Daryaftee(integer, bigint, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_vajh_Pardakhtee(integer, bigint, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- An issued receipt or payment: its copy for correction, the correction, the cancellation
-- (each asks for its direction's right first), the test of its later use, the editor's
-- writes of its description and date, and the balance test of a corrected payment.
ALTER FUNCTION dbo.Create_View_DVajh(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Create_View_PVajh(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_vajh_Daryaftee(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_vajh_Pardakhtee(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_D_Vajh(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_P_Vajh(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.CanEditResideVajh(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_VajhNote(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_VajhDate(integer, timestamp) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The opening cheques' receipt and payment (the opening voucher's right first).
ALTER FUNCTION dbo.Sabte_BYCheqe_Daryaftee(integer, integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_BYCheqe_Pardakhti(integer, integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_FO_NuMoney(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Invoice_NuMoney(text, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The settlement rows written by hand (each asks for its right) and an invoice's due date.
ALTER FUNCTION dbo.SettleFactorWithoutVajh(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.AllocateVajhToFactor(integer, integer, numeric, numeric, text, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.ReleaseVajhFromFactor(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_FactorUsance(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_BrPVajh_Received(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_BalanceAlertOptions(boolean, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- A card transaction, under the card's row lock (a new receipt's right).
ALTER FUNCTION dbo.GCard_NewAction(text, bigint, text, text, text, timestamp, numeric, text, bigint, bigint)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- A new cheque book of a bank account, writing its head and its leaves.
ALTER FUNCTION dbo.New_DasteCheqe(text, text, integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- A cheque print layout's head and elements, and their removal.
ALTER FUNCTION dbo.New_SetCheqe(text, integer, integer, text, bytea, integer, integer, integer, text, integer,
                                integer, integer, integer, text, integer, integer, integer, integer, text, integer,
                                integer, integer, integer, text, integer, integer, integer, integer, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_SetCheqe(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- Cheque books deleted and leaves voided under their locks; the bank reconciliation's
-- temporary lines, its issue and voiding (087_treasury_books_reconciliation.sql).
ALTER FUNCTION dbo.Del_DasteCheqe(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Void_DCheqeLeaf(integer, bigint) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.N_TmpVB_Record(integer, numeric, text, text, text, text, bigint[]) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.D_TmpVB_Record(integer, numeric, bigint[]) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_VB(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_VB(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo._TmpDVB_Changed() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The temporary receipt's sums and the invoices' settled amounts, kept by triggers of
-- tables the screens write.
ALTER FUNCTION dbo._TmpDVajh_Changed() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo._TmpDVajh_Added() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo._TmpDCsc_Changed() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo._Cheqe_LeafFollows() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- Cheque status changes: the issue of each side (each asks for its right first), the
-- cancellation (the browser's delete right), and the reopening of a returned cheque whose
-- receipt was cancelled.
ALTER FUNCTION dbo.Sodore_Csc_Daryaftee(integer, integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.UPD_D_Cheqe(double precision, text, timestamp, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_Csc_Pardakhty(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_Csc_InFlow(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Csc(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_ReturnCheqe_Vajh(integer, bigint, integer, integer, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo._CheqeReturns_Reopen() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo._D_Fo_Liqui_Changed() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_F_BFO(integer, bigint, text, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_F_BKH(integer, bigint, text, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The issue of an invoice on a stored note not yet invoiced (each asks for its kind's right).
ALTER FUNCTION dbo.Sodore_F_FO_OnHavaleh(integer, integer, text, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_F_KH_OnResid(integer, integer, text, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_F_BFO_OnResid(integer, integer, text, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_F_BKH_On_Havaleh(integer, integer, text, integer, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- A sale issued split by settlement date (the sale's right).
ALTER FUNCTION dbo.SodoreMultipleFactor(integer, text, integer, integer, text, text, text, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The print counter of an issued invoice (the kind's issue, view or edit right).
ALTER FUNCTION dbo.IncInvoicePrintNu(text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The edit form's writes of an issued invoice: its cancellation, its date, its reference and
-- due date (each asks for its kind's right first), and whether it may be cancelled or
-- corrected (it reads the branches' documents).
ALTER FUNCTION dbo.CanED_Factor(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_F_FO(integer, boolean, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_F_KH(integer, boolean, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_F_BFO(integer, boolean, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_F_BKH(integer, boolean, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Change_Invoice_Date(text, integer, timestamp) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The correction of an issued invoice: its copy and its write (each asks for its kind's
-- edit right first).
ALTER FUNCTION dbo.Create_View_FO(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Create_View_KH(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Create_View_BFO(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Create_View_BKH(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_F_FO(integer, integer, text, text, integer, text, text, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_F_KH(integer, integer, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_F_BFO(integer, integer, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_F_BKH(integer, integer, text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Invoice_Reference(text, integer, text, text, text, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- A draft an invoice was made from: deleted or marked converted after the issue (each asks
-- for the right of the invoice kind the draft is made into).
ALTER FUNCTION dbo.Del_Draft(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Draft_Converted(integer, integer, integer, text, integer, text)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- A draft copied into an invoice: the copy locks the draft against its conversion meanwhile
-- (it asks for the right of the invoice kind filled first).
ALTER FUNCTION dbo.CDF_Draft(integer, integer, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The draft window: a stored draft copied for its correction, written back over it, its
-- note, description and date changed in place (each asks for the kind's correct right).
ALTER FUNCTION dbo.Create_View_Draft(text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_Draft(integer, integer, text, text, text, text, text, text, text, timestamp, text, text,
                                    text, text, text, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Draft_Header(integer, text, text, text, text, timestamp)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The correction and cancellation of receipts and dispatch notes write the documents and
-- the ledger; the copy of a correction only the temporary tables, as its caller could.
ALTER FUNCTION dbo.Correction_ResidAnbar(integer, integer, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_HavalehAnbar(integer, integer, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_ResidAnbar(integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_HavalehAnbar(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Convert_GuyDraft(integer, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_GuyDraft(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_APKUsers(text, timestamp, timestamp, boolean, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_APKMobiles(integer, text, text, text, text, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Group(text, text, text, text, text, timestamp, timestamp, boolean, boolean, boolean, boolean,
                             boolean, boolean, boolean, boolean, boolean, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Group(text, text, text, text, text, timestamp, timestamp, boolean, boolean, boolean, boolean,
                              boolean, boolean, boolean, boolean, boolean, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The voucher store's procedures of both sets write the vouchers, their lines, the standard
-- layout, the special vouchers and the triggers' form, and the totals triggers the
-- vouchers' totals and the accounts' turnovers, for whoever calls or fires them.
ALTER FUNCTION dbo.New_Heads(integer, date) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.N_Sanad_Record(integer, text, integer, dbo.money4, text, text, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.D_Sanad_Record(numeric) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_Sanad(integer, timestamp, smallint) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.De_Sodore_Sanad(integer, boolean, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_Sanad(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_Sanad_CloseTmpAcc(timestamp, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TransferSanad(integer, integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.CopySanad(integer, integer, integer, integer, integer, bigint[])
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.SortSanad() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_DirectSanad(text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_DirectInSanad(integer, integer, integer, text, text, text, numeric, text, timestamp, text, text, numeric)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.ReplaceAccKarkerd(text, text, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.CR_Heads_BeginYear() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.SetFixLastSanad(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo._RebuildLedgerTotals() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo._SetVoucherTriggers(boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TX_Voucher() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TC_ApplyPendingTotals() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TX_HeadSMonth() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TX_SpecialMonth() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TX_MonthTotals2() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TX_JournalRows() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Sanad_Record(numeric, integer, dbo.money4, text, text) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Voucher_Date(integer, timestamp) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Voucher_Note(integer, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_EmptySanad(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Heads2(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.N_Sanad_Record2(integer, text, integer, dbo.money4, text, text, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.D_Sanad_Record2(numeric) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Edit_Sanad_Record2(numeric, integer, dbo.money4, text, text) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Set_Voucher_Date2(integer, timestamp) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_Sanad2(integer, timestamp, smallint) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.De_Sodore_Sanad2(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TransferToSanad2(integer, bigint[], integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.TX_Voucher2() SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- Receipts and dispatch notes without an invoice (they check the user's right first).
ALTER FUNCTION dbo.Sodore_GhabzKala(integer, integer, text, text, text, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- Consumption, waste and shortage documents (each checks the kind's right first).
ALTER FUNCTION dbo.Sodore_Fz_Masraf(text, text, integer, integer, integer, integer) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_Fz_Zayeat(text, text, integer, integer, integer, integer) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_Fz_Mafghod(text, text, integer, integer, integer, integer) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Create_View_FZ(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Correction_F_FZ(integer, integer, integer, integer, text, text, integer) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_F_Fz(integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Change_FZ_Date(integer, integer, timestamp) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The transfer between warehouses writes the warehouse documents through the ledger's writer.
ALTER FUNCTION dbo.Sodore_TransKala(integer, integer, text, text, integer, text, text) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
-- Its deletion (both halves; right 110602), and the deletion of a branch draft (9805).
ALTER FUNCTION dbo.Del_TransAnbar(integer, boolean) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION branch.Del_BrDraft(integer, integer, integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- The model/colour and serial transfers inside a warehouse, the same way.
ALTER FUNCTION dbo.Sodore_TransModel(integer, integer, text, integer, integer, timestamp) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sodore_TransSerial(integer, integer, text, integer, integer, timestamp) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
-- Shipments of dispatch notes (each checks its right first).
ALTER FUNCTION dbo.New_SendGhabz(integer, text, text, text, text, text, text, text, text, text, bigint[], numeric[])
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_SendGhabz(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.New_Transportation(text, text, text, text, text, text, text, text, text) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
-- The invoices: a line's shipment parts attached to it, and a temporary invoice kept as a
-- draft (Sabte_Draft checks the kind's right first).
ALTER FUNCTION dbo.Set_TmpGhabzErsalRowId_ToParent(integer, text, text, numeric) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
-- The goods short in stock split off from a temporary invoice into a new sales order (the
-- order's right).
ALTER FUNCTION dbo.CreateNewDraftFromLessKala(integer, integer, integer, text, text, text, integer, integer)
    SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Sabte_Draft(integer, integer, text, text, text, text, text, text, text, text, text, timestamp, text,
                               text, text, text, text, text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
-- A temporary invoice's visitor commission row, replaced by the payment step.
ALTER FUNCTION dbo.Del_TmpBill_Karmozd(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.N_TmpBill_Karmozd(integer, text, integer, dbo.money4, text, text) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
-- The headings of additions and deductions and a temporary document's items of them.
ALTER FUNCTION dbo.New_OU(integer, boolean, text, text, boolean, numeric, numeric, integer) SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.Del_OU(integer) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;
ALTER FUNCTION dbo.N_TmpBill_OU(integer, integer, numeric, text, text, numeric, integer, numeric) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;

-- The catch-up of the month-end states, which any active user's stock report runs first.
ALTER FUNCTION dbo.Cost_Checkpoint_CatchUp(text) SECURITY DEFINER SET search_path = pg_catalog, pg_temp;

-- The procedures of the goods, units, goods groups, makers, web properties and label
-- patterns, which are the only writers of their procedures-only tables, run as the owner
-- (each checks its right first): every form of each name.
DO $$
DECLARE
    f regprocedure;
BEGIN
    FOR f IN SELECT p.oid::regprocedure FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
             WHERE n.nspname = 'dbo' AND lower(p.proname) = ANY (ARRAY[
                 'edit_kala', 'updatekpricebygroup', 'updatekpricebyone', 'new_unit', 'del_unit', 'new_kala_group',
                 'new_kala_item', 'edit_kala_group', 'del_gi_kala', 'new_sazandeh', 'edit_kala_sazande', 'del_sazandeh',
                 'set_kala_pic', 'updatekalaproperty', 'new_patternlabel', 'del_parrentlabel']) LOOP
        EXECUTE format('ALTER FUNCTION %s SECURITY DEFINER SET search_path = pg_catalog, pg_temp', f);
    END LOOP;
END $$;

-- The roles of the rights that use a stored secret, made here so that the logins only join
-- them (dbo.QX_SyncSecretRoles); they hold no right on any object.
SELECT dbo.QX_EnsureSecretRole(AC_Code) FROM dbo.SecretRights;

-- Only the owner's functions (and the runner): the first user's account of a new company,
-- the rights of the database and of its users' logins, the rights that use a stored
-- secret, the chart's inner routines (New_Acc_Code checks the user's right first), the
-- totals triggers' inner routines, the opening voucher's maker (CR_Heads_BeginYear checks
-- the right), the posting layer, which only the posting procedures call, the stock rows
-- of a goods item's model and their lock, which the assignment procedures take, the
-- stock ledger's writers and the inner routines of its triggers, which only the stock
-- documents' procedures (checking their rights, running as the owner) call, and the
-- writing halves of the warehouse documents' correction and cancellation. The
-- installation logins: the login's own functions.
SELECT dbo.QX_GrantRoutines(
    ARRAY['dbo.SetFirstUserLogin(text, text)', 'dbo.QX_SecureCompanyDatabase()', 'dbo.QX_EnsureGroup(text, text)',
          'dbo.QX_EnsureCompanyGroup()',
          'dbo.QX_CheckedUserLogin(text)', 'dbo.QX_SetUserLogin(text, text)', 'dbo.QX_DisableUserLogin(text)',
          'dbo.QX_EnsureSecretRole(text)', 'dbo.QX_SetSecretRoles(text, text[])', 'dbo.QX_SyncSecretRoles(text)',
          'dbo.QX_EndSessions(integer)',
          'dbo._NewAccount(text, text, dbo.money4, dbo.money4, boolean, boolean, text, smallint)',
          'dbo._DetailAccount(text, text, text, text, boolean)', 'dbo._DetailAccountOf(text, text, text)',
          'dbo._SetPartyGroups(text, text)',
          'dbo._PostPartyOpening(text, text, text, dbo.money4, boolean)',
          'dbo._PostOpening(text, text, text, text, dbo.money4, boolean)',
          'dbo._RecordAccount(text, text)', 'dbo._RenameAccounts(text[], text)',
          'dbo._NewHeading(text, text, text, text)', 'dbo._DelHeading(text, text)',
          'dbo._AddVoucherTotals(integer[], numeric[], numeric[])', 'dbo._AddAccountTotals(text[], numeric[], numeric[])',
          'dbo._AddMonthTotals(integer, integer[], text[], numeric[], numeric[])',
          'dbo._MoveMonthTotals(integer, integer, date, char, varchar, date, char, varchar)', 'dbo._RebuildMonthTotals()',
          'dbo._PutTotalsRows(regclass, text[], text)',
          'dbo._RebuildJournalRows(integer, integer[], integer[], boolean[], text[])',
          'dbo._OpeningVoucher()', 'dbo._MoveVoucherKeys(bigint[], integer)', 'dbo._FinaliseVoucher(integer, timestamp)',
          'dbo._EditArticle(integer, bigint, integer, numeric, text, text)',
          'dbo._SetVoucherDate(integer, integer, timestamp)', 'dbo._NewSetVoucher(integer, integer, timestamp)',
          'dbo._NewHeads(integer, integer, timestamp)', 'dbo._NewArticle(integer, integer, text, integer, numeric, text, text, text)',
          'dbo._DeleteArticle(integer, bigint)', 'dbo._FinaliseSetVoucher(integer, integer, timestamp)',
          'dbo._FinaliseSet(integer, integer, timestamp)', 'dbo._UnfinaliseSet(integer, integer, boolean)',
          'dbo._ResolveVoucher(integer, timestamp)', 'dbo._NewLink(text, bigint, text, text, text)',
          'dbo._PostArticles(bigint, integer, timestamp, dbo.PostLine[], text[])', 'dbo._Unpost(bigint)', 'dbo._UnpostDocument(bigint, integer)',
          'dbo._PostLinkedArticles(bigint[], integer, timestamp, dbo.PostLine[], text[])',
          'dbo._HasPostingsUnder(text)',
          'dbo._AssignmentSides(text, text)', 'dbo._KalaModelRows(text, integer)',
          'dbo._HoldModelStock(integer)',
          'dbo._StockIssue(integer, smallint, smallint, integer, char, varchar, jsonb, timestamp, varchar, text, varchar, '
          'varchar, varchar, varchar, varchar, integer, integer, smallint, varchar, varchar, boolean, boolean)',
          'dbo._StockApplyPending()',
          'dbo._StockCorrect(integer, integer, jsonb, timestamp, varchar, text, varchar, boolean, char, varchar, varchar, '
          'varchar, integer, integer)',
          'dbo._StockDelete(integer, jsonb, boolean, varchar, varchar)',
          'dbo._StockLockAndCheck(integer, smallint, varchar, timestamp, integer, jsonb, boolean, bigint[])',
          'dbo._StockHoldDocument(integer, integer)',
          'dbo._StockLockRows(integer, varchar, bigint[])',
          'dbo._StockWriteLines(integer, integer, smallint, varchar, timestamp, char, varchar, smallint, varchar, varchar, '
          'integer, integer, varchar)',
          'dbo._StockDeleteRows(integer, bigint[])', 'dbo._NumberGhabz(integer, integer, text)',
          'dbo._NumberGhabzPair(integer, integer, integer, integer)',
          'dbo._ClaimGhabzNumber(integer, boolean)', 'dbo._ClaimGhabzNumbers(integer[])',
          'dbo._IssueVariantTransfer(char, integer, integer, text, integer, integer, timestamp, jsonb, jsonb)',
          'dbo._StockMoveApply(dbo.Stock_Move[], dbo.Stock_Move[])',
          'dbo._StockMoveMCApply(dbo.Stock_Move_MC[], dbo.Stock_Move_MC[])',
          'dbo._StockMoveExpApply(dbo.Stock_Move_Exp[], dbo.Stock_Move_Exp[])',
          'dbo._StockMoveSerialApply(dbo.Stock_Move_Serial[], dbo.Stock_Move_Serial[])',
          'dbo._CheckpointInvalidate(dbo.Stock_Move[], dbo.Stock_Move[], boolean)',
          'dbo._CostCheckpointBuild(text, date, date, text[])', 'dbo._StockCheckpointBuild(date, date, text[])',
          'dbo._CheckpointCatchUp(text)',
          'dbo._Refuse(integer)',
          -- A card deduction given back: only the retail invoice's deletion and correction call it.
          'dbo._CardCancelTransaction(bigint, text, text)', 'dbo._RavuduReceiptCardsBack(integer)',
          'dbo._RavuduSpentPoints(integer, text, integer, numeric)',
          'dbo._OutsideGoodsWithoutAgreement(integer, date)',
          'dbo._MoveOpeningLinks(integer, bigint[], text[], text[])',
          'dbo._KalaLines(text, text[], numeric[], integer, text, text, integer)',
          -- The invoices' issue: only the issue procedures (checking their kinds' rights) call them.
          'dbo._IssueInvoice(text, integer, integer, text, integer, text, text, text, integer)',
          'dbo._IssueInvoiceOnNote(text, integer, integer, text, integer, integer)', 'dbo._MoveTmpLines(integer, integer, bigint[])',
          'dbo._InvoiceArticles(text, integer, text, text, boolean, numeric)', 'dbo._InvoiceStoredNote(boolean, integer)',
          'dbo._InvoiceNote(text, integer, text)',
          'dbo._InvoiceLinesFromTmp(text, integer, integer, integer)',
          'dbo._InvoiceRefusal(text, integer, integer, boolean, boolean)', 'dbo._SpreadFreight(integer)',
          'dbo._InvoiceToTmp(text, integer)', 'dbo._CorrectInvoice(text, integer, integer, text, text, text, text)',
          -- The shipments' writers: only New_SendGhabz, Del_SendGhabz and a sale's issue call them.
          'dbo._WriteShipment(integer, text, text, text, text, text, text, text, text, text, text[], text[], numeric[])',
          'dbo._ShipmentPartsToNote(integer, integer)', 'dbo._KeepErsalKamel(integer)',
          'dbo._GhabzCorrect(integer, integer, integer, text, text, text)', 'dbo._GhabzDelete(integer, integer, boolean)',
          'dbo._GhabzLock(integer, integer, integer)',
          'dbo._FzIssue(integer, text, text, integer, integer, integer)', 'dbo._FzPrice(integer, timestamp, boolean)',
          'dbo._FzLines(integer, integer)', 'dbo._FzPost(integer, bigint, integer, text, text, integer, integer, integer)',
          'dbo._FzLockGoods(integer)', 'dbo._RequireFzDocument(integer, integer, text)',
          -- The voucher makers of the first set (and the number of one made unnumbered), the
          -- drop of a record's accounts and the disposal of an asset: only the owner's
          -- procedures (checking their rights) call them.
          'dbo._NewVoucher(integer, timestamp)', 'dbo._NewUnnumberedVoucher(timestamp)', 'dbo._NumberVoucher(integer)',
          -- The ledger totals left to the commit: written and applied by the owner's
          -- procedures and the totals triggers alone.
          'dbo._DeferLedgerTotals()', 'dbo._TotalsAtCommit()', 'dbo._ApplyPendingTotals()',
          'dbo.TC_ApplyPendingTotals()',
          -- The hold of a voucher whose articles wait for the commit, and its taking.
          'dbo._ShareVoucher(integer)', 'dbo._HoldVoucher(integer)', 'dbo._HoldVouchers(integer[])', 'dbo._QueueVoucherCommit(integer)',
          'dbo._TakeVoucher(integer, boolean)',
          'dbo._InUnnumberedVoucher(integer[])',
          'dbo._PutMonthTotals(integer, text[], date[], date[], character[], character varying[], numeric[], numeric[])',
          'dbo._PutMoveTotals(integer, date, character, character varying, date, character, character varying, text[], numeric[], numeric[])',
          'dbo._DropRecordAccounts(text[])',
          'dbo._AssetDisposal(integer, text, numeric, text, text, integer)',
          -- The login's own functions are the installation logins' alone (a user's session
          -- calls neither), and their inner routines the owner's.
          'dbo.QX_Login(text, text, text)', 'dbo.QX_FirstRunAccount(text, text)', 'dbo._LoginFailed(text)',
          'dbo._LoginWaits(text)',
          -- The peers' passwords: the key, the sealing and the opening are the owner's
          -- (dbo.OpenSecret, dbo.SealSecret and the columns' trigger call them); the
          -- superuser keeps the key.
          'dbo._KeyPassphrase(bytea, text, text)', 'dbo._SecretPassphrase(text, text)',
          'dbo._OpenSealedWith(text, text)', 'dbo._OpenSealed(text, text, text)', 'dbo._SealSecret(text, text, text)',
          'dbo._SecretColumnFor(text, text, text, boolean)', 'dbo._StoredSecret(dbo.secretcolumns, text)',
          'dbo.QX_KeepInstallationKey(bytea)',
          -- The installation's business kind: the superuser copies it from QX_MDB.
          'dbo.QX_KeepBusinessKind(integer)']::regprocedure[],
    ARRAY['dbo.QX_Login(text, text, text)', 'dbo.QX_FirstRunAccount(text, text)']::regprocedure[]);
