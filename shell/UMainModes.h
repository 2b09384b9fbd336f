#pragma once
// Mode fields: values an action gives a screen that is not built yet, by name, before it
// creates it. A screen that its folder builds takes typed open arguments instead, registered
// with its openings (core/UFormRegistry.h): its action rows then give no mode fields, and the
// enumerations below that only it reads move to its folder with it.
//
// - No mode field is a variable of its own. The fields of the screens still to come
//   (Final_Sanad_Closing of TFFinalSanad, the reports' scopes RepForosh_Scope, ...) are kept
//   here by name with their value (ModeFieldValue); those of the parameter blocks of TFDM2's
//   unit (PropertyFactor, PropertyPishFactor, PropertyResidVajh) are set in place;
//   a field kept by a module of a later folder (TFDM_Branch.Selected_BrFactor_Kind) is
//   registered by its owner with RegisterModeField.
// - The enumerations of the screens' own fields that the actions set after creating a
//   screen (FType for TFView_ConvertUnit.FormType, ...) are declared here too, so that opener
//   and screen agree on their values.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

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

// Registers (or replaces) the setter of a mode field, e.g. "PropertyFactor.Factor_CFAF",
// "TFDM_Branch.Selected_BrFactor_Kind". Enumerations come as their integer value.
void RegisterModeField(const QString& name, TModeSetter setter);
bool IsModeFieldRegistered(const QString& name);
// Sets the field. A field that nobody registered is a program error: it is written to
// the error log and nothing else happens.
void SetModeField(const QString& name, const QVariant& value);
QStringList ModeFieldNames();
// The value a field of a screen not built yet holds (its last one set, or its first value);
// an invalid value for a name that is no such field.
QVariant ModeFieldValue(const QString& name);
