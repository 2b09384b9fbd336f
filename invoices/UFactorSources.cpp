// The invoice form's sources: the temporary invoice filled from a stock document, a draft,
// a proforma, a sales order or an issued invoice, the unfinished invoices, and the issue of
// an invoice built from a dispatch note or receipt on that document.

#include "invoices/UFactor.h"
#include "invoices/UInvoiceLines.h"
#include "invoices/USearchBasket.h"
#include "platform/widgets/Modal.h"
#include "invoices/UFactorToCopy.h"
#include "parties/UCounterParty.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/USourceChooser.h"
#include "core/UTemporaryHold.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "invoices/UTransferFileRead.h"
#include "core/ErrorLog.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QFileDialog>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kMsgLoaded = QStringLiteral("اطلاعات مورد نظر به درستي انتقال داده شد\rهم اکنون شما ميتوانيد تغييرات دلخواه را "
                                          "اعمال نموده و آن را صادر نماييد");
const QString kMsgLoadedNoteBare = QStringLiteral(
    "اطلاعات مورد نظر به درستي انتقال داده شد\r\nهماکنون شما بايد مبلغ و تعداد کالاها را تصحيح نموده و فاکتور را ثبت نماييد");
const QString kMsgLoadedNotePriced =
    kMsgLoadedNoteBare
    + QStringLiteral("\r\n\r\nتوجه نماييد که کالاها بر اساس آخرين قيمت فروش شما به شخص مورد نظر ، قيمت گذاري شده است");
const QString kMsgTempHasLines = QStringLiteral("تمپي که به برنامه معرفي شده است ، داراي کالا مي باشد");
const QString kMsgNoSuchTemp = QStringLiteral("شماره تمپ برنامه اشتباه است و هيچ تمپي با اين شماره وجود ندارد");
const QString kMsgOrderConverted = QStringLiteral(
    "براي اين درخواست قبلاً عملكرد ثبت شده است.\r\n دیگر نمی توانید برای این درخواست فاکتور صادر نمایید ");

// The text of a copy's refusal (-5 … -1, -6), empty for another code.
struct TCopyTexts {
    QString m5, m2, m1;
};
QString copyRefusal(int code, const TCopyTexts& t)
{
    switch (code) {
    case -6: return kMsgOrderConverted;
    case -5: return t.m5;
    case -4: return kMsgTempHasLines;
    case -3: return kMsgNoSuchTemp;
    case -2: return t.m2;
    case -1: return t.m1;
    default: return {};
    }
}

} // namespace

void TFFactor::buildSourceCommands()
{
    PM_More->addSeparator();
    const auto item = [this](const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = PM_More->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return a;
    };
    N20 = item("N20", QStringLiteral("فراخواني اطلاعات فاکتور از پيش فاکتور"), [this] { LoadFromProforma(); });
    N21 = item("N21", QStringLiteral("فراخواني اطلاعات فاکتور از فاکتورهاي موقت"), [this] { LoadFromDraftInvoice(0); });
    N22 = item("N22", QString(), [this] { LoadFromStockDocument(); });   // its caption by kind: kindCommands
    N23 = item("N23", QStringLiteral("فراخواني اطلاعات فاکتور از سفارش فروش"), [this] { LoadFactorFromSefaresh(); });
    N24 = item("N24", QStringLiteral("فراخواني اطلاعات از فاکتورهاي ناتمام"), [this] { LoadUnfinishedFactor(); });
    N25 = item("N25", QStringLiteral("فراخواني اطلاعات از فاکتورهاي باطل شده"), [this] { LoadFromDraftInvoice(4); });
    N26 = item("N26", QStringLiteral("فراخواني داده ها از فايلهاي ذخيره شده"), [this] { LoadTransferFile(); });
    N30 = item("N30", QStringLiteral("انتخاب اقلام فاكتور از ديگر فاكتورها"), [this] { SelectItemsFromFactor(); });
    auto* copyKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Insert), this);
    connect(copyKey, &QShortcut::activated, this, [this] { SelectItemsFromFactor(); });
}

void TFFactor::SelectItemsFromFactor()
{
    const std::optional<TFactorToCopy> chosen = AskFactorToCopy(this);
    if (!chosen)
        return;
    qint32 number = 0;
    if (!issue::ReadInt32(chosen->number, number))
        return;
    CopyItemsFromFactor(number, chosen->kind);
}

bool TFFactor::ConfirmEmptyTempInvoice()
{
    if (!HasLines())
        return true;
    if (!AskYesNo(kMsgFactorMustBeEmpty))
        return false;
    DropTemporaryDocument();
    NewTempInvoice();
    return true;
}

std::optional<int> TFFactor::RunCopy(const QString& procedure, const QList<QPair<QString, QVariant>>& params)
{
    std::optional<int> code;
    MsTmpDFactor.Close();
    TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(procedure);
        TRecord args;
        for (const auto& [name, v] : params)
            args.Set(name, v);
        BindParams(sp, args);
        sp.ExecProc();
        code = sp.ReturnValue().toInt();
    });
    return code;
}

void TFFactor::RecomputeLoadedLines()
{
    TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
        if (kind_ == TInvoiceKind::Sale && CompanyOptions().CalcProfitOnFO)
            UpdateTmpFactorProfit(TmpFaktorID);
        if (CalcTaxEnable)
            UpdateTmpFactorTax(TmpFaktorID);
    });
    if (kind_ == TInvoiceKind::Sale && ShowLAward)
        CalcAwardKalaFromDraftFactor();
}

TCounterParty ResolveCounterParty(const QString& account)
{
    const QString acc = account.trimmed();
    if (acc.isEmpty())
        return {};
    const TAccountOwner o = AccountOwner(FDM1->MSConnection1, acc);
    switch (o.kind) {
    case TAccountOwnerKind::Party:
        return {CT_Type::Ct_GuyCode, o.code};
    case TAccountOwnerKind::Personnel:
        return {CT_Type::Ct_PersonnelCode, o.code};
    case TAccountOwnerKind::Shareholder:
        return {CT_Type::CT_Sahamdar, o.code};
    default:
        return {CT_Type::Ct_AccCode, {}};
    }
}

void TFFactor::GetGuyCodeFromAccCode(const QString& account)
{
    const QString acc = account.trimmed();
    TCounterParty p{acc.isEmpty() ? CT_Type::Ct_NonSelected : CT_Type::Ct_AccCode, {}};
    TryDatabase(objectName(), {}, [&] { p = ResolveCounterParty(acc); });
    AccCodeTarafHesab = acc;
    CodeTarafHesabType = p.kind;
    GuyCodeTarafHesab = p.code;
    if (p.kind == CT_Type::Ct_GuyCode)
        readBalance();
}

void TFFactor::takeParty(const QString& account, const QString& name, bool resolve)
{
    if (account.trimmed().isEmpty())
        return;
    if (resolve)
        GetGuyCodeFromAccCode(account);
    else
        AccCodeTarafHesab = account.trimmed();
    NameTarafHesab = name;
    Label12->setText(name);
}

void TFFactor::LoadFromStockDocument()
{
    if (invoice_kind::GoodsGoOut(kind_))
        LoadFromDispatchNote();
    else
        LoadFromReceipt();
}

void TFFactor::loadFromNote(bool dispatch)
{
    if (!ConfirmEmptyTempInvoice())
        return;
    const auto chosen = ChooseSourceDocument(
        this, {.TypeCDF = dispatch ? TCDFType::CDF_Havaleh : TCDFType::CDF_Resid, .Taraf_AccCode = AccCodeTarafHesab.trimmed()});
    if (!chosen)
        return;
    const bool party = !AccCodeTarafHesab.trimmed().isEmpty();
    const auto code = RunCopy(dispatch ? QStringLiteral("CDF_HavalehAnbar;1") : QStringLiteral("CDF_ResidAnbar;1"),
                              {{dispatch ? QStringLiteral("NuHavaleh") : QStringLiteral("NuResid"), chosen->NuGhabz},
                               {QStringLiteral("TmpId"), TmpFaktorID},
                               {dispatch ? QStringLiteral("Girande_AccCode") : QStringLiteral("Dahande_AccCode"),
                                party ? QVariant(AccCodeTarafHesab.trimmed()) : QVariant()},
                               {QStringLiteral("F_Kind"), invoice_kind::FKindText(kind_)}});
    if (code && *code == 1) {
        RecomputeLoadedLines();
        ShowMsg(party ? kMsgLoadedNotePriced : kMsgLoadedNoteBare);
        Source_Kind = dispatch ? TSourceKind::SK_OnHavalehFactor : TSourceKind::SK_OnResidFactor;
        Source_NU = chosen->NuGhabz;
        Source_Date = IsValidFarsiDate(chosen->Sh_Date) ? QDateTime(FarsiStrToDate(chosen->Sh_Date), QTime()) : QDateTime();
        Del_SourceAfterSave = false;
        // Who handed the goods over, after what the boxes hold.
        if (dispatch) {
            CX_Anbar->setText(CX_Anbar->text().isEmpty()
                                  ? QStringLiteral(" تحويل شد به ") + chosen->ReceiverName
                                  : CX_Anbar->text() + QStringLiteral("-") + QStringLiteral(" تحويل شد به") + QStringLiteral(" ")
                                        + chosen->ReceiverName);
            CX_Ranande->setText(chosen->SenderName);
        } else {
            CX_Ranande->setText(CX_Ranande->text().isEmpty()
                                    ? QStringLiteral("تحويل شده توسط ") + chosen->SenderName
                                    : CX_Ranande->text() + QStringLiteral("-") + QStringLiteral("تحويل شده توسط")
                                          + QStringLiteral(" ") + chosen->SenderName);
            CX_Anbar->setText(chosen->ReceiverName);
        }
        if (cxTextEdit2->text().isEmpty())
            cxTextEdit2->setText(chosen->note);
        takeParty(chosen->Taraf_AccCode, chosen->Acc_Name, true);
        cxGrid1->setFocus();
    } else if (code) {
        const QString what = dispatch ? QStringLiteral("حواله") : QStringLiteral("رسيد");
        const QString text = copyRefusal(*code, {QStringLiteral("خطا در انتقال اطلاعات از ") + what,
                                                 what + QStringLiteral(" مورد نظر خالي از داده است"),
                                                 QStringLiteral("شماره ") + what + QStringLiteral(" انتخابي اشتباه است")});
        if (!text.isEmpty())
            ShowMsg(text);
    }
    refreshLines();
}

void TFFactor::LoadFromDispatchNote() { loadFromNote(true); }
void TFFactor::LoadFromReceipt() { loadFromNote(false); }

// The draft's kind type as the procedure takes it: the invoice's own, or for a proforma
// the side it is on (a return takes the opposite side's).
static QString proformaDType(TInvoiceKind k)
{
    return (k == TInvoiceKind::Sale || k == TInvoiceKind::PurchaseReturn) ? QStringLiteral("1") : QStringLiteral("0");
}

void TFFactor::LoadFromDraftInvoice(int source)
{
    const bool cancelled = source == 4;
    if (!ConfirmEmptyTempInvoice())
        return;
    const TMovaghatType movaghat = kind_ == TInvoiceKind::Sale       ? TMovaghatType::TPM_Forosh
                                 : kind_ == TInvoiceKind::Purchase   ? TMovaghatType::TPM_Kharid
                                 : kind_ == TInvoiceKind::SaleReturn ? TMovaghatType::TPM_BFO
                                                                     : TMovaghatType::TPM_BKH;
    const auto chosen = ChooseSourceDocument(this, {.TypeCDF = cancelled ? TCDFType::CDF_Deleted : TCDFType::CDF_Draft,
                                                    .Taraf_AccCode = AccCodeTarafHesab.trimmed(),
                                                    .TypeMovaghat = movaghat});
    if (!chosen)
        return;
    const QString word = cancelled ? QStringLiteral("ابطال شده") : QStringLiteral("موقت");
    const auto code = RunCopy(QStringLiteral("CDF_Draft;1"), {{QStringLiteral("TmpId"), TmpFaktorID},
                                                              {QStringLiteral("NuDraft"), chosen->NuDraft},
                                                              {QStringLiteral("D_Kind"), QString::number(source)},
                                                              {QStringLiteral("D_Type"), invoice_kind::DraftDType(kind_)},
                                                              {QStringLiteral("F_Kind"), invoice_kind::FKindText(kind_)}});
    if (code && *code == 1) {
        RecomputeLoadedLines();
        ShowMsg(kMsgLoaded);
        takeParty(chosen->Taraf_AccCode, chosen->Taraf_name, cancelled);
        Source_Kind = cancelled ? TSourceKind::SK_Deleted : TSourceKind::SK_Draft;
        Source_NU = chosen->NuDraft;
        Del_SourceAfterSave = chosen->Chk_DelResource;
        if (cancelled)
            cxGrid1->setFocus();
    } else if (code) {
        const QString text = copyRefusal(*code, {QStringLiteral("خطا در انتقال اطلاعات از فاکتور ") + word,
                                                 QStringLiteral("فاکتور ") + word + QStringLiteral("مورد نظر خالي از داده است"),
                                                 QStringLiteral(" شماره فاکتور ") + word + QStringLiteral(" انتخابي اشتباه است ")});
        if (!text.isEmpty())
            ShowMsg(text);
    }
    refreshLines();
    takeDraftHeader(true);
}

void TFFactor::LoadFromProforma()
{
    if (!ConfirmEmptyTempInvoice())
        return;
    const QString dType = proformaDType(kind_);
    const auto chosen = ChooseSourceDocument(
        this, {.TypeCDF = TCDFType::CDF_PishFactor, .Taraf_AccCode = AccCodeTarafHesab.trimmed(),
               .TypePish = dType == QLatin1String("1") ? TPishType::TPF_Forosh : TPishType::TPF_Kharid});
    if (!chosen)
        return;
    const auto code = RunCopy(QStringLiteral("CDF_Draft;1"), {{QStringLiteral("TmpId"), TmpFaktorID},
                                                              {QStringLiteral("NuDraft"), chosen->NuDraft},
                                                              {QStringLiteral("D_Kind"), QStringLiteral("1")},
                                                              {QStringLiteral("D_Type"), dType},
                                                              {QStringLiteral("F_Kind"), invoice_kind::FKindText(kind_)}});
    if (code && *code == 1) {
        RecomputeLoadedLines();
        ShowMsg(kMsgLoaded);
        takeParty(chosen->Taraf_AccCode, chosen->Taraf, true);
        cxGrid1->setFocus();
        Source_Kind = TSourceKind::SK_PishFactor;
        Source_NU = chosen->NuDraft;
        Del_SourceAfterSave = chosen->Chk_DelResource;
        VisitorCode = chosen->V_Code.trimmed().isEmpty() ? chosen->PCode_MarketMan.trimmed() : chosen->V_Code.trimmed();
    } else if (code) {
        const QString text = copyRefusal(*code, {QStringLiteral("خطا در انتقال اطلاعات از پيش فاکتور "),
                                                 QStringLiteral("پيش فاکتور مورد نظر خالي از داده است"),
                                                 QStringLiteral("شماره پيش فاکتور انتخابي اشتباه است")});
        if (!text.isEmpty())
            ShowMsg(text);
    }
    refreshLines();
    takeDraftHeader(false);
}

void TFFactor::takeDraftHeader(bool longDescription)
{
    QString note, desc;
    TryDatabase(objectName(), {}, [&] {
        note = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT Note FROM dbo.TmpHFactor WHERE Id = $1"), {TmpFaktorID})
                   .toString();
        desc = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT TDesc FROM dbo.TmpHFactor WHERE Id = $1"), {TmpFaktorID})
                   .toString();
    });
    if (!note.isEmpty())
        cxTextEdit2->setText(note);
    if (longDescription && !desc.isEmpty())
        cxDesc->setText(desc);
}

void TFFactor::LoadFactorFromSefaresh()
{
    if (!ConfirmEmptyTempInvoice())
        return;
    const auto chosen =
        ChooseSourceDocument(this, {.TypeCDF = TCDFType::CDF_Sefaresh, .Taraf_AccCode = AccCodeTarafHesab.trimmed()});
    if (!chosen)
        return;
    const auto code = CopySalesOrder(chosen->NuDraft, QStringLiteral("0"), chosen->Taraf_AccCode, chosen->Taraf,
                                     chosen->Chk_DelResource);
    if (!code)
        return;
    if (*code == 1) {
        ShowMsg(kMsgLoaded);
        OfferOrderForShortGoods(QStringLiteral("0"));
    } else {
        const QString text = copyRefusal(*code, {QStringLiteral("خطا در انتقال اطلاعات از سفارش فروش "),
                                                 QStringLiteral("سفارش فروش مورد نظر خالي از داده است"),
                                                 QStringLiteral("شماره سفارش انتخابي اشتباه است")});
        if (!text.isEmpty())
            ShowMsg(text);
    }
    cxGrid1->setFocus();
    refreshLines();
    if (!HasLines())
        ShowMsg(QStringLiteral("هیچ کالایی وجود ندارد ."));
    takeDraftHeader(false);
}

std::optional<int> TFFactor::CopySalesOrder(int number, const QString& dType, const QString& account, const QString& name,
                                            bool deleteAfter)
{
    const auto code = RunCopy(QStringLiteral("CDF_Draft;1"), {{QStringLiteral("TmpId"), TmpFaktorID},
                                                              {QStringLiteral("NuDraft"), number},
                                                              {QStringLiteral("D_Kind"), QStringLiteral("2")},
                                                              {QStringLiteral("D_Type"), dType},
                                                              {QStringLiteral("F_Kind"), invoice_kind::FKindText(kind_)}});
    if (code && *code == 1) {
        RecomputeLoadedLines();
        // Opened by the order list on this party's behalf: the list has just found the
        // party and read its balance, which the window shows from PropertyFactor; the mark
        // serves this one copy.
        const CalledFactorFormKind by = std::exchange(PropertyFactor.Factor_CFK, CalledFactorFormKind::CF_None);
        const bool given = (by == CalledFactorFormKind::CF_ListDFO || by == CalledFactorFormKind::CF_ListDBFO) &&
                           Factor_CFAF == AnswerCalledResidVajhFromAnotherForm::A_Yes &&
                           PropertyFactor.G_AccCode.trimmed() == account.trimmed() && !PropertyFactor.G_Code.trimmed().isEmpty();
        if (given) {
            CodeTarafHesabType = CT_Type::Ct_GuyCode;
            GuyCodeTarafHesab = PropertyFactor.G_Code;
        }
        takeParty(account, name, !given);
        Source_Kind = TSourceKind::SK_Sefaresh;
        Source_NU = number;
        Del_SourceAfterSave = deleteAfter;
    }
    refreshLines();
    return code;
}

bool TFFactor::OfferOrderForShortGoods(const QString& dType)
{
    int shortGoods = 0;
    TryDatabase(objectName(), {}, [&] {
        shortGoods =
            FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT count(*) FROM dbo.Less_Mojodi($1)"), {TmpFaktorID}).toInt();
    });
    if (shortGoods > 0 && AskYesNo(kMsgFactorAskOrderForShort))
        CreateSefareshFromLessKala(QStringLiteral("2"), dType, 1);
    return shortGoods > 0;
}

void TFFactor::LoadUnfinishedFactor()
{
    if (HasLines()) {
        if (!AskYesNo(kMsgFactorMustBeEmpty))
            return;
        DropTemporaryDocument();
    }
    const int chosen = ChooseUnfinishedDocument(this, {.TypeNCA = TAction::NCA_Factor});
    switchTemporary(chosen);
    if (chosen <= 0) {
        NewTempInvoice();
        return;
    }
    ShowMsg(kMsgLoaded);
    cxGrid1->setFocus();
    takeDraftHeader(false);
}

void TFFactor::switchTemporary(int id)
{
    ResumeTemporaryDocument(id);
    L_TmpId->setText(QStringLiteral("سري فاکتور : ") + QString::number(TmpFaktorID));
    refreshLines();
}

bool TFFactor::CopyItemsFromFactor(int number, TInvoiceKind source)
{
    std::optional<int> code;
    int tmp = 0;
    MsTmpDFactor.Close();
    TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("createtmpFromFactor;1"));
        BindParams(sp, {{"NuFactor", number},
                        {"SourceKind", invoice_kind::ServerKind(source)},
                        {"DestKind", invoice_kind::ServerKind(kind_)}});
        sp.ExecProc();
        code = sp.ReturnValue().toInt();
        tmp = sp.ParamByName(u"TmpFactorID").Value().toInt();
    });
    if (!code || *code != 10 || tmp <= 0) {
        if (code && *code == -5)
            ShowMsg(QStringLiteral("خطا در انتقال اطلاعات از  فاکتور "));
        else if (code && *code == -1)
            ShowMsg(QStringLiteral("شماره فاكتور اشتباه است"));
        else if (code)
            ShowMsg(QStringLiteral("خطا در انتقال اطلاعات از  فاکتور "));
        refreshLines();
        cxGrid1->setFocus();
        return false;
    }
    // The form's own temporary invoice, empty, gives way to the copy.
    ResumeTemporaryDocument(tmp);
    RecomputeLoadedLines();
    switchTemporary(tmp);
    if (FDM1->TAnbarID.Active() && FDM1->TAnbarID.RecordCount() == 1) {
        FDM1->TAnbarID.First();
        cxLookupAnbar->SetKeyValue(FDM1->TAnbarID.FieldByName(u"A_Code").Value());
    }
    ShowMsg(kMsgLoaded);
    return true;
}

// The issue on the stock document the lines came from: the note's rows become the
// invoice's lines; its own texts for the stock codes, by the side the note is on (a
// dispatch note: a sale or a purchase return; a receipt: a purchase or a sales return).
void TFFactor::asWarehouseDocumentIssue(TDocumentIssue& d, int n, bool print)
{
    const bool dispatch = Source_Kind == TSourceKind::SK_OnHavalehFactor;
    const bool split = d.call.procedure == QLatin1String("SodoreMultipleFactor;1");
    const char* noteParam = dispatch ? "Nu_Havaleh" : "Nu_Resid";
    if (split) {
        d.call.args += TArg("Nu_Havaleh", "SourceNu");
    } else {
        static const char* procs[] = {"Sodore_F_FO_OnHavaleh;1", "Sodore_F_KH_OnResid;1", "Sodore_F_BFO_OnResid;1",
                                      "Sodore_F_BKH_On_Havaleh;1"};
        d.call.procedure = QString::fromLatin1(procs[int(kind_)]);
        d.call.outputs.clear();
        QList<TArg> args;
        for (const TArg& a : d.call.args)
            if (!a.param.startsWith(QLatin1String("T_")))
                args += a;
        args += TArg(noteParam, "SourceNu");
        d.call.args = args;
    }
    const TStoredShortage stored = dispatch ? TStoredShortage::H : TStoredShortage::R;
    const auto shortage = [&](TLessMojodiKind k) {
        return TIssueShortage{.kinds = {int(k)}, .stored = int(stored), .number = Source_NU};
    };
    const QString sideWord = dispatch ? QStringLiteral("فروش") : QStringLiteral("خريد");
    const QString costWord = dispatch ? QStringLiteral("هزينه فروش") : QStringLiteral("هزينه حمل خريد");
    const QString heading = QStringLiteral("سرفصل %1 در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات "
                                           "برنامه سرفصل %1 را به برنامه معرفي نماييد");
    const QString onCorrection = QStringLiteral("\rشما قادر به اصلاح محتويات قبض انبار ، به اين شکل نيستيد");
    const auto negative = [&](const QString& what) {
        return QStringLiteral("با تغيير و صدور اين قبض انبار موجودي بعضي از ") + what + QStringLiteral(" منفي ميشوند.")
            + onCorrection;
    };
    QList<TIssueOutcome> kept;
    for (const TIssueOutcome& o : d.outcomes)
        if (o.code == -1525 || o.code == -17 || o.code == -16 || o.code == -13 || o.code == -10 || o.code == -3 || o.code == -2
            || o.code == -1)
            kept += o;
    kept += {
        {.code = -40, .text = QStringLiteral("در ليست کالاي شما، کالايي وجود دارد که داراي منبع تامين خارجي مي باشد ولي قرارداد ندارد")},
        {.code = -31, .text = QStringLiteral("ورود سريال تکراري")},
        {.code = -23, .text = negative(QStringLiteral("شماره سريال کالاها")), .shortage = shortage(TLessMojodiKind::LS_OnCorrection)},
        {.code = -22, .text = QStringLiteral("شماره سريال و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند")},
        {.code = -21, .text = negative(QStringLiteral("تاريخ انقضائ کالاها")), .shortage = shortage(TLessMojodiKind::LE_OnCorrection)},
        {.code = -20, .text = negative(QStringLiteral("رنگ کالاها")), .shortage = shortage(TLessMojodiKind::LC_OnCorrection)},
        {.code = -19, .text = negative(QStringLiteral("طرح کالاها")), .shortage = shortage(TLessMojodiKind::LM_OnCorrection)},
        {.code = -18, .text = QStringLiteral("با تغيير و صدور اين قبض انبار موجودي بعضي از کالاها منفي ميشوند.") + onCorrection,
         .shortage = shortage(TLessMojodiKind::LK_OnCorrection)},
        {.code = -14, .text = QStringLiteral("تاريخ انقضا و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"), .focus = Edit1},
        {.code = -12, .text = QStringLiteral("کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور "
                                             "تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند")},
        {.code = -11, .text = QStringLiteral("حساب مقابل هزينه حمل کالا به سيستم معرفي نشده است"), .focus = Edit1},
        {.code = -9, .text = heading.arg(costWord)},
        {.code = -7, .text = QStringLiteral("رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند"), .focus = Edit1},
        {.code = -5, .text = heading.arg(sideWord)},
    };
    d.outcomes = kept;
    const int note = Source_NU;
    d.success = [n, note, split](const TIssueResult& r) {
        const QString text = QStringLiteral("فاکتور مورد نظر به درستي از روي قبض انبار گفته شده صادر شد\rشماره فاکتور = ");
        if (split)
            return text + r.out.Text(u"OutPutNUFO");
        return text + QString::number(n) + QStringLiteral("\r") + QStringLiteral("شماره سند  = ") + QString::number(r.code)
            + QStringLiteral("\r") + QStringLiteral("شماره قبض انبار  =  ") + QString::number(note);
    };
    if (d.sms) {
        d.sms->mobile.clear();
        d.sms->name.clear();
    }
    d.issued = [this, n, print, split](const TIssueResult& r) {
        if (print) {
            if (split) {
                for (const QString& each : r.out.Text(u"OutPutNUFO").split(QLatin1Char(','), Qt::SkipEmptyParts))
                    PrintFactor(each.trimmed().toInt());
            } else {
                PrintFactor(n);
            }
        }
        NewTempInvoice();
        if (isVisible())
            QTimer::singleShot(0, this, [this] { dxButton6->setFocus(); });
    };
}

void TFFactor::LoadTransferFile()
{
    if (HasLines()) {
        if (!AskYesNo(kMsgFactorMustBeEmpty)) {
            ShowMsg(QStringLiteral("فاکتور شما داراي مقاديري مي باشد. براي استفاده از اين گزينه فاکتور شما بايد خالي باشد"));
            return;
        }
        DropTemporaryDocument();
        NewTempInvoice();
    }
    const QString filter = TransferFileFilter(invoice_kind::Tag(kind_));
    const QString path = TransferFileDialog ? TransferFileDialog(AppPaths().TransferPath, filter)
                                            : QFileDialog::getOpenFileName(this, {}, AppPaths().TransferPath, filter);
    if (path.isEmpty())
        return;
    db::MemTable VTFactor;
    const QString refused = ReadTransferFile(path, VTFactor);
    if (!refused.isEmpty()) {
        LogText(objectName(), path + QStringLiteral(": ") + refused);
        ShowMsg(refused);
        return;
    }
    InsertVTFactorToTmp(VTFactor);
}

void TFFactor::InsertVTFactorToTmp(db::MemTable& VTFactor)
{
    QStringList refusals;
    TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
        db::Transaction work(FDM1->MSConnection1);
        const auto money = [&](const char16_t* f) { return VTFactor.FieldByName(QStringView(f)).AsCurrency(); };
        const auto qty = [&](const char16_t* f) { return Quantity::FromValue(VTFactor.FieldByName(QStringView(f)).Value()); };
        for (VTFactor.First(); !VTFactor.Eof(); VTFactor.Next()) {
            TLineGoods g;
            g.A_Code = VTFactor.FieldByName(u"A_Code").AsString().trimmed();
            g.K_Code = VTFactor.FieldByName(u"K_Code").AsString().trimmed();
            // The pending sub-rows of the warehouse and goods go with the line, whatever the goods keep.
            g.Model_Flag = g.Exp_Flag = g.Serial_flag = true;
            TLineAmounts a;
            a.K_Desc = VTFactor.FieldByName(u"K_Desc").AsString();
            a.Price = money(u"Price");
            a.Takhfif = money(u"Takhfif");
            if (CalcTaxEnable) {
                a.K_Tax = money(u"K_Tax");
                a.K_Duty = money(u"K_Duty");
            }
            if (tmpdoc::WriteLine(TmpFaktorID, g, qty(u"K_Qty1"), qty(u"K_Qty2"), qty(u"K_Width"), qty(u"K_Height"),
                                  qty(u"K_Num"), a) < 0)
                refusals << QStringLiteral("Error In Insert Record To Temp Factor");
        }
        work.Commit();
    });
    for (const QString& r : refusals)
        ShowMsg(r);
    refreshLines();
}

void TFFactor::CreateSefareshFromLessKala(const QString& dKind, const QString& dType, int sourceKind, int number)
{
    std::optional<int> code;
    QString draft;
    TryDatabase(objectName(), kMsgIssueDatabaseError, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("CreateNewDraftFromLessKala;1"));
        BindParams(sp, {{"TmpId", TmpFaktorID},
                        {"SourceID", sourceKind == 2 ? number : Source_NU},
                        {"SourceKind", sourceKind},
                        {"D_Kind", dKind},
                        {"D_Type", dType},
                        {"D_TarafAccCode", AccCodeTarafHesab.trimmed()},
                        {"NuDraft", QVariant()},
                        {"IdDraft", QVariant()}});
        sp.ExecProc();
        code = sp.ReturnValue().toInt();
        draft = sp.ParamByName(u"NuDraft").Value().toString();
    });
    if (!code)
        return;
    if (*code == -5) {
        ShowMsg(QStringLiteral("خطا در انتقال اطلاعات از پيش فاکتور "));
        return;
    }
    refreshLines();
    ShowMsg(QStringLiteral("سفارش جدید به شماره ") + draft + QStringLiteral("صادر شد"));
}

void TFFactor::SelectBasketToFactor()
{
    if (const std::optional<TBasketChoice> b = PickBasket(this, *Entry))
        InsertBasketToTmp(QChar(), b->basketId, b->multiplier);
}

// A basket's goods into the invoice, each quantity times the multiplier: by the key
// character (lower case) or by the basket's id. A goods item the warehouse lacks is skipped
// and told once at the end.
void TFFactor::InsertBasketToTmp(QChar key, int basketId, int multiplier)
{
    const QString warehouse = chosenWarehouse();
    if (warehouse.isEmpty())
        return;
    bool missing = false;
    TryDatabase(objectName(), kMsgInsertFailed, [&] {
        EnsureWarehouseGoods();
        missing = AddBasketLines({TmpFaktorID, warehouse, GuyCodeTarafHesab, GroupId, CompanyOptions().TaxIsActive,
                                  FarsiStrToDate(EdTarikh->text().trimmed()), &FDM1->MsKalaExits},
                                 key, basketId, multiplier);
    });
    refreshLines();
    ApplyCapillaryDiscount();
    if (missing)
        ShowMsg(kMsgBasketGoodsMissing);
}
