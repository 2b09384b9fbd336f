#pragma once
// The logged-in user's rights. UserAccess holds one entry per guarded screen, operation,
// report or visible value: a flag, a tri-state (TAccessForms) or a set of operation rights
// over one of ten member enumerations. LoadGroupAccess fills it at every login from the
// rows of Group_Access of the user's group, together with the group's switches
// (GroupWorkFlags) and IsAdminGroup; the main window's SetGroupAccess (shell/UAccess.h)
// calls it and then shows or hides its administrator items. The entries, their codes and
// defaults are one table of data: AccessTable.inc.
//
// Screens read the record directly:
//   if (!UserAccess.F_FO_Access.Has(FA_New)) ...          // a set holds a member
//   if (UserAccess.F_Guys.IsEmpty()) ...                    // a set holds nothing
//   if (UserAccess.FSanad == TAccessForms::NoAccess) ...    // tri-state
//   if (UserAccess.F_TransKala) ...                         // flag
// and, where the entry comes as a name (action tables):
//   UserAccess.Has(u"F_FO_Access", FA_New), UserAccess.Allows(u"F_FO_Access", u"FA_New")

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <initializer_list>
#include <span>
#include <type_traits>

namespace db {
class Connection;
}

// The two refusal texts of the rights test: a screen refusal and an operation refusal;
// a few commands refuse without a word.
extern const QString& kScreenRefusal;
extern const QString kOperationRefusal;
enum class TRefusal { Screen, Operation, Silent };
// Shows the refusal's text (nothing for Silent).
void ShowRefusal(TRefusal r);

// Tri-state of a screen: NoAccess refuses to open it, ReadOnly opens it for viewing only,
// FullAccess allows full use.
enum class TAccessForms : quint8 { FullAccess, NoAccess, ReadOnly };

// A set of operation rights over the enumeration E (member n is bit 2^n), N members, kept
// in Bits (1, 2 or 4 bytes).
template <class E, class Bits, int N>
class TAccessSet {
    static_assert(N > 0 && N <= int(sizeof(Bits) * 8));

public:
    using Member = E;
    using Storage = Bits;
    static constexpr int MemberCount = N;
    static constexpr quint32 AllBits = N == 32 ? ~0u : (1u << N) - 1;

    constexpr TAccessSet() = default;
    constexpr TAccessSet(std::initializer_list<E> members)
    {
        for (E m : members)
            Include(m);
    }
    static constexpr TAccessSet FromBits(quint32 bits)
    {
        TAccessSet s;
        s.bits_ = Bits(bits & AllBits);
        return s;
    }
    static constexpr TAccessSet All() { return FromBits(AllBits); }

    constexpr bool Has(E m) const { return (bits_ & bit(m)) != 0; }
    constexpr bool IsEmpty() const { return bits_ == 0; }
    constexpr bool Any() const { return bits_ != 0; }
    constexpr void Include(E m) { bits_ = Bits(bits_ | bit(m)); }
    constexpr void Exclude(E m) { bits_ = Bits(bits_ & ~bit(m)); }
    constexpr quint32 ToBits() const { return bits_; }
    friend constexpr bool operator==(TAccessSet, TAccessSet) = default;

private:
    static constexpr Bits bit(E m) { return Bits(Bits(1) << int(m)); }
    Bits bits_ = 0;
};

// The ten set types: set type, member enumeration, storage, members (bit 0 first).
#define QX_ACCESS_SET_TYPES(X)                                                                                  \
    X(AccessToAmaliat, TypeAmaliat, quint8, FA_New, FA_View, FA_Edit, FA_Del)                                  \
    X(AccessToTaarif, TypeItem, quint8, TI_Create, TI_Edit, TI_Delete, TI_View)                                \
    X(AccessToKalaForm, TypeKalaForm, quint16, K_Create, K_Edit, K_Delete, K_Bym, K_Print, K_Anbar, K_Model,   \
      K_EditPrice, K_GroupEdit, K_SendKala, K_DelWithOut, K_DeActive, K_WebOption, K_ChangeGroup, K_ChangePrice) \
    X(AccessToPersonnelForm, TypePersonnelForm, quint32, P_Create, P_Edit, P_Delete, P_SabteHoghogh,            \
      P_SabteMosaede, P_PardakhteHoghogh, P_SoratHesabInForm, P_SoratHesabInAccMenu, P_PayaneKar,               \
      P_DelLastHoghogh, P_SabteSanadePorsant, P_DetailHoghogh, P_RepPorsant, P_DetailForosh, P_RepMessanger,    \
      P_AgreeNew, P_AgreeEdit, P_AgreeDel, P_SumWorkNew, P_SumWorkEdit)                                         \
    X(AccessToAssetsForm, TypeAssetsForm, quint16, A_Create, A_Edit, A_Delete, A_View, A_CalcEstehlakAll,      \
      A_CalcEstehlakOne, A_Forosh, A_Gift, A_KenarGozari, A_RepKarkerd, A_DelAmalkard, A_DelEstehlak)          \
    X(AccessToAghsatForm, TypeAghsatForm, quint16, Gh_Create, Gh_Edit, Gh_Delete, Gh_View, Gh_GetGhestVajh,    \
      Gh_DelGhestVajh, Gh_StateGhest, Gh_NotPayGhest, Gh_PrintBook)                                            \
    X(AccessToRavudu, TypeRavuduAccess, quint8, FAR_New, FAR_View, FAR_Edit, FAR_Del, FAR_Vajh)                \
    X(AccessToLoyalty, TypeloyaltyAccess, quint8, LU_Award, LU_GiftCard, LU_Bestan, LU_Ghore)                   \
    X(AccessToCreditCard, TypeCreditCard, quint16, FC_New, FC_ChkMande, FC_TrancDel, FC_RefreshExpDate,        \
      FC_CreditCharge, FC_DeActive, FC_ReActive, FC_CreditDel, FC_GiftCharge, FC_GiftDel)                      \
    X(AccessToBooth, TypeBooth, quint32, FB_BView, FB_BNew, FB_BEdit, FB_BDel, FB_BEView, FB_BENew, FB_BEEdit, \
      FB_BEDel, FB_AView, FB_ANew, FB_AEdit, FB_ADel, FB_ASood, FB_RepKala, FB_RepFo, FB_RepBFO, FB_RepDaramad, \
      FB_CalcFO)

namespace access_detail {
template <class... T>
constexpr int CountOf(T...)
{
    return int(sizeof...(T));
}
} // namespace access_detail

#define QX_ACCESS_DECLARE_SET(Set, Enum, Bits, ...) \
    enum Enum : quint8 { __VA_ARGS__ };             \
    using Set = TAccessSet<Enum, Bits, access_detail::CountOf(__VA_ARGS__)>;
QX_ACCESS_SET_TYPES(QX_ACCESS_DECLARE_SET)
#undef QX_ACCESS_DECLARE_SET

#define QX_ACCESS_SET_NAME(Set, ...) Set,
enum class TAccessSetType : quint8 { QX_ACCESS_SET_TYPES(QX_ACCESS_SET_NAME) };
#undef QX_ACCESS_SET_NAME
constexpr int AccessSetTypeCount = 10;
constexpr int MaxAccessMembers = 20;

// The set type whose members an enumeration lists.
template <class E>
struct TAccessMemberOf;
#define QX_ACCESS_MEMBER_OF(Set, Enum, ...)                                   \
    template <>                                                               \
    struct TAccessMemberOf<Enum> {                                            \
        static constexpr TAccessSetType Type = TAccessSetType::Set;           \
    };
QX_ACCESS_SET_TYPES(QX_ACCESS_MEMBER_OF)
#undef QX_ACCESS_MEMBER_OF

// The value an entry has before any login: no rights.
template <class T>
inline constexpr T AccessNoRights{};
template <>
inline constexpr TAccessForms AccessNoRights<TAccessForms> = TAccessForms::NoAccess;

// The kinds the entry table names.
namespace access_kind {
using Flag = bool;
using TAccessForms = ::TAccessForms;
#define QX_ACCESS_KIND_ALIAS(Set, ...) using Set = ::Set;
QX_ACCESS_SET_TYPES(QX_ACCESS_KIND_ALIAS)
#undef QX_ACCESS_KIND_ALIAS
} // namespace access_kind

struct TAccess {
    QString UserName;
    QDateTime UserTimeStart;

#define QX_ACCESS(Entry, Type, Dflt, ...) access_kind::Type Entry = AccessNoRights<access_kind::Type>;
#include "core/AccessTable.inc"
#undef QX_ACCESS

    // Reads by entry name (exact spelling). An unknown name, or a member of another set
    // type, reads as no right (and is reported on the log as a program error).
    template <class E>
        requires std::is_enum_v<E>
    bool Has(QStringView entry, E member) const
    {
        return hasMember(entry, TAccessMemberOf<E>::Type, int(member));
    }
    bool Has(QStringView entry, QStringView member) const;
    bool Any(QStringView entry) const;               // a set holds some member
    TAccessForms Form(QStringView entry) const;      // NoAccess for an unknown name
    bool Flag(QStringView entry) const;
    // The rights test of an action: with a member, the set holds it; without, a set is not
    // empty, a tri-state is not NoAccess, a flag is true.
    bool Allows(QStringView entry, QStringView member = {}) const;

    // An entry's value as one number, by its index in AccessEntries(): a flag 0 or 1, a
    // tri-state its TAccessForms value, a set its bits.
    quint32 Raw(int index) const;
    void SetRaw(int index, quint32 value);

private:
    bool hasMember(QStringView entry, TAccessSetType type, int member) const;
};

enum class TAccessKind : quint8 { Flag, Form, Set };

// One entry of the table.
struct TAccessEntryInfo {
    const char* Name;
    TAccessKind Kind;
    TAccessSetType SetType;   // for a set
    quint32 Default;          // ResetAccess's value, as Raw gives it
    int CodeCount;            // 0 when no code grants the entry
    std::array<const char*, MaxAccessMembers> Codes;  // member order; "" where no code grants a member
    quint32 (*Get)(const TAccess&);
    void (*Put)(TAccess&, quint32);
};

struct TAccessSetInfo {
    QString Name;          // "AccessToAmaliat"
    QString MemberType;    // "TypeAmaliat"
    int Width = 0;         // bytes
    QStringList Members;   // bit order
};

// Every entry, in record order.
std::span<const TAccessEntryInfo> AccessEntries();
int FindAccessEntry(QStringView name);   // its index, or -1
const TAccessSetInfo& AccessSetInfo(TAccessSetType type);
int AccessMemberIndex(TAccessSetType type, QStringView member);   // -1 when not a member

extern TAccess UserAccess;

// The group's switches, bits of GroupWorkFlags, each read from the column of GroupWorks of
// the same name.
enum TGroupWorkFlag : quint8 {
    GW_SeeAccReport = 1,           // financial-statements menu
    GW_SeeOptionMenu = 2,          // program-settings menu
    GW_CanExporteport = 4,         // grid exports
    GW_SeeExportData = 8,          // goods data export and import menu
    GW_SeeChangeYear = 16,         // change of fiscal year
    GW_SeeUserOption = 32,         // users-settings menu
    GW_CanChangeTarafFactor = 64,  // change the counter-party of a recorded document
    GW_CanEditDefalutPriceFo = 128 // edit the default sale price in the invoice line dialog
};
extern quint8 GroupWorkFlags;
inline bool HasGroupWorkFlag(TGroupWorkFlag f) { return (GroupWorkFlags & f) != 0; }
// True when the user's group is the managers' group "70000".
extern bool IsAdminGroup;
inline const QString AdminGroupCode = QStringLiteral("70000");

// The group's export switch, for the grid layer (grid::SetExportAllowed).
bool CanExportGrids();
// Makes every grid export follow CanExportGrids.
void ConnectGridExportSwitch();

// Loads UserAccess, GroupWorkFlags and IsAdminGroup for the group. Reads through the
// company connection (FDM1->MSConnection1) or the one given. Every entry goes back to its
// default first and the switches to none, so nothing of a previous login survives.
// Database errors are not caught; they leave the entries' defaults (or what was loaded
// before the error), no switches and IsAdminGroup false.
void LoadGroupAccess(const QString& GwCode);
void LoadGroupAccess(const QString& GwCode, db::Connection& conn);
// Puts every entry back to its default (UserName and UserTimeStart stay).
void ResetAccess();
void LoadGroupWorkFlags(const QString& GwCode);
void LoadGroupWorkFlags(const QString& GwCode, db::Connection& conn);
