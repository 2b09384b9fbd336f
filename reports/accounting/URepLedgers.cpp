/*
 * Describes each of the four account ledgers as a data record and hands that record to the shared
 * account report frame, so the window classes differ mainly in what their constructors pass. A
 * record fixes the account level, the chain of levels leading to it, the database function with
 * its result table, the keys, and the names used for print and export. Only the detail ledger adds
 * behaviour here: it looks up the party that owns the shown account and asks for that party's
 * statement. RegisterLedgerScreens ties each class to one action per voucher set, and LedgerKind
 * gives other code the same records by level.
 */
#include "reports/accounting/URepLedgers.h"

#include "reports/accounting/URepSoratHesabGuys.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UOperation.h"
#include "reports/accounting/UVoucherSetOpenings.h"

#include <QLabel>

namespace {

TLedgerKind tafzilKind()
{
    // Designated initialisers have to follow the order in which TLedgerKind declares its members,
    // so a new one must be inserted at its declared place.
    TLedgerKind k{.name = QStringLiteral("FRepTafzil"), .caption = QStringLiteral("گزارش دفتر تفصيل"), .level = 4,
                  .chain = {2, 3, 4}, .function = QStringLiteral("usp_RepTafzil"), .resultTable = QStringLiteral("URepTafzil"),
                  .emptyMessage = kMsgLedgerTafzilEmpty};
    // The other three kinds leave these switches at their defaults; the detail ledger alone turns
    // them on.
    k.searchEdits = k.selectedSums = k.colourRows = true;
    // The last number of a Picker entry is the level it chooses, and each of 4, 3 and 2 also
    // stands in the chain above. The Own entry carries no level; OwnCommand ignores its argument,
    // so a second Own key would need a distinction there.
    k.keys = {{Qt::Key_F7, QStringLiteral("F7 = مشاهده صورت حساب"), TLedgerKey::Own},
              {Qt::Key_F6, QStringLiteral("F6= انتخاب محدوده تاريخي"), TLedgerKey::Period},
              {Qt::Key_F4, QStringLiteral("F4 = انتخاب حساب تفضيل"), TLedgerKey::Picker, 4},
              {Qt::Key_F3, QStringLiteral("F3 = انتخاب حساب معين"), TLedgerKey::Picker, 3},
              {Qt::Key_F2, QStringLiteral("F2 = انتخاب حساب كل"), TLedgerKey::Picker, 2}};
    k.report = QStringLiteral("Rep_Tafzil");
    k.reportQuery = QStringLiteral("Tafzil");
    k.pCode = QStringLiteral("TafzilCode");
    // The parameter names are not uniform across the kinds: the mode is S_Kind here and in the
    // subsidiary ledger but Num in the general and group ledgers, so a block copied from one kind
    // to another needs each name checked.
    k.pMode = QStringLiteral("S_Kind");
    k.pSet = QStringLiteral("S_Type");
    k.tFrom = QStringLiteral("AzDate");
    k.tTo = QStringLiteral("TaDate");
    k.tName = QStringLiteral("TName");
    k.tCode = QStringLiteral("TCode");
    k.exportWord = QStringLiteral("دفتر تفصيل ");
    return k;
}

TLedgerKind moeinKind()
{
    TLedgerKind k{.name = QStringLiteral("FRepMoein"), .caption = QStringLiteral("گزارش دفتر معين"), .level = 3,
                  .chain = {2, 3}, .function = QStringLiteral("usp_RepMoein"), .resultTable = QStringLiteral("URepMoein"),
                  .emptyMessage = kMsgLedgerMoeinEmpty};
    // The keys are assigned per ledger: F4 opens the period here, while in the detail ledger F4
    // picks a level 4 account and F6 opens the period.
    k.keys = {{Qt::Key_F4, QStringLiteral("F4 = انتخاب محدوده تاريخي"), TLedgerKey::Period},
              {Qt::Key_F3, QStringLiteral("F3 = انتخاب حساب معين"), TLedgerKey::Picker, 3},
              {Qt::Key_F2, QStringLiteral("F2 = انتخاب حساب كل"), TLedgerKey::Picker, 2}};
    k.report = QStringLiteral("Rep_Moien");
    k.reportQuery = QStringLiteral("Moien");
    k.pCode = QStringLiteral("MoeinCode");
    k.pMode = QStringLiteral("S_Kind");
    k.pSet = QStringLiteral("S_Type");
    k.tFrom = QStringLiteral("AzDAte");
    k.tTo = QStringLiteral("TaDate");
    k.tName = QStringLiteral("MName");
    k.tCode = QStringLiteral("MCode");
    k.exportWord = QStringLiteral("دفتر معين  ");
    return k;
}

TLedgerKind kollKind()
{
    TLedgerKind k{.name = QStringLiteral("FRepKoll"), .caption = QStringLiteral("گزارش دفتر کل"), .level = 2, .chain = {2},
                  .function = QStringLiteral("usp_RepKoll"), .resultTable = QStringLiteral("URepKoll"),
                  .emptyMessage = kMsgLedgerOtherCode, .ordered = false};
    // F2 is the period and F3 the account here and in the group ledger, whereas the two lower
    // ledgers use F2 to pick the general account.
    k.keys = {{Qt::Key_F2, QStringLiteral("F2 = انتخاب محدوده تاريخي"), TLedgerKey::Period},
              {Qt::Key_F3, QStringLiteral("F3 = انتخاب حساب كل"), TLedgerKey::Picker, 2}};
    k.report = QStringLiteral("Rep_Koll");
    k.reportQuery = QStringLiteral("KOL");
    k.pCode = QStringLiteral("Code_Koll");
    k.pMode = QStringLiteral("Num");
    k.pSet = QStringLiteral("S_Type");
    k.tFrom = QStringLiteral("AzDate");
    k.tTo = QStringLiteral("TaDate");
    k.tName = QStringLiteral("KName");
    k.tCode = QStringLiteral("KCode");
    k.exportWord = QStringLiteral("دفتر کل ");
    return k;
}

TLedgerKind gorohKind()
{
    TLedgerKind k{.name = QStringLiteral("FRepGoroh"), .caption = QStringLiteral("گزارش دفتر گروه"), .level = 1, .chain = {1},
                  .function = QStringLiteral("usp_RepGoroh"), .resultTable = QStringLiteral("URepBill"),
                  .emptyMessage = kMsgLedgerOtherCode, .ordered = false};
    k.keys = {{Qt::Key_F2, QStringLiteral("F2 = انتخاب محدوده تاريخي"), TLedgerKey::Period},
              {Qt::Key_F3, QStringLiteral("F3 = انتخاب حساب گروه"), TLedgerKey::Picker, 1}};
    k.report = QStringLiteral("Rep_Goroh");
    k.reportQuery = QStringLiteral("Goroh");
    k.pCode = QStringLiteral("GorohCode");
    k.pMode = QStringLiteral("Num");
    k.pSet = QStringLiteral("S_type");
    k.tFrom = QStringLiteral("AzDate");
    k.tTo = QStringLiteral("TaDate");
    k.tName = QStringLiteral("GHName");
    k.tCode = QStringLiteral("GHCode");
    k.exportWord = QStringLiteral("دفتر گروه ");
    return k;
}

} // namespace

// Builds a fresh record on each call, so a caller may change its copy without affecting the
// windows. Levels 1 to 3 are matched exactly and every other value gives the detail ledger: 4
// does, but so would 0 or 7.
TLedgerKind LedgerKind(int level)
{
    switch (level) {
    case 1: return gorohKind();
    case 2: return kollKind();
    case 3: return moeinKind();
    default: return tafzilKind();
    }
}

TFRepTafzil::TFRepTafzil(QWidget* owner) : TFAccountReport(tafzilKind(), owner) {}
TFRepMoein::TFRepMoein(QWidget* owner) : TFAccountReport(moeinKind(), owner) {}
TFRepKoll::TFRepKoll(QWidget* owner) : TFAccountReport(kollKind(), owner) {}
TFRepGoroh::TFRepGoroh(QWidget* owner) : TFAccountReport(gorohKind(), owner) {}

void TFRepTafzil::ShowPartyStatement()
{
    // Without a shown account there is nothing to look up, so the method leaves before it touches
    // the database.
    const QString code = AccountCode();
    if (code.isEmpty())
        return;
    QString partyCode, partyName;
    TryDatabase(objectName(), {}, [&] {
        const auto rows = FDM1->MSConnection1
                              .Execute(QStringLiteral("SELECT g.Guy_Code, g.G_Name FROM dbo.Guys g "
                                                      "JOIN dbo.Guys_Acc a ON a.G_Code = g.Guy_Code WHERE a.Acc_Code = $1"),
                                       {code})
                              .rows;
        // Only the first row counts. With no row both strings stay empty, and the opener below is
        // still called, with an empty code.
        if (!rows.isEmpty()) {
            partyCode = rows.first().at(0).toString().trimmed();
            partyName = rows.first().at(1).toString().trimmed();
        }
    });
    // The party statement's opener: nothing until it is registered.
    OpenPartyStatement({.code = partyCode, .name = partyName, .from = AzLb->text(), .to = TaLb->text()}, Dispatcher);
}

void RegisterLedgerScreens()
{
    // The arguments are the screen name, the action for the first voucher set and the action for
    // the second; swapping the last two would open the ledger on the wrong set.
    RegisterOnVoucherSets<TFRepTafzil>("TFRepTafzil", "RepTafzil", "RepTafzilGrade2");
    RegisterOnVoucherSets<TFRepMoein>("TFRepMoein", "RepMoein", "RepMoeinGrade2");
    RegisterOnVoucherSets<TFRepKoll>("TFRepKoll", "RepKoll", "RepKollGrade2");
    RegisterOnVoucherSets<TFRepGoroh>("TFRepGoroh", "RepGroh", "RepGorohGrade2");
}
