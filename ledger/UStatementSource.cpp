/*
 * Turns the focused cell of a statement row into document numbers, and those numbers into one
 * opened document. StatementCellDocs copies numbers out of the current row and leaves 0 for
 * whatever the cell does not pass; ShowStatementDocument tests them in a fixed order and stops at
 * the first case that applies. The two work as a pair: what the first leaves at 0 decides which
 * case the second reaches.
 */
#include "ledger/UStatementSource.h"

#include "core/UAccess.h"
#include "core/UFormRegistry.h"
#include "core/UScreenOpener.h"
#include "ledger/UArticleSource.h"
#include "ledger/USanad.h"
#include "platform/db/DataSet.h"

namespace {

// A missing field and a null both read as 0, which ShowStatementDocument takes for no document.
// The const_cast is there for FindField; the row is only read.
qint64 statementNumber(const db::DataSet& rep, const char* field)
{
    const db::Field* f = const_cast<db::DataSet&>(rep).FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

Currency statementAmount(const db::DataSet& rep, const char* field)
{
    const db::Field* f = const_cast<db::DataSet&>(rep).FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The columns of the document numbers a row passes, and where each goes.
struct TNumberColumn {
    const char* field;
    qint64 TStatementDocs::*number;
};
// The table serves both the match on the clicked column and the copy of the whole row, so a new
// number column needs an entry here and its own case in ShowStatementDocument.
const TNumberColumn kNumbers[] = {
    {"M_Num", &TStatementDocs::sanad}, {"NuBFO", &TStatementDocs::bfo},     {"NuBKH", &TStatementDocs::bkh},
    {"NuFO", &TStatementDocs::fo},     {"NuKH", &TStatementDocs::kh},       {"NuMoney", &TStatementDocs::resid},
    {"NuKhS", &TStatementDocs::khS},   {"NuFoS", &TStatementDocs::foS},     {"NuRavudu", &TStatementDocs::ravudu},
    {"Nucsc", &TStatementDocs::cheque},
};

} // namespace

TStatementDocs StatementCellDocs(const db::DataSet& rep, const QString& field)
{
    TStatementDocs d;
    if (!rep.Active() || rep.IsEmpty())
        return d;
    bool one = false;
    for (const TNumberColumn& c : kNumbers)
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) {
            d.*c.number = statementNumber(rep, c.field);
            one = true;
        }
    // A column of no number passes every number but the voucher's.
    if (!one)
        for (const TNumberColumn& c : kNumbers)
            if (c.number != &TStatementDocs::sanad)
                d.*c.number = statementNumber(rep, c.field);
    // The money number comes with both amounts.
    if (!one || field.compare(QLatin1String("NuMoney"), Qt::CaseInsensitive) == 0) {
        d.bed = statementAmount(rep, "Bedeh");
        d.bes = statementAmount(rep, "Bestan");
    }
    return d;
}

void ShowStatementDocument(TScreenOpener& d, const TStatementDocs& docs, TStatementKind kind, QWidget* statement)
{
    const bool party = kind == TStatementKind::Party;
    auto open = [&](TActionDef def) {
        // A target not registered yet opens nothing and says nothing.
        if (def.formClass.isEmpty() || !IsFormRegistered(def.formClass))
            return;
        if (party) {
            // The party statement replaces an open editor of the kind.
            def.find = TFindKind::Replace;
            def.oneAtATime.clear();
        }
        d.Run(def);
    };
    auto source = [&](const char* column, qint64 n) {
        open(ArticleSourceAction({QString::fromLatin1(column), n}, Qt::NoModifier, statement));
    };
    if (docs.fo != 0)
        return source("NuFO", docs.fo);
    if (docs.kh != 0)
        return source("NuKH", docs.kh);
    if (docs.bfo != 0)
        return source("NuBFO", docs.bfo);
    if (docs.bkh != 0)
        return source("NuBKH", docs.bkh);
    if (party && docs.khS != 0)
        return source("NuKH_S", docs.khS);
    if (party && docs.foS != 0)
        return source("NuFO_S", docs.foS);
    // For example, resid 52 with a debit of 1000 opens here as a payment; with debit 0 and a
    // credit of 1000 it passes the next test too and reaches the last line as a receipt.
    if (docs.resid != 0 && docs.bed != Currency())
        return open(MoneyDocumentAction(docs.resid, true, Qt::NoModifier));
    if (docs.resid == 0 || docs.bes == Currency()) {
        // From the M_Num column only sanad is set, so the tests above all fail and control arrives
        // here.
        if (docs.sanad != 0) {
            if (UserAccess.FSanad != TAccessForms::NoAccess)
                ShowSanad(int(docs.sanad));
            // Returns with or without the right, so a refused voucher does not fall through to the
            // cases below.
            return;
        }
        if (party && docs.ravudu != 0)
            return source("NuRavudu", docs.ravudu);
        if (party && docs.cheque != 0)
            return source("NuCsc", docs.cheque);
        return;
    }
    open(MoneyDocumentAction(docs.resid, false, Qt::NoModifier));
}
