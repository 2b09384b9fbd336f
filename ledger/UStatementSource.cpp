#include "ledger/UStatementSource.h"

#include "core/UAccess.h"
#include "core/UFormRegistry.h"
#include "core/UScreenOpener.h"
#include "ledger/UArticleSource.h"
#include "ledger/USanad.h"
#include "platform/db/DataSet.h"

namespace {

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

} // namespace

TStatementDocs StatementCellDocs(const db::DataSet& rep, const QString& field)
{
    TStatementDocs d;
    if (!rep.Active() || rep.IsEmpty())
        return d;
    const QString f = field.toLower();
    if (f == u"m_num")
        d.sanad = statementNumber(rep, "M_Num");
    else if (f == u"nubfo")
        d.bfo = statementNumber(rep, "NuBFO");
    else if (f == u"nubkh")
        d.bkh = statementNumber(rep, "NuBKH");
    else if (f == u"nufo")
        d.fo = statementNumber(rep, "NuFO");
    else if (f == u"nukh")
        d.kh = statementNumber(rep, "NuKH");
    else if (f == u"numoney") {
        d.resid = statementNumber(rep, "NuMoney");
        d.bed = statementAmount(rep, "Bedeh");
        d.bes = statementAmount(rep, "Bestan");
    } else if (f == u"nukhs")
        d.khS = statementNumber(rep, "NuKhS");
    else if (f == u"nufos")
        d.foS = statementNumber(rep, "NuFoS");
    else if (f == u"nuravudu")
        d.ravudu = statementNumber(rep, "NuRavudu");
    else if (f == u"nucsc")
        d.cheque = statementNumber(rep, "Nucsc");
    else {
        d.fo = statementNumber(rep, "NuFO");
        d.kh = statementNumber(rep, "NuKH");
        d.bfo = statementNumber(rep, "NuBFO");
        d.bkh = statementNumber(rep, "NuBKH");
        d.khS = statementNumber(rep, "NuKhS");
        d.foS = statementNumber(rep, "NuFoS");
        d.ravudu = statementNumber(rep, "NuRavudu");
        d.resid = statementNumber(rep, "NuMoney");
        d.cheque = statementNumber(rep, "Nucsc");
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
    if (docs.resid != 0 && docs.bed != Currency())
        return open(MoneyDocumentAction(docs.resid, true, Qt::NoModifier));
    if (docs.resid == 0 || docs.bes == Currency()) {
        if (docs.sanad != 0) {
            if (UserAccess.FSanad != TAccessForms::NoAccess)
                ShowSanad(int(docs.sanad));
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
