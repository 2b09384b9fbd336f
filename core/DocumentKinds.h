#pragma once
// The kinds of document that the screens' openings take, and the invoice line dialog's
// context: apart from core/UDM1.h, so that a unit that names a kind needs no more.

enum class Type_Factors { F_Fo, F_KH, F_BFO, F_BKH };
enum class Type_ResidVajh { R_DV, R_PV };
enum class Type_EditResidVajh { E_R_DV, E_R_PV };
enum class Type_GhbazAnbar { Non_selected, Resid_Kala, Havaleh_Kala };
enum class Type_EditGhbazAnbar { ED_Non_selected, ED_Resid_Kala, ED_Havaleh_Kala };
enum class Type_BYCheqe { Non_selected_BYCheqe, BYCheqe_DV, BYCheqe_PV };
enum class Type_Draft { SDK_NONE, SDK_PishFactorForosh, SDK_PishFactorKharid, SDK_SefaresheForosh, SDK_EstelameKharid, SDK_RequestKhaid };
enum class SF_kind { SF_FO, SF_KH, SF_BFO, SF_BKH, SF_PishFactor_Fo, SF_PishFactor_KH };
// The context of the invoice line dialog, which the invoice entry, invoice correction and
// proforma screens fill before they open it: the document kind (SF_kind's numbering: 0 sale,
// 1 purchase, 2 sale return, 3 purchase return, 4 sale proforma, 5 purchase proforma),
// whether an issued invoice is being corrected (only the correction screen sets it), that
// invoice's number (-1 otherwise) and the temporary document. The model, colour, expiry and
// serial pickers read the kind and the flag: while an issued purchase, sale return or
// purchase proforma is corrected, what its dispatch notes took can no longer change.
struct TSelectKalaContext {
    SF_kind FactorKind = SF_kind::SF_FO;
    bool IsCorrection = false;
    int NuFactor = -1;
    int TmpFactorId = 0;
};
enum class Type_FS { S_FS_KH, S_FS_FO };
enum class Type_EdBillS { EBS_FO, EBS_KH };
enum class Type_Fz { SFz_Masraf, SFz_Zayeat, SFz_Mafghod };
enum class Type_EditFz { Ed_Fz_Masraf, Ed_Fz_Zayeat, Ed_Fz_Mafghod };
enum class Type_DesignerState { DS_New, DS_Edit };
