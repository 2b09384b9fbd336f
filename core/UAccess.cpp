/*
 * Turns the codes stored for a user's group into the rights that screens test. One constexpr table
 * built from AccessTable.inc gives each entry its name, kind, default, codes and a pair of
 * accessors; resetting, granting and reading by name all work from it. A load puts the global
 * record back to its defaults, applies the group's codes, reads the group's switches and settles
 * IsAdminGroup last. Lookups by name go through an index built on first use and answer an unknown
 * name with no right.
 */
#include "core/UAccess.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "platform/grid/GridExport.h"

#include <QHash>
#include <QSet>

const QString& kScreenRefusal = kMsgNoAccessHere;
const QString kOperationRefusal =
    QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد");

void ShowRefusal(TRefusal r)
{
    if (r == TRefusal::Screen)
        ShowMsg(kScreenRefusal);
    else if (r == TRefusal::Operation)
        ShowMsg(kOperationRefusal);
}

// Until the first ResetAccess or load, the entries hold AccessNoRights from the header, not the
// table's defaults, so an entry whose default is All or True still grants nothing.
TAccess UserAccess;
quint8 GroupWorkFlags = 0;
bool IsAdminGroup = false;

namespace {

// The defaults the entry table writes.
namespace access_default {
enum Token { Empty, All, False, True, NoAccess };
}

// How each kind of entry is kept as a number, and which defaults and how many codes it
// takes. A default or a code list that does not fit its kind stops the compilation.
template <class T>
struct KindOf;

template <>
struct KindOf<bool> {
    static constexpr TAccessKind Kind = TAccessKind::Flag;
    static constexpr TAccessSetType Set = TAccessSetType::AccessToAmaliat;  // unused
    static constexpr int Codes = 1;
    static constexpr quint32 ToRaw(bool v) { return v ? 1 : 0; }
    static constexpr bool FromRaw(quint32 r) { return r != 0; }
    static constexpr quint32 Default(access_default::Token t)
    {
        if (t == access_default::False)
            return 0;
        if (t == access_default::True)
            return 1;
        throw "a flag's default is True or False";
    }
};

template <>
struct KindOf<TAccessForms> {
    static constexpr TAccessKind Kind = TAccessKind::Form;
    static constexpr TAccessSetType Set = TAccessSetType::AccessToAmaliat;  // unused
    static constexpr int Codes = 2;
    static constexpr quint32 ToRaw(TAccessForms v) { return quint32(v); }
    // A number above 2 reads as NoAccess, so a bad raw value closes the screen: 7 becomes
    // NoAccess, 2 stays ReadOnly.
    static constexpr TAccessForms FromRaw(quint32 r) { return r <= 2 ? TAccessForms(r) : TAccessForms::NoAccess; }
    static constexpr quint32 Default(access_default::Token t)
    {
        if (t == access_default::NoAccess)
            return quint32(TAccessForms::NoAccess);
        throw "a tri-state's default is NoAccess";
    }
};

template <class E, class B, int N>
struct KindOf<TAccessSet<E, B, N>> {
    using S = TAccessSet<E, B, N>;
    static constexpr TAccessKind Kind = TAccessKind::Set;
    static constexpr TAccessSetType Set = TAccessMemberOf<E>::Type;
    static constexpr int Codes = N;
    static constexpr quint32 ToRaw(S v) { return v.ToBits(); }
    // FromBits masks off bits beyond the last member: for a set of four members, 0x1F is kept as
    // 0x0F.
    static constexpr S FromRaw(quint32 r) { return S::FromBits(r); }
    static constexpr quint32 Default(access_default::Token t)
    {
        if (t == access_default::Empty)
            return 0;
        if (t == access_default::All)
            return S::AllBits;
        throw "a set's default is Empty or All";
    }
};

// The arguments are passed only to be counted; the caller names K and C is deduced. A set of four
// members takes four codes or none, with "" holding the place of a member that no code grants.
template <class K, class... C>
constexpr int CodeCount(C...)
{
    constexpr int n = int(sizeof...(C));
    static_assert(n == 0 || n == K::Codes, "an entry lists one code per member, or none");
    return n;
}

// AccessTable.inc is expanded with two meanings of this macro: in the header a row becomes a field
// of TAccess, here the same row becomes the description of that field. The captureless lambdas
// name the field and convert to plain function pointers, which keeps the table constexpr. Slots of
// Codes past the listed ones are null, and CodeCount keeps grant from reading them.
#define QX_ACCESS(Entry, Type, Dflt, ...)                                                                          \
    TAccessEntryInfo{#Entry,                                                                                      \
                     KindOf<access_kind::Type>::Kind,                                                             \
                     KindOf<access_kind::Type>::Set,                                                              \
                     KindOf<access_kind::Type>::Default(access_default::Dflt),                                    \
                     CodeCount<KindOf<access_kind::Type>>(__VA_ARGS__),                                           \
                     {__VA_ARGS__},                                                                               \
                     [](const TAccess& a) -> quint32 { return KindOf<access_kind::Type>::ToRaw(a.Entry); },      \
                     [](TAccess& a, quint32 v) { a.Entry = KindOf<access_kind::Type>::FromRaw(v); }},

constexpr TAccessEntryInfo kEntries[] = {
#include "core/AccessTable.inc"
};
#undef QX_ACCESS

// Adding or removing a row of the table needs this number changed with it, or the build stops.
static_assert(std::size(kEntries) == 494);

const QHash<QString, int>& entryIndex()
{
    // Built once, on the first lookup. Names cannot collide, since each is also a field name of
    // TAccess.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < int(std::size(kEntries)); ++i)
            h.insert(QString::fromLatin1(kEntries[i].Name), i);
        return h;
    }();
    return index;
}

const TAccessEntryInfo* entryOf(QStringView name, const char* use)
{
    const int i = FindAccessEntry(name);
    if (i < 0) {
        qWarning("rights: no entry named %s (%s)", qPrintable(name.toString()), use);
        return nullptr;
    }
    return &kEntries[i];
}

QStringList splitMembers(const char* list)
{
    QStringList out;
    // The stringised list has a blank after its commas; untrimmed, " FA_View" would not equal the
    // name a caller asks for.
    for (const QString& m : QString::fromLatin1(list).split(QLatin1Char(',')))
        out << m.trimmed();
    return out;
}

// The rows of Group_Access of the group: its codes.
QSet<QString> groupCodes(const QString& GwCode, db::Connection& conn)
{
    db::Query q(&conn);
    q.SetSQL(QStringLiteral("SELECT AC_Code FROM dbo.Group_Access WHERE GW_Code = :GwCode"));
    q.ParamByName(u"GwCode").SetAsString(GwCode);
    q.Open();
    QSet<QString> codes;
    for (q.First(); !q.Eof(); q.Next())
        codes.insert(q.FieldByName(u"AC_Code").AsString());
    return codes;
}

// Grants what the codes grant: a flag is true exactly when its code is present; a set
// gains each member whose code is present and loses none; a tri-state is NoAccess without
// its read code, FullAccess with both codes, else ReadOnly. An entry no code grants keeps
// its value.
void grant(TAccess& a, const QSet<QString>& present)
{
    for (const TAccessEntryInfo& e : kEntries) {
        // Without codes there is nothing to decide by; going on would set such a flag to false and
        // lose its default.
        if (e.CodeCount == 0)
            continue;
        const auto has = [&](int member) {
            const char* code = e.Codes[member];
            // An empty code marks a member that no code grants, so a blank AC_Code in the database
            // must not match it.
            return *code && present.contains(QString::fromLatin1(code));
        };
        switch (e.Kind) {
        case TAccessKind::Flag:
            e.Put(a, has(0) ? 1 : 0);
            break;
        case TAccessKind::Form:
            // The read code is tested first: a group holding only the second code still gets
            // NoAccess.
            e.Put(a, quint32(!has(0)  ? TAccessForms::NoAccess
                             : has(1) ? TAccessForms::FullAccess
                                      : TAccessForms::ReadOnly));
            break;
        case TAccessKind::Set: {
            // Starts from the bits already held: with 0001 held and the code of member 2 present,
            // the result is 0101, or 5.
            quint32 bits = e.Get(a);
            for (int m = 0; m < e.CodeCount; ++m)
                if (has(m))
                    bits |= 1u << m;
            e.Put(a, bits);
            break;
        }
        }
    }
}

struct GroupSwitch {
    TGroupWorkFlag bit;
    const char16_t* column;
};
// Each column here must also stand in the SELECT of LoadGroupWorkFlags, which reads it by this
// name.
constexpr GroupSwitch kGroupSwitches[] = {
    {GW_SeeAccReport, u"GW_SeeAccReport"},
    {GW_SeeOptionMenu, u"GW_SeeOptionMenu"},
    {GW_CanExporteport, u"GW_CanExporteport"},
    {GW_SeeExportData, u"GW_SeeExportData"},
    {GW_SeeChangeYear, u"GW_SeeChangeYear"},
    {GW_SeeUserOption, u"GW_SeeUserOption"},
    {GW_CanChangeTarafFactor, u"GW_CanChangeTarafFactor"},
    {GW_CanEditDefalutPriceFo, u"GW_CanEditDefalutPriceFo"},
};

db::Connection& companyConnection()
{
    Q_ASSERT(FDM1);
    return FDM1->MSConnection1;
}

} // namespace

// ---- The record ---------------------------------------------------------------------

std::span<const TAccessEntryInfo> AccessEntries() { return kEntries; }

int FindAccessEntry(QStringView name) { return entryIndex().value(name.toString(), -1); }

const TAccessSetInfo& AccessSetInfo(TAccessSetType type)
{
    static const std::array<TAccessSetInfo, AccessSetTypeCount> infos = [] {
        std::array<TAccessSetInfo, AccessSetTypeCount> a;
        int i = 0;
// Expands in the same order as TAccessSetType, which is what lets the enum value serve as the
// index into infos.
#define QX_ACCESS_SET_INFO(Set, Enum, Bits, ...) \
    a[i++] = TAccessSetInfo{QStringLiteral(#Set), QStringLiteral(#Enum), int(sizeof(Bits)), splitMembers(#__VA_ARGS__)};
        QX_ACCESS_SET_TYPES(QX_ACCESS_SET_INFO)
#undef QX_ACCESS_SET_INFO
        return a;
    }();
    return infos.at(size_t(type));
}

int AccessMemberIndex(TAccessSetType type, QStringView member)
{
    const QStringList& members = AccessSetInfo(type).Members;
    for (int i = 0; i < members.size(); ++i)
        if (members[i] == member)
            return i;
    return -1;
}

// The index is not checked, so it must lie in 0 to 493; a -1 from FindAccessEntry has to be caught
// first.
quint32 TAccess::Raw(int index) const { return kEntries[index].Get(*this); }

void TAccess::SetRaw(int index, quint32 value) { kEntries[index].Put(*this, value); }

bool TAccess::hasMember(QStringView entry, TAccessSetType type, int member) const
{
    const TAccessEntryInfo* e = entryOf(entry, "Has");
    if (!e)
        return false;
    // Member numbers repeat across enumerations: FA_View and TI_Edit are both 1, so without the
    // type test one would answer for the other.
    if (e->Kind != TAccessKind::Set || e->SetType != type) {
        qWarning("rights: %s is not a set of %s", e->Name, qPrintable(AccessSetInfo(type).Name));
        return false;
    }
    return (e->Get(*this) >> member) & 1u;
}

bool TAccess::Has(QStringView entry, QStringView member) const
{
    const TAccessEntryInfo* e = entryOf(entry, "Has");
    if (!e || e->Kind != TAccessKind::Set)
        return false;
    const int m = AccessMemberIndex(e->SetType, member);
    if (m < 0) {
        qWarning("rights: %s has no member %s", e->Name, qPrintable(member.toString()));
        return false;
    }
    return (e->Get(*this) >> m) & 1u;
}

bool TAccess::Any(QStringView entry) const
{
    const TAccessEntryInfo* e = entryOf(entry, "Any");
    return e && e->Kind == TAccessKind::Set && e->Get(*this) != 0;
}

TAccessForms TAccess::Form(QStringView entry) const
{
    const TAccessEntryInfo* e = entryOf(entry, "Form");
    if (!e || e->Kind != TAccessKind::Form)
        return TAccessForms::NoAccess;
    return TAccessForms(e->Get(*this));
}

bool TAccess::Flag(QStringView entry) const
{
    const TAccessEntryInfo* e = entryOf(entry, "Flag");
    return e && e->Kind == TAccessKind::Flag && e->Get(*this) != 0;
}

bool TAccess::Allows(QStringView entry, QStringView member) const
{
    // A flag or tri-state asked about with a member goes to Has and is refused, since only sets
    // have members.
    if (!member.isEmpty())
        return Has(entry, member);
    const TAccessEntryInfo* e = entryOf(entry, "Allows");
    if (!e)
        return false;
    switch (e->Kind) {
    case TAccessKind::Flag:
    case TAccessKind::Set:
        return e->Get(*this) != 0;
    case TAccessKind::Form:
        // ReadOnly passes too; a caller that needs full use must ask Form.
        return TAccessForms(e->Get(*this)) != TAccessForms::NoAccess;
    }
    return false;
}

// ---- Loading ------------------------------------------------------------------------

void ResetAccess()
{
    for (const TAccessEntryInfo& e : kEntries)
        e.Put(UserAccess, e.Default);
}

void LoadGroupAccess(const QString& GwCode) { LoadGroupAccess(GwCode, companyConnection()); }

void LoadGroupAccess(const QString& GwCode, db::Connection& conn)
{
    ResetAccess();
    // Nothing of the previous user's switches survives, whatever fails below.
    GroupWorkFlags = 0;
    IsAdminGroup = false;
    const QSet<QString> codes = groupCodes(GwCode, conn);
    // A group with no codes at all keeps the table's defaults. Once it has one code, grant decides
    // every coded flag and tri-state, so a flag defaulting to True turns false if its own code is
    // absent.
    if (!codes.isEmpty())
        grant(UserAccess, codes);
    LoadGroupWorkFlags(GwCode, conn);
    IsAdminGroup = GwCode == AdminGroupCode;
}

void LoadGroupWorkFlags(const QString& GwCode) { LoadGroupWorkFlags(GwCode, companyConnection()); }

void LoadGroupWorkFlags(const QString& GwCode, db::Connection& conn)
{
    GroupWorkFlags = 0;
    db::Query q(&conn);
    q.SetSQL(QStringLiteral(
        "SELECT GW_SeeAccReport, GW_SeeOptionMenu, GW_CanExporteport, GW_SeeExportData, GW_SeeChangeYear, "
        "GW_SeeUserOption, GW_CanChangeTarafFactor, GW_CanEditDefalutPriceFo "
        "FROM dbo.GroupWorks WHERE GW_Code = :GwCode"));
    q.ParamByName(u"GwCode").SetAsString(GwCode);
    q.Open();
    if (q.IsEmpty())
        return;
    // Collected locally and published after the last column is read, so an error midway leaves
    // GroupWorkFlags at 0. GW_SeeAccReport and GW_CanExporteport both on give 1 + 4 = 5.
    quint8 flags = 0;
    for (const GroupSwitch& s : kGroupSwitches)
        if (q.FieldByName(s.column).AsBoolean())
            flags |= s.bit;
    GroupWorkFlags = flags;
}

bool CanExportGrids() { return HasGroupWorkFlag(GW_CanExporteport); }

// Hands over the function, not its present answer, so the switches of a later login count without
// connecting again.
void ConnectGridExportSwitch() { grid::SetExportAllowed(&CanExportGrids); }
