#include "treasury/UDirectSabteInSanad_NE.h"

#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UOperation.h"
#include "core/UDocumentIssue.h"
#include "core/UFormRegistry.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

using K = KindOfFormDirectSabtInSanad;

// The deletion that comes first in the editor's unit of work (its activity is the
// posting's own edit, recorded after it).
const TOperation kDelDirectInEdit{
    .procedure = QStringLiteral("Del_DirectSanad;1"),
    .args = {TArg("D_Kind", "Old_Kind"), TArg("D_Nu", "Old_Nu")},
    .outcomes = {{-1, "شماره ثبت مستقيم در سند وجود ندارد."},
                 {-2, "سند حاوي ثبت مورد نظر قطعي شده است."},
                 {-3, "با حذف این سند ، در تراکنش های کارت اعتباری تداخل بوجود می آید."},
                 {-5, "بروز خطا در حذف مستقيم در سند"}},
    .failure = QStringLiteral("بروز خطا در حذف مستقيم در سند"),
};

} // namespace

TFDirectSabteInSanad_NE::TFDirectSabteInSanad_NE(QWidget* owner) : TDirectEntry(owner, true)
{
    setObjectName(QStringLiteral("FDirectSabteInSanad_NE"));
    setWindowTitle(QStringLiteral("اصلاح عمليات حسابداري خودکار"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(L_Title);
    v->addWidget(Notebook1, 1);
    // Bordered, not resizable: the size its page asks.
    v->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFDirectSabteInSanad_NE::CreateHazineDetail() { return SetUpKind(K::Fs_Hazineh, false); }
bool TFDirectSabteInSanad_NE::CreateDaramadDetail() { return SetUpKind(K::Fs_Daramad, false); }
bool TFDirectSabteInSanad_NE::CreateSandoghBankDetail() { return SetUpKind(K::Fs_VarizS2B, false); }
bool TFDirectSabteInSanad_NE::CreateBankSandoghDetail() { return SetUpKind(K::Fs_VarizB2S, false); }
bool TFDirectSabteInSanad_NE::CreateBankToBankDetail() { return SetUpKind(K::Fs_VarizB2B, false); }
bool TFDirectSabteInSanad_NE::CreateSandoghDetail() { return SetUpKind(K::Fs_VarizS2S, false); }
bool TFDirectSabteInSanad_NE::CreateHtoHDetail() { return SetUpKind(K::FS_Hesab, false); }

void TFDirectSabteInSanad_NE::FormShow()
{
    ui::CentreOnMainWindow(*this);
    // The amounts the viewer gave as plain text, shown as the boxes show amounts.
    for (ui::CurrencyEdit* amount : findChildren<ui::CurrencyEdit*>())
        if (const std::optional<Currency> v = amount->TryValue())
            amount->SetValue(*v);
    // What the viewer put into the page, completed: a heading account that is a leaf under
    // a heading with children shows as that heading with the detail row on the account;
    // the counter-account's kind and the bank charge follow the posted account.
    if (Notebook1->currentWidget() == Tb_HD) {
        const QString code = LbMoeinCode->text().trimmed();
        if (!LU_MoeinCode->HasChoice() && !code.isEmpty()) {
            QString parent;
            TryDatabase(objectName(), {}, [&] {
                db::Query q(&FDM1->MSConnection1);
                q.SetSQL(QStringLiteral("SELECT P_Code FROM dbo.Accounting_Code WHERE Acc_Code = :Code"));
                q.ParamByName(u"Code").SetAsString(code);
                q.Open();
                parent = q.IsEmpty() ? QString() : q.FieldByName(u"P_Code").AsString().trimmed();
            });
            if (!parent.isEmpty() && LU_MoeinCode->SetKeyValue(parent)) {
                HeadingChosen();
                if (LU_TafsilCode->SetKeyValue(code))
                    DetailChosen();
            }
        } else if (LU_MoeinCode->HasChoice()) {
            HeadingChosen();
        }
        const QString counter = LbCodeTarafHesab->text().trimmed();
        bool bank = false;
        TryDatabase(objectName(), {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.Bank WHERE B_Acc_Code = :Code) AS b"));
            q.ParamByName(u"Code").SetAsString(counter);
            q.Open();
            bank = q.FieldByName(u"b").AsBoolean();
        });
        RzListBox1->setCurrentRow(bank ? 1 : 0);
        ListValue = RzListBox1->currentRow();
        if (Kind() == K::Fs_Hazineh)
            PBCost->setVisible(bank || Cx_BCost->TryValue().value_or(Currency()) > Currency());
        postedCredit_ = Kind() == K::Fs_Hazineh ? counter : QString();
        cxCurrencyEdit1->setFocus();
        return;
    }
    if (const TDirectTransferPage* p = ActiveTransfer()) {
        if (p->kind == K::Fs_VarizB2B || p->kind == K::Fs_VarizS2S)
            SourceChanged(*p);
        postedCredit_ = p->from.code->text().trimmed();
        p->price->setFocus();
    }
}

Currency TFDirectSabteInSanad_NE::AddBack(const QString& account) const
{
    // The old posting is deleted before the new one is written: what it took from the
    // account counts again, from the account it took it from.
    if (account.trimmed().isEmpty() || account.trimmed() != postedCredit_)
        return {};
    return Currency::Parse(DPrice.trimmed()).value_or(Currency());
}

void TFDirectSabteInSanad_NE::Save(TSavePath path)
{
    if (!HasKind() || Notebook1->currentWidget() == Tb_Main || !PassChecks())
        return;
    TDocumentIssue d = Posting(path, AcKindEdit, QStringLiteral("شماره"));
    d.voucher = path == TSavePath::ChosenVoucher ? TVoucherChoice::Ask : TVoucherChoice::None;
    d.prepare = {kDelDirectInEdit};
    d.issued = [this, path](const TIssueResult& r) {
        SelectedSanad = r.out.Value(u"Sg_Nu_Sanad").toInt();
        postedCredit_ = AccBestankar;
        DPrice = Amount().ToPlainString();
        if (path == TSavePath::WithPrint)
            PrintPosting(r.out.Value(u"DS_ID").toInt());
        if (path == TSavePath::Plain)
            CloseScreen();
    };
    TRecord rec = PostingRecord(SelectedSanad, SelectedNu);
    rec.Set(QStringLiteral("Old_Kind"), DKind);
    rec.Set(QStringLiteral("Old_Nu"), DNU);
    IssueDocument(std::move(d), std::move(rec));
}

void RegisterDirectSabteInSanadEditor()
{
    RegisterScreen<TFDirectSabteInSanad_NE>(kDirectEditDialog);
}
