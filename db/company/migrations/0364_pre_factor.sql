-- The terms of a proforma or a sales order (drafts of kinds 1 and 2), one row per draft:
-- the customer as printed, the place of delivery, the warranty terms, the description, the
-- offer's expiry date and the settlement text. Gone with its draft.
CREATE TABLE dbo.H_PreFactor (
    D_Id                integer NOT NULL CONSTRAINT PK_H_PreFactor PRIMARY KEY
                        CONSTRAINT FK_H_PreFactor_Draft REFERENCES dbo.H_Draft (Id) ON DELETE CASCADE,
    Customer_Title      varchar(200),
    Customer_Addr       text,
    Customer_Tel        varchar(50),
    PlaceOfKalaDelivery text,
    GarantySharayet     text,
    DescRiption         text,
    Exp_PreFactor_Date  timestamp,
    KindOfBalance       varchar(100)
);
