#include "ledger/UArticleSource.h"
#include "platform/db/StoredProc.h"
#include "core/URecord.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UOperation.h"
#include "platform/db/DataSet.h"
#include "core/UInvoiceView.h"
#include "core/UResidVajhView.h"
#include "core/UScreenSteps.h"

#include <QMdiSubWindow>
#include <QPointer>

namespace {

using namespace steps;

const QString kWho = QStringLiteral("FSanad");

std::function<bool()> viewRight(AccessToAmaliat TAccess::*entry)
{
    return [entry] { return (UserAccess.*entry).Has(FA_View); };
}

} // namespace

TArticleSource View_Cell(const db::DataSet& articles)
{
    if (!articles.Active() || articles.IsEmpty())
        return {};
    for (const char* c : kArticleSourceColumns) {
        const QString column = QString::fromLatin1(c);
        const db::Field* f = const_cast<db::DataSet&>(articles).FindField(column);
        if (f && !f->IsNull())
            return {column, f->AsLargeInt()};
    }
    return {};
}

QString ArticleSourceActionName(const QString& column, bool payment)
{
    QString name = QStringLiteral("ArticleSource_") + column;
    if (column == u"NuMoney")
        name += payment ? QStringLiteral("_P") : QStringLiteral("_D");
    return name;
}

std::optional<bool> VajhIsPayment(qint64 nuVajh)
{
    bool payment = false;
    if (!TryDatabase(kWho, QString(), [&] {
            payment = FunctionValue(FDM1->MSConnection1, QStringLiteral("VajhKind"), {{"Nu_Vajh", nuVajh}}).toInt() == 1;
        }))
        return std::nullopt;
    return payment;
}

std::optional<TChequeChangeDocument> ChequeChangeDocument(qint64 idCsc)
{
    TChequeChangeDocument doc;
    if (!TryDatabase(kWho, QString(), [&] {
            db::StoredProc h(&FDM1->MSConnection1);
            h.SetStoredProcName(QStringLiteral("ChequeChangeDocument"));
            BindParams(h, {{"Id_Csc", idCsc}});
            h.Open();
            if (!h.IsEmpty()) {
                doc.number = h.FieldByName(u"Nu_Csc").AsLargeInt();
                doc.kind = h.FieldByName(u"CscKind").AsInteger();
            }
        }))
        return std::nullopt;
    return doc;
}

int ChequeChangeListPosition(int kind)
{
    return kind >= 1 && kind <= 4 ? kind - 1 : kind == 6 ? 4 : -1;
}

namespace {

// The action for the source, given what the database says of it: whether a receipt is a
// payment, and the number and kind of a cheque status change.
TActionDef sourceAction(const TArticleSource& source, Qt::KeyboardModifiers shift, QWidget* voucherWindow,
                        bool payment, const TChequeChangeDocument& change)
{
    TActionDef def;
    def.name = ArticleSourceActionName(source.column);
    const QString& c = source.column;
    const qint64 n = source.number;

    // The invoices' and the service invoices' edit windows: the right, then the kind's
    // accounts, then one invoice edit window at a time. The window's opening of this action
    // gives the kind (its caption and party heading, a return's discounts hidden); the number
    // is loaded through its view interface.
    static const struct {
        const char* column;
        AccessToAmaliat TAccess::*right;
        const char* formClass;
        bool (*check)();
    } invoices[] = {
        {"NuFO", &TAccess::F_FO_Access, "TFEditBill", CheckFactorAccounts},
        {"NuKH", &TAccess::F_KH_Access, "TFEditBill", CheckFactorAccounts},
        {"NuBFO", &TAccess::F_BFO_Access, "TFEditBill", CheckFactorAccounts},
        {"NuBKH", &TAccess::F_BKH_Access, "TFEditBill", CheckFactorAccounts},
        {"NuKH_S", &TAccess::F_KH_Services, "TFEditBill_S", CheckKalaSAccounts},
        {"NuFO_S", &TAccess::F_FO_Services, "TFEditBill_S", CheckKalaSAccounts},
    };
    for (const auto& i : invoices) {
        if (c != QLatin1String(i.column))
            continue;
        def.formClass = QString::fromLatin1(i.formClass);
        def.right = viewRight(i.right);
        def.check = i.check;
        def.oneAtATime = kMsgTwoInvoicesEdited;
        const Qt::KeyboardModifiers state =
            shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        def.finish = [n, state](QWidget* w) {
            if (auto* v = dynamic_cast<TInvoiceView*>(w))
                v->ViewInvoiceNumber(n, state);
        };
        return def;
    }

    if (c == u"NuMoney") {
        // The treasury's accounts are checked before the right.
        def.name = ArticleSourceActionName(c, payment);
        def.formClass = QStringLiteral("TFEditResidVajh");
        def.preCheck = [] { return CheckVajhAccounts(); };
        def.right = viewRight(payment ? &TAccess::F_ResidVajh_P : &TAccess::F_ResidVajh_D);
        def.oneAtATime = kOneAtATime[7];
        // The editor's opening of this action gives the direction and the caption; the
        // number is loaded through its view interface.
        const Qt::KeyboardModifiers state =
            shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        def.finish = [n, state](QWidget* w) {
            if (auto* v = dynamic_cast<TResidVajhView*>(w))
                v->ViewVajhNumber(n, state);
        };
        return def;
    }
    if (c == u"NuRavudu") {
        // The retail invoice's viewer, modal, a new one every time.
        def.formClass = QStringLiteral("TFReviewRavudu");
        def.kind = TOpenKind::ModalFreed;
        def.placement = TPlacement::None;
        def.find = TFindKind::NoFind;
        def.steps = {Param("MSH", "R_Nu", [n] { return QVariant(n); }), Open("MSH"), Open("MSD")};
        return def;
    }
    if (c == u"DS_ID") {
        // An open viewer only comes to the front, keeping what it shows.
        def.formClass = QStringLiteral("TFView_DirectInsanad");
        def.steps = {CallWith("FilterSabt", QVariantList{n})};
        return def;
    }
    if (c == u"NuCsc") {
        def.formClass = QStringLiteral("TFViewCheqe");
        def.right = viewRight(&TAccess::F_ViewCheqe);
        def.refusal = TRefusal::Silent;
        def.find = TFindKind::Replace;
        // The link holds the document's id; the viewer takes its number and list position.
        const bool paid = change.kind == 5;
        def.steps = {CallWith("InitFromAnotherForm",
                              QVariantList{change.number, paid ? QStringLiteral("P") : QStringLiteral("D"),
                                           paid ? 0 : ChequeChangeListPosition(change.kind)})};
        // The viewer lives no longer than the voucher window it was opened from.
        QPointer<QWidget> owner(voucherWindow);
        def.finish = [owner](QWidget* w) {
            if (!owner)
                return;
            QWidget* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()) ? w->parentWidget() : w;
            QObject::connect(owner.data(), &QObject::destroyed, frame, &QObject::deleteLater);
        };
        return def;
    }
    return {};
}

} // namespace

TActionDef ArticleSourceAction(const TArticleSource& source, Qt::KeyboardModifiers shift, QWidget* voucherWindow)
{
    bool payment = false;
    TChequeChangeDocument change;
    if (source.column == u"NuMoney") {
        const std::optional<bool> isPayment = VajhIsPayment(source.number);
        if (!isPayment)
            return {};
        payment = *isPayment;
    } else if (source.column == u"NuCsc") {
        const std::optional<TChequeChangeDocument> doc = ChequeChangeDocument(source.number);
        if (!doc)
            return {};
        change = *doc;
    }
    return sourceAction(source, shift, voucherWindow, payment, change);
}

TActionDef MoneyDocumentAction(qint64 nuVajh, bool payment, Qt::KeyboardModifiers shift)
{
    return sourceAction({QStringLiteral("NuMoney"), nuVajh}, shift, nullptr, payment, {});
}

QStringList ArticleSourceStepProblems()
{
    QStringList out;
    for (const char* c : kArticleSourceColumns) {
        for (const bool payment : {false, true}) {
            const QString column = QString::fromLatin1(c);
            if (payment && column != u"NuMoney")
                continue;
            const TActionDef def = sourceAction({column, 1}, Qt::NoModifier, nullptr, payment, {1, 5});
            out << ActionStepProblems(def.name, def.formClass, def.modes, def.steps);
        }
    }
    return out;
}

void ShowArticleSource(TScreenOpener& d, const TArticleSource& source, Qt::KeyboardModifiers shift,
                       QWidget* voucherWindow)
{
    if (source.IsEmpty())
        return;
    const TActionDef def = ArticleSourceAction(source, shift, voucherWindow);
    if (!def.formClass.isEmpty())
        d.Run(def);
}
