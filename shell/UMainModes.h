#pragma once
// Mode fields: values an opener sets just before it creates a screen, which the screen
// reads while it is created or shown, to know which kind of document, list or report it
// serves. They keep their last value; nothing resets them when the screen closes.
//
// They serve the screens that are not built yet. A screen that its folder builds takes
// typed open arguments instead, registered with its openings (core/UFormRegistry.h): its
// action rows then set no mode fields, and the enumerations below that only it reads move
// to its folder with it.
//
// - The main window's own fields (Act_Type, Act_Type_Mosh, RozName_Kind, Kind_See,
//   KM_FormOption) and the mode variables of the report screens that the main window's
//   actions set (Final_Sanad_Closing, BillList_Bedehkar, RepForosh_Scope, ...) live here,
//   so that the screens of the later folders read them directly.
// - The enumerations of the screens' own fields that the actions set after creating a
//   screen (FType for TFView_ConvertUnit.FormType,
//   ...) are declared here too, so that opener and screen agree on their values.
// - Every mode field an action sets is reached by name through SetModeField: the fields
//   above, those of TFDM1 and the parameter blocks of TFDM2's unit (PropertyFactor,
//   PropertyPishFactor, PropertyResidVajh) are known from the start; a field kept by a
//   module of a later folder (TFDM_Branch.Selected_BrFactor_Kind) is registered by its
//   owner with RegisterModeField.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// ---- Fields of the main window ---------------------------------------------------------

enum class Act_Type_Sanad : quint8 { New_Sanad, Edit_Sanad };
// The level of the general journal report.
enum class TRozNameKind : quint8 { TrKoll, TrMoein, TrTafzil, TrEstandard, TrAll };
// Which vouchers the voucher lists show.
enum class Type_S_Asnad : quint8 { TrFixed, TrNotFixed };
// Which statement the report-items dialog edits.
enum class TReportItemsKind : quint8 { KM_Taraz, KM_Sod_Zian };

extern Act_Type_Sanad Act_Type;
extern QString Act_Type_Mosh;
extern TRozNameKind RozName_Kind;
extern Type_S_Asnad Kind_See;
extern TReportItemsKind KM_FormOption;

// ---- Mode variables of report screens ----------------------------------------------------

// TFFinalSanad: 0 the opening voucher, 1 the closing voucher.
extern quint8 Final_Sanad_Closing;
// TFRepBillList: 1 the list of debtors, 0 the list of creditors.
extern quint8 BillList_Bedehkar;
// TFRepForosh, TFRepBKHarid, TFRepBForosh: the report's scope, 11 one goods item for one
// party, 12 one goods item for all parties, 21 all goods for one party, 22 all goods for
// all parties.
extern qint32 RepForosh_Scope;
extern qint32 RepBKHarid_Scope;
extern qint32 RepBForosh_Scope;

// ---- Fields of screens that the actions set after creating them --------------------------

enum class Type_EDrat : quint8 { TEB_RequireKharid, TEB_PreFo, TEB_PreKH };      // TFEditDraft.Ed_Bill_Kind
enum class Type_BREBill : quint8 { TEB_SendToBr, TEB_GetAzBr, TEB_BYM, TEB_EYM }; // TFEditBrBill.Ed_BrBill_Kind
enum class FType : quint8 { FT_Tolid, FT_Tabdil };                               // TFView_ConvertUnit.FormType
enum class TKindFactor : quint8 { K_Kh, K_Fo, K_BKh, K_BFo };                    // TFRepVariousFactor.KindFactor
enum class TKindGhabz : quint8 { KH, KR };                                       // TFRepVariousGhabz.KindGhabz
enum class TTypRep : quint8 { TMin, TMax };                                      // TFMinMaxMojodi.TypRep
// The opening of TFMinMaxMojodi (actions RepMinMojodi, RepMaxMojodi and the reminders'
// topics): the list's kind, with its caption and help context.
struct TMinMaxOpen {
    TTypRep TypRep = TTypRep::TMin;
};

// ---- Mode fields by name ------------------------------------------------------------------

using TModeSetter = std::function<void(const QVariant&)>;

// Registers (or replaces) the setter of a mode field, e.g. "RepForosh_Scope",
// "PropertyFactor.Factor_CFAF", "TFDM_Branch.Selected_BrFactor_Kind". Enumerations come
// as their integer value.
void RegisterModeField(const QString& name, TModeSetter setter);
bool IsModeFieldRegistered(const QString& name);
// Sets the field. A field that nobody registered is a program error: it is written to
// the error log and nothing else happens. The fields of TFDM1 are set only while FDM1
// exists.
void SetModeField(const QString& name, const QVariant& value);
QStringList ModeFieldNames();
